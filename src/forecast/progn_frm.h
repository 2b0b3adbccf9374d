#pragma once

#include <QDialog>

#include <memory>

#include "forecast/columns.h"
#include "forecast/settings.h"

class QPushButton;
class QTabWidget;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::forecast {

class ForecastGrid;
class TYearFrm;

// The forecast window: the records of every classic event, one column per
// year of the span, men's and women's on two tabs.
class TPrognFrm : public QDialog {
public:
    // mainWindow gives the place and size; the window starts with the
    // current year and the nine after it.
    TPrognFrm(QWidget* mainWindow, widgets::Dialogs& dialogs, int currentYear,
              const QString& decimalSeparator);
    ~TPrognFrm() override;

    void setYearDialog(TYearFrm* dialog) { yearFrm_ = dialog; }
    ForecastSettings& settings() { return settings_; }

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    ForecastGrid* StringGrid1 = nullptr;
    ForecastGrid* StringGrid2 = nullptr;
    QPushButton* BitBtnYear = nullptr;

    void NewStringGrids();
    void BitBtnYearClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(QWidget* mainWindow, int currentYear);
    void FormShow();
    ForecastGrid* shownGrid() const;

    widgets::Dialogs& dialogs_;
    ForecastSettings settings_;
    ForecastColumns columns_;
    TYearFrm* yearFrm_ = nullptr;
};

}  // namespace strivola::forecast
