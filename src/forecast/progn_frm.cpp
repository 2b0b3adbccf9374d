#include "forecast/progn_frm.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include "forecast/forecast_grid.h"
#include "forecast/year_frm.h"
#include "model/forecast.h"
#include "widgets/dialogs.h"
#include "widgets/window_keys.h"
#include "widgets/window_place.h"

namespace strivola::forecast {

namespace {

constexpr int kClientWidth = 744;
constexpr int kClientHeight = 516;

}  // namespace

TPrognFrm::TPrognFrm(QWidget* mainWindow, widgets::Dialogs& dialogs, int currentYear,
                     const QString& decimalSeparator)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      dialogs_(dialogs),
      columns_(decimalSeparator),
      currentYear_(currentYear)
{
    setWindowTitle(tr("Прогнозы мировых рекордов"));
    // The owner's font, as the owner's children have it: a window does not
    // take its parent's font unless told to.
    setAttribute(Qt::WA_WindowPropagation);
    setFixedSize(kClientWidth, kClientHeight);
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, kClientWidth, 484);
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, tr("Мужские"));
    PageControl1->addTab(TabSheet2, tr("Женские"));
    StringGrid1 = new ForecastGrid(columns_, ForecastGrid::Table::Men, TabSheet1);
    StringGrid1->setGeometry(0, 5, 193, 445);
    StringGrid2 = new ForecastGrid(columns_, ForecastGrid::Table::Women, TabSheet2);
    StringGrid2->setGeometry(0, 5, 193, 361);
    StringGrid1->setAccessibleName(tr("Прогноз: мужчины"));
    StringGrid2->setAccessibleName(tr("Прогноз: женщины"));
    for (ForecastGrid* g : {StringGrid1, StringGrid2}) {
        g->onDrawCell = [g](QPainter& p, int col, int row, const QRect& rect, int state) {
            ForecastDrawCell(*g, p, col, row, rect, state);
        };
    }
    BitBtnYear = new QPushButton(tr("Другие годы"), this);
    BitBtnYear->setGeometry(8, 488, 113, 25);
    BitBtnYear->setAutoDefault(false);
    connect(BitBtnYear, &QPushButton::clicked, this, &TPrognFrm::BitBtnYearClick);
    BtnChart = new QPushButton(tr("График"), this);
    BtnChart->setGeometry(129, 488, 113, 25);
    BtnChart->setAutoDefault(false);
    connect(BtnChart, &QPushButton::clicked, this, &TPrognFrm::openChart);
    BtnSave = new QPushButton(tr("Сохранить…"), this);
    BtnSave->setGeometry(250, 488, 113, 25);
    BtnPrint = new QPushButton(tr("Печать…"), this);
    BtnPrint->setGeometry(371, 488, 113, 25);
    const auto runOnShown = [this](const TableCommand& command) {
        if (command)
            command(*shownGrid(), PageControl1->tabText(PageControl1->currentIndex()));
    };
    for (QPushButton* b : {BtnSave, BtnPrint})
        b->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, [this, runOnShown] { runOnShown(onSaveTable); });
    connect(BtnPrint, &QPushButton::clicked, this,
            [this, runOnShown] { runOnShown(onPrintTable); });
    widgets::WindowKeys keys;
    keys.help = [this] { help(); };
    keys.save = [this] { BtnSave->click(); };
    keys.print = [this] { BtnPrint->click(); };
    keys.escapeCloses = true;
    widgets::InstallWindowKeys(*this, keys);
    setTabOrder(PageControl1, BitBtnYear);
    setTabOrder(BitBtnYear, BtnChart);
    setTabOrder(BtnChart, BtnSave);
    setTabOrder(BtnSave, BtnPrint);
    FormCreate(mainWindow, currentYear);
}

TPrognFrm::~TPrognFrm() = default;

void TPrognFrm::FormCreate(QWidget* mainWindow, int currentYear)
{
    if (mainWindow)
        widgets::PlaceOver(*this, *mainWindow);
    period_ = model::ForecastPeriod::StartValues(currentYear);
    NewStringGrids();
}

