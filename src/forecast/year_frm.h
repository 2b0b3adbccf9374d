#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace strivola::forecast {

struct ForecastSettings;

// An up-down spinner bound to an edit: its arrows, and the arrow keys in
// the edit, step the number in the edit within a range.
class UpDown : public QWidget {
public:
    UpDown(QLineEdit* buddy, int min, int max, QWidget* parent);
    void step(int by);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    int min_;
    int max_;
    int position_;
};

// The period dialog: first year, last year, step.
class TYearFrm : public QDialog {
public:
    TYearFrm(ForecastSettings& settings, QWidget* parent);

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* LbT = nullptr;
    QLineEdit* Edit3 = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* LbInt = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    ForecastSettings& settings_;
};

}  // namespace strivola::forecast
