/*
 * Builds the form for a new athlete and turns its fields into a journal::Athlete on request. OK
 * closes the dialog without checking anything, so the caller has to call athlete() afterwards and
 * deal with a refusal. The fields keep their text after closing, for as long as the dialog object
 * lives.
 */
#include "app/journal/athlete_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace strivola::app {

AthleteDialog::AthleteDialog(const QString& group, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Новый спортсмен"));
    NameEdit = new QLineEdit(this);
    SexBox = new QComboBox(this);
    SexBox->addItems({tr("Мужчина"), tr("Женщина")});
    YearEdit = new QLineEdit(this);
    YearEdit->setPlaceholderText(tr("необязательно"));
    GroupEdit = new QLineEdit(group, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Имя:"), NameEdit);
    form->addRow(tr("Пол:"), SexBox);
    form->addRow(tr("Год рождения:"), YearEdit);
    form->addRow(tr("Группа:"), GroupEdit);
    form->addRow(buttons);
}

std::optional<journal::Athlete> AthleteDialog::athlete(QString& reason) const
{
    journal::Athlete a;
    a.name = NameEdit->text().trimmed().toStdString();
    if (a.name.empty()) {
        reason = tr("Имя спортсмена не может быть пустым");
        return std::nullopt;
    }
    // Index 1 is the second item added in the constructor; changing the order there without
    // changing this would swap the sexes silently.
    a.sex = SexBox->currentIndex() == 1 ? model::Sex::Women : model::Sex::Men;
    const QString year = YearEdit->text().trimmed();
    // A blank year leaves birthYear unset; only text that is there has to read as a year.
    if (!year.isEmpty()) {
        a.birthYear = sheet::ReadBirthYear(year.toStdString());
        if (!a.birthYear) {
            reason = tr("Год рождения — от 1800 до 9999");
            return std::nullopt;
        }
    }
    a.group = GroupEdit->text().trimmed().toStdString();
    return a;
}

}  // namespace strivola::app
