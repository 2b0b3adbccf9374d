/*
 * Shows a span of years in three text fields and turns what is typed back into numbers. The stored
 * period fills the fields when it is set and again at each showing, and it is also the base that
 * the reading starts from. Confirming only closes the dialog; the caller then asks for the typed
 * period and, to make it the next starting point, has to set it back.
 */
#include "forecast/year_frm.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "model/notation.h"
#include "widgets/up_down.h"

namespace strivola::forecast {

TYearFrm::TYearFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QCoreApplication::translate("strivola::forecast::TYearFrm", "Период"));
    setAttribute(Qt::WA_WindowPropagation);  // the owner's font, as the forecast window's
    setFixedSize(153, 156);
    GroupBox1 =
        new QGroupBox(QCoreApplication::translate("strivola::forecast::TYearFrm", " Годы "), this);
    GroupBox1->setGeometry(8, 8, 137, 97);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setGeometry(16, 24, 41, 24);
    LbT = new QLabel("--", GroupBox1);
    LbT->setGeometry(64, 27, 8, 16);
    LbT->setAlignment(Qt::AlignCenter);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setGeometry(80, 24, 41, 24);
    LbInt = new QLabel(QCoreApplication::translate("strivola::forecast::TYearFrm", "Интервал"),
                       GroupBox1);
    LbInt->setGeometry(8, 60, 67, 16);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setGeometry(80, 57, 29, 24);
    UpDown1 = new widgets::UpDown(Edit3, 1, 100, GroupBox1);
    UpDown1->setGeometry(108, 57, 15, 24);
    Edit1->setAccessibleName(
        QCoreApplication::translate("strivola::forecast::TYearFrm", "Первый год"));
    Edit2->setAccessibleName(
        QCoreApplication::translate("strivola::forecast::TYearFrm", "Последний год"));
    Edit3->setAccessibleName(
        QCoreApplication::translate("strivola::forecast::TYearFrm", "Интервал"));
    UpDown1->setAccessibleName(
        QCoreApplication::translate("strivola::forecast::TYearFrm", "Изменить интервал"));
    LbInt->setBuddy(Edit3);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setGeometry(40, 120, 75, 25);
    BitBtn1->setDefault(true);
    // No check happens here: even an unreadable field closes the dialog as accepted, and the
    // refusal shows only in period().
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BitBtn1);
}

void TYearFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Looking the picture up in the icon theme costs more than the rest of
    // the dialog: it waits until the dialog is first seen.
    if (BitBtn1->icon().isNull())
        BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    FormActivate();
    // Centred on the window that owns it.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    // The same dialog may be shown many times; without this it could open on the field or button
    // used last.
    Edit1->setFocus();
}

void TYearFrm::setPeriod(const model::ForecastPeriod& period)
{
    period_ = period;
    FormActivate();
}

// Every time the dialog opens it shows the period it was given, whatever
// was typed and left by its close box.
void TYearFrm::FormActivate()
{
    Edit1->setText(QString::number(period_.FirstYear));
    Edit2->setText(QString::number(period_.LastYear));
    Edit3->setText(QString::number(period_.YearStep));
}

// Reads the fields in order and stops at the first bad one. With 2030, abc and 5 typed over 2024,
// 2033 and 1, the result is 2030, 2033 and 1, refused: the valid 5 is not looked at.
TypedPeriod TYearFrm::period() const
{
    const auto read = [](const QLineEdit* edit) {
        return model::StrToInt(edit->text().toStdString());
    };
    // Refused until the last field is read, so each early return needs only to leave.
    TypedPeriod typed{period_, true};
    const auto first = read(Edit1);
    if (!first)
        return typed;
    typed.period.FirstYear = static_cast<std::uint16_t>(*first);
    const auto last = read(Edit2);
    if (!last)
        return typed;
    typed.period.LastYear = static_cast<std::uint16_t>(*last);
    const auto step = read(Edit3);
    if (!step)
        return typed;
    // Eight bits remain: a typed 300 becomes 44.
    typed.period.YearStep = static_cast<std::uint8_t>(*step);
    typed.refused = false;
    return typed;
}

}  // namespace strivola::forecast
