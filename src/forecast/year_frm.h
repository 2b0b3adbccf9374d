#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace strivola::widgets {
class UpDown;
}

namespace strivola::forecast {

struct ForecastSettings;

// The period dialog: first year, last year, step.
class TYearFrm : public QDialog {
public:
    TYearFrm(ForecastSettings& settings, QWidget* parent);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* LbT = nullptr;
    QLineEdit* Edit3 = nullptr;
    widgets::UpDown* UpDown1 = nullptr;
    QLabel* LbInt = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    ForecastSettings& settings_;
};

}  // namespace strivola::forecast
