#pragma once

#include <QDialog>
#include <QImage>

#include <functional>
#include <memory>

#include "forecast/chart_view.h"
#include "forecast/columns.h"
#include "model/forecast_period.h"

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
    Q_OBJECT

public:
    // mainWindow gives the place and size; the window starts with the
    // current year and the nine after it.
    TPrognFrm(QWidget* mainWindow, widgets::Dialogs& dialogs, int currentYear,
              const QString& decimalSeparator);
    ~TPrognFrm() override;

    // The dialog "Другие годы" opens; it is given the period to show.
    void setYearDialog(TYearFrm* dialog);
    // The span of years the tables show. A period set rebuilds the tables
    // (one whose first year is before 1800 leaves them as they are) and is
    // what the period dialog opens with; it is not announced.
    const model::ForecastPeriod& period() const { return period_; }
    void setPeriod(const model::ForecastPeriod& period);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    ForecastGrid* StringGrid1 = nullptr;
    ForecastGrid* StringGrid2 = nullptr;
    QPushButton* BitBtnYear = nullptr;
    QPushButton* BtnChart = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnPrint = nullptr;

    // What "Сохранить…" and "Печать…" do with the shown table, given by the
    // program around the window; the tab's title names the table.
    using TableCommand = std::function<void(const ForecastGrid& shown, const QString& tab)>;
    TableCommand onSaveTable;
    TableCommand onPrintTable;
    // F1 here and in the chart: the user guide, given by the program.
    std::function<void()> onHelp;

    void NewStringGrids();
    void BitBtnYearClick();
    // Opens the chart window on the event of the shown table's current
    // row, or raises it when it is open already.
    void openChart();
    ChartView* chart() const { return chart_; }
    // How the chart window is made: from the chart module unless set
    // before the chart first opens.
    ChartMaker makeChart = LoadChartView;
    // The chart window as it opens, drawn into a picture.
    QImage chartPicture();

    void setVisible(bool visible) override;

signals:
    // The user confirmed a period in the period dialog and the window took
    // it. A period the dialog refuses is not announced, though the fields
    // read before the refusal stay in period().
    void periodChanged(const model::ForecastPeriod& period);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void FormCreate(QWidget* mainWindow, int currentYear);
    void FormShow();
    ForecastGrid* shownGrid() const;
    void help();

    widgets::Dialogs& dialogs_;
    model::ForecastPeriod period_;
    ForecastColumns columns_;
    TYearFrm* yearFrm_ = nullptr;
    int currentYear_;
    ChartView* chart_ = nullptr;
    bool placed_ = false;
};

}  // namespace strivola::forecast