void TPrognFrm::setYearDialog(TYearFrm* dialog)
{
    yearFrm_ = dialog;
    if (yearFrm_)
        yearFrm_->setPeriod(period_);
}

void TPrognFrm::setPeriod(const model::ForecastPeriod& period)
{
    period_ = period;
    if (yearFrm_)
        yearFrm_->setPeriod(period_);
    NewStringGrids();
}

void TPrognFrm::setVisible(bool visible)
{
    // Placed again just before the first showing: at creation the desktop
    // may not yet have told where it put the main window. Before the window
    // exists on the screen, so that the position is the frame's.
    if (visible && !placed_ && parentWidget())
        widgets::PlaceOver(*this, *parentWidget());
    placed_ = placed_ || visible;
    QDialog::setVisible(visible);
}

void TPrognFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPrognFrm::hideEvent(QHideEvent* event)
{
    // The chart belongs to the forecast: it goes with it.
    if (chart_)
        chart_->widget()->close();
    QDialog::hideEvent(event);
}

void TPrognFrm::FormShow()
{
    shownGrid()->setFocus();
}

ForecastGrid* TPrognFrm::shownGrid() const
{
    return PageControl1->currentIndex() == 0 ? StringGrid1 : StringGrid2;
}

void TPrognFrm::NewStringGrids()
{
    const auto years = model::MakeYearSequence(period_);
    if (!years)
        return;  // before 1800: the tables stay as they are
    columns_.setSequence(*years);
    const int width = std::min(64 * years->count + 95, PageControl1->width() - 8);
    for (ForecastGrid* g : {StringGrid1, StringGrid2}) {
        g->reload();
        g->setFixedWidth(width);
    }
    if (chart_)
        chart_->reload();
}

void TPrognFrm::openChart()
{
    if (!chart_) {
        QString error;
        chart_ = makeChart({&columns_, currentYear_, &dialogs_, [this] { help(); }}, this, error);
        if (!chart_) {
            dialogs_.errorBox(this, ChartTitle(), tr("Не удалось открыть график: %1").arg(error));
            return;
        }
        widgets::PlaceOver(*chart_->widget(), *this);
    }
    // Back in this window, the keys go to the table, as after the period.
    shownGrid()->setFocus();
    QWidget* window = chart_->widget();
    if (!window->isVisible()) {
        const int row = shownGrid()->row();
        chart_->choose(shownGrid() == StringGrid1 ? ChartChoice{ChartChoice::Kind::Men, row}
                                                  : ChartChoice{ChartChoice::Kind::Women, row});
        window->show();
    }
    window->raise();
    window->activateWindow();
}

void TPrognFrm::help()
{
    if (onHelp)
        onHelp();
}

QImage TPrognFrm::chartPicture()
{
    openChart();
    // The chart lays itself out in posted events.
    QCoreApplication::processEvents();
    return chart_ ? chart_->widget()->grab().toImage() : QImage();
}

void TPrognFrm::BitBtnYearClick()
{
    if (!yearFrm_)
        return;
    const int result = dialogs_.execModal(yearFrm_);
    // A desktop raises the owner of a modal dialog with it: the chart, which
    // stood over this window and follows the period, goes back over it.
    if (chart_ && chart_->widget()->isVisible())
        chart_->widget()->raise();
    // Whatever the outcome, the keys go back to the table: the window gives
    // the focus, when it is active again, to its widget that had it last.
    shownGrid()->setFocus();
    if (result != QDialog::Accepted)
        return;
    // The fields read before a refusal keep their new values, and the
    // dialog opens with them next time.
    const TypedPeriod typed = yearFrm_->period();
    period_ = typed.period;
    yearFrm_->setPeriod(period_);
    if (typed.refused) {
        dialogs_.errorBox(this, tr("Настройка периода прогноза"), tr("Ошибка в формате чисел"));
        return;
    }
    NewStringGrids();
    emit periodChanged(period_);
}

}  // namespace strivola::forecast
