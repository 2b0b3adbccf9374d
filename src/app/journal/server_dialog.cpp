/*
 * Builds the form that edits a server address and reads it back. The constructor fills four fields
 * from the address shown, and address() collects them again, trimmed. An empty field stays an
 * empty string, since its placeholder is a hint on the screen and not text.
 */
#include "app/journal/server_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace strivola::app {

namespace {

QLineEdit* NewField(const std::string& text, const QString& name, const QString& placeholder,
                    QWidget* parent)
{
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setAccessibleName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

std::string FieldText(const QLineEdit* edit)
{
    // Spaces pasted around a value go; a field of spaces alone comes back empty.
    return edit->text().trimmed().toStdString();
}

}  // namespace

ServerDialog::ServerDialog(const journal::ServerAddress& shown, QWidget* parent)
    : QDialog(parent), shown_(shown)
{
    setWindowTitle(tr("Журнал на сервере"));
    HostEdit = NewField(shown.host, tr("Сервер"), tr("по умолчанию"), this);
    PortEdit = NewField(shown.port, tr("Порт"), "5432", this);
    // The validator refuses letters as they are typed. An empty port remains possible and is
    // returned empty, not as the placeholder's number.
    PortEdit->setValidator(new QIntValidator(1, 65535, PortEdit));
    DatabaseEdit = NewField(shown.database, tr("База данных"), tr("по имени пользователя"), this);
    UserEdit = NewField(shown.user, tr("Пользователь"), tr("по имени входа"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Сервер:"), HostEdit);
    form->addRow(tr("Порт:"), PortEdit);
    form->addRow(tr("База данных:"), DatabaseEdit);
    form->addRow(tr("Пользователь:"), UserEdit);
    form->addRow(buttons);
}

journal::ServerAddress ServerDialog::address() const
{
    journal::ServerAddress a;
    a.host = FieldText(HostEdit);
    a.port = FieldText(PortEdit);
    a.database = FieldText(DatabaseEdit);
    a.user = FieldText(UserEdit);
    // A socket folder or sslmode from the last location stays with it.
    a.options = shown_.options;
    // The options have no field on the form, so without this copy they would be lost on every
    // edit.
    return a;
}

}  // namespace strivola::app
