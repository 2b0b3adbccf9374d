#pragma once

#include <QDialog>

#include "model/forecast_period.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace strivola::widgets {
class UpDown;
}

namespace strivola::forecast {

// A period as typed in the period dialog. Each field keeps the low bits of
// its number, with no range check (a typed -1 is the year 65535 or the
// step 255, 70000 the year 4464); the first field that is not a whole
// number refuses the period, and only the fields before it are read.
struct TypedPeriod {
    model::ForecastPeriod period;  // what was read, over the period the dialog opened with
    bool refused = false;
};

// The period dialog: first year, last year, step.
class TYearFrm : public QDialog {
public:
    explicit TYearFrm(QWidget* parent);

    // The period the fields show, now and each time the dialog opens.
    void setPeriod(const model::ForecastPeriod& period);
    // What the fields say now.
    TypedPeriod period() const;

    QGroupBox* GroupBox1 = nullptr;
    QLabel* LbT = nullptr;
    QLabel* LbInt = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    // What the user sets is read through period(), never from the fields.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    widgets::UpDown* UpDown1 = nullptr;
    model::ForecastPeriod period_;
};

}  // namespace strivola::forecast
