/*
 * Puts the program's questions to the user in modal Qt dialogs and hands files to the desktop's
 * viewer. The boxes made here live on the stack, and exec() holds the caller until the user
 * answers, so the answer is read before the box goes. Cancelling gives an ordinary value, not an
 * error: the default text, an empty string or false.
 */
#include "widgets/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <limits>

namespace strivola::widgets {

void QtDialogs::errorBox(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void KeepWholePastes(QLineEdit& edit)
{
    // A cut paste could read as another, valid result.
    edit.setMaxLength(std::numeric_limits<int>::max());
}

QString QtDialogs::inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                            const QString& defaultText)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // Done before the text is set, as a line editor cuts a text longer than its limit at that
    // moment.
    if (auto* edit = dialog.findChild<QLineEdit*>())
        KeepWholePastes(*edit);
    dialog.setTextValue(defaultText);
    // Cancel and an unchanged OK look the same to the caller.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}

QString QtDialogs::passwordBox(QWidget* parent, const QString& caption, const QString& prompt)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

int QtDialogs::execModal(QWidget* dialog)
{
    // A null pointer or a widget that is not a QDialog is not run and gives 0, the same as
    // QDialog::Rejected.
    if (auto* d = qobject_cast<QDialog*>(dialog))
        return d->exec();
    return 0;
}

bool QtDialogs::confirm(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(
        QCoreApplication::translate("strivola::widgets::QtDialogs", "Нет"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    // Esc or closing the box counts as this button, so only a press of the other one gives true.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool QtDialogs::openWithDesktop(const QString& path)
{
    return OpenWithDesktop(path);
}

bool OpenWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

}  // namespace strivola::widgets
