#include "app/journal/athlete_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace strivola::app {

AthleteDialog::AthleteDialog(const QString& group, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Новый спортсмен");
    NameEdit = new QLineEdit(this);
    SexBox = new QComboBox(this);
    SexBox->addItems({"Мужчина", "Женщина"});
    YearEdit = new QLineEdit(this);
    YearEdit->setPlaceholderText("необязательно");
    GroupEdit = new QLineEdit(group, this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow("Имя:", NameEdit);
    form->addRow("Пол:", SexBox);
    form->addRow("Год рождения:", YearEdit);
    form->addRow("Группа:", GroupEdit);
    form->addRow(buttons);
}

std::optional<journal::Athlete> AthleteDialog::athlete(QString& reason) const
{
    journal::Athlete a;
    a.name = NameEdit->text().trimmed().toStdString();
    if (a.name.empty()) {
        reason = "Имя спортсмена не может быть пустым";
        return std::nullopt;
    }
    a.sex = SexBox->currentIndex() == 1 ? model::Sex::Women : model::Sex::Men;
    const QString year = YearEdit->text().trimmed();
    if (!year.isEmpty()) {
        a.birthYear = sheet::ReadBirthYear(year.toStdString());
        if (!a.birthYear) {
            reason = "Год рождения — от 1800 до 9999";
            return std::nullopt;
        }
    }
    a.group = GroupEdit->text().trimmed().toStdString();
    return a;
}

}  // namespace strivola::app
