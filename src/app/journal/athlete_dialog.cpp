/*
 * Builds the form for an athlete's details and turns what is typed back into a journal record.
 * Both constructors call build() first and then fill the fields, and athlete() reads them back,
 * checking the name and the year. Nothing is written to the journal here: the caller gets the
 * record, or a reason why there is none.
 */
#include "app/journal/athlete_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace strivola::app {

AthleteDialog::AthleteDialog(const QString& group, QWidget* parent) : QDialog(parent)
{
    build();
    setWindowTitle(tr("Новый спортсмен"));
    GroupEdit->setText(group);
}

AthleteDialog::AthleteDialog(const journal::Athlete& athlete, QWidget* parent)
    : QDialog(parent), changed_(athlete)
{
    // The field pointers are null until build() has run, so it comes before any setText.
    build();
    setWindowTitle(tr("Спортсмен"));
    NameEdit->setText(QString::fromStdString(athlete.name));
    // The index follows the order in which build() adds the items: 0 for men, 1 for women.
    // athlete() maps it back the same way, so the three must change together.
    SexBox->setCurrentIndex(athlete.sex == model::Sex::Women ? 1 : 0);
    if (athlete.birthYear)
        YearEdit->setText(QString::number(*athlete.birthYear));
    GroupEdit->setText(QString::fromStdString(athlete.group));
    NoteEdit->setPlainText(QString::fromStdString(athlete.note));
}

void AthleteDialog::build()
{
    NameEdit = new QLineEdit(this);
    SexBox = new QComboBox(this);
    SexBox->addItems({tr("Мужчина"), tr("Женщина")});
    SexBox->setAccessibleName(tr("Пол"));
    YearEdit = new QLineEdit(this);
    YearEdit->setPlaceholderText(tr("необязательно"));
    GroupEdit = new QLineEdit(this);
    NoteEdit = new QPlainTextEdit(this);
    // Tab moves on to the next field instead of being typed into the note.
    NoteEdit->setTabChangesFocus(true);
    NoteEdit->setAccessibleName(tr("Примечание"));
    NoteEdit->setFixedHeight(4 * NoteEdit->fontMetrics().height());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Имя:"), NameEdit);
    form->addRow(tr("Пол:"), SexBox);
    form->addRow(tr("Год рождения:"), YearEdit);
    form->addRow(tr("Группа:"), GroupEdit);
    form->addRow(tr("Примечание:"), NoteEdit);
    form->addRow(buttons);
}

std::optional<journal::Athlete> AthleteDialog::athlete(QString& reason) const
{
    // Starting from the stored record carries over whatever the form does not show, such as the
    // id; for a new athlete it is a default record.
    journal::Athlete a = changed_;
    a.name = NameEdit->text().trimmed().toStdString();
    if (a.name.empty()) {
        reason = tr("Имя спортсмена не может быть пустым");
        return std::nullopt;
    }
    a.sex = SexBox->currentIndex() == 1 ? model::Sex::Women : model::Sex::Men;
    // Clears the year copied from the record, so that emptying the field removes it.
    a.birthYear.reset();
    const QString year = YearEdit->text().trimmed();
    if (!year.isEmpty()) {
        a.birthYear = sheet::ReadBirthYear(year.toStdString());
        if (!a.birthYear) {
            reason = tr("Год рождения — от 1800 до 9999");
            return std::nullopt;
        }
    }
    a.group = GroupEdit->text().trimmed().toStdString();
    a.note = NoteEdit->toPlainText().toStdString();
    return a;
}

}  // namespace strivola::app
