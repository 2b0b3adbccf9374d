#include "app/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "app/fonts.h"
#include "app/help/about_prg.h"
#include "app/help/help_command.h"
#include "app/main/cell_painter.h"
#include "app/main/grid_adapter.h"
#include "app/main/settings_store.h"
#include "app/table/qt_text.h"
#include "app/table/table_window.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "model/events.h"
#include "model/pace.h"
#include "platform/local_date.h"
#include "widgets/bevel.h"
#include "widgets/button_group.h"
#include "widgets/dialogs.h"
#include "widgets/focus_watcher.h"
#include "widgets/palette.h"
#include "widgets/pictures.h"
#include "widgets/string_grid.h"
#include "widgets/titled_frame.h"
#include "widgets/window_keys.h"

// The pictures live in this static library: register them explicitly.
static void InitPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this helper stands before
    // strivola::app opens.
    Q_INIT_RESOURCE(pictures);
}

namespace strivola::app {

namespace {

// The size of the panel below the menu bar; the control positions in buildLayout are laid out
// within it.
constexpr int kClientWidth = 752;
constexpr int kClientHeight = 520;

QLabel* Heading(const QString& text, const QColor& fill, const QColor& ink, QRect place,
                QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    // A label does not paint its own background by default; without this the fill would not show.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, fill);
    pal.setColor(QPalette::WindowText, ink);
    label->setPalette(pal);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

}  // namespace

// sheet_ receives this window as its port before any control exists. GridOf dereferences adapters
// made in buildLayout, so the sheet must not be asked to touch a grid before that. The pictures
// are registered first because buildLayout already loads icons from them.
TForm1::TForm1(MainWindowSettings settings, QWidget* parent)
    : QMainWindow(parent), settings_(std::move(settings)), sheet_(*this)
{
    InitPictures();
    setWindowTitle("Strivola");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, widgets::colours::kInk);
    setPalette(pal);
    buildLayout();
    FormCreate();
    restoreSheet();
    rememberSheet();
}

TForm1::~TForm1()
{
    if (settings_.store)
        settings_.store->onWriteFailed = nullptr;  // the store may outlive the window
}

void TForm1::buildLayout()
{
    auto* bar = menuBar();
    MnPrognose = bar->addAction(tr("Прогнозы"));
    MnHelp = bar->addAction(tr("Инструкция"));
    MnAboutPrg = bar->addAction(tr("О программе"));
    connect(MnPrognose, &QAction::triggered, this, &TForm1::MnPrognoseClick);
    connect(MnHelp, &QAction::triggered, this, &TForm1::MnHelpClick);
    connect(MnAboutPrg, &QAction::triggered, this, &TForm1::MnAboutPrgClick);
    buildTableCommands();
    buildJournalCommands();

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setFixedSize(kClientWidth, kClientHeight);
    placePanel(QSize(kClientWidth, kClientHeight + bar->sizeHint().height()));

    using namespace widgets::colours;
    StaticText1 = Heading(tr("Мужские классические виды"), kSkyBlue, kInk, {8, 2, 233, 23}, Panel1);
    StaticText2 =
        Heading(tr("Женские классические виды"), kSkyBlue, kInk, {256, 2, 233, 23}, Panel1);
    StaticText3 =
        Heading(tr("Произвольные дистанции бега"), kTeal, kLightInk, {512, 2, 233, 23}, Panel1);

    StringGrid1 = new widgets::StringGrid(Panel1);
    StringGrid1->setGeometry(8, 25, 233, 488);
    StringGrid2 = new widgets::StringGrid(Panel1);
    StringGrid2->setGeometry(256, 25, 233, 396);
    StringGrid3 = new widgets::StringGrid(Panel1);
    StringGrid3->setGeometry(512, 25, 233, 396);

    Bevel1 =
        new widgets::Bevel(widgets::Bevel::Shape::LeftLine, widgets::Bevel::Style::Raised, Panel1);
    Bevel1->setGeometry(500, 2, 9, 515);

    GroupBox1 = new widgets::TitledFrame(tr(" Дистанции "), Panel1);
    GroupBox1->setGeometry(512, 424, 233, 57);
    BitBtnAdd =
        new QPushButton(widgets::PictureIcon(":/pictures/add.png"), tr("Добавить"), GroupBox1);
    BitBtnAdd->setGeometry(8, 24, 105, 25);
    BitBtnEdit =
        new QPushButton(widgets::PictureIcon(":/pictures/edit.png"), tr("Изменить"), GroupBox1);
    BitBtnEdit->setGeometry(120, 24, 105, 25);
    for (QPushButton* b : {BitBtnAdd, BitBtnEdit}) {
        b->setIconSize({16, 16});
        b->setAutoDefault(false);
    }
    connect(BitBtnAdd, &QPushButton::clicked, this, [this] { sheet_.BitBtnAddClick(); });
    connect(BitBtnEdit, &QPushButton::clicked, this, [this] { sheet_.BitBtnEditClick(); });

    // The box holds the pair, so that a screen reader names them together.
    Bevel2 = new widgets::Bevel(widgets::Bevel::Shape::Box, widgets::Bevel::Style::Lowered, Panel1);
    Bevel2->setGeometry(552, 488, 145, 25);
    Bevel2->setAccessibleName(tr("Уровень для дистанций"));
    RadBtnM = new QRadioButton(tr("Муж."), Bevel2);
    RadBtnM->setGeometry(QRect(560, 492, 57, 17).translated(-Bevel2->pos()));
    RadBtnW = new QRadioButton(tr("Жен."), Bevel2);
    RadBtnW->setGeometry(QRect(640, 492, 53, 17).translated(-Bevel2->pos()));
    // A language with a longer word than "Жен." must not cut it: the button then ends at
    // the box's inner edge, as wide as its text's ink asks (a pixel of side bearing on
    // either side may pass), still clear of the first button.
    {
        QStyleOptionButton option;
        option.initFrom(RadBtnW);
        option.text = RadBtnW->text();
        const int textLeft = RadBtnW->style()
                                 ->subElementRect(QStyle::SE_RadioButtonContents, &option, RadBtnW)
                                 .left();
        const int wanted =
            textLeft + RadBtnW->fontMetrics().tightBoundingRect(RadBtnW->text()).right() + 1;
        if (wanted > RadBtnW->width() + 2) {
            const int right = Bevel2->width() - 4;
            const int left = std::max(RadBtnM->geometry().right() + 4, right - wanted);
            RadBtnW->setGeometry(left, RadBtnW->y(), right - left, RadBtnW->height());
        }
    }
    auto* group = new QButtonGroup(this);
    group->addButton(RadBtnM);
    group->addButton(RadBtnW);
    RadBtnM->setChecked(true);
    widgets::TabToCheckedButton(*group);
    // Raised when a button becomes checked; a click on the checked one raises nothing.
    for (QRadioButton* r : {RadBtnM, RadBtnW}) {
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                sheet_.RadBtnClick();
        });
    }

    // A press whose focus change was refused (a bad pending cell) does nothing.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtnAdd, BitBtnEdit, RadBtnM, RadBtnW})
        w->installEventFilter(this);

    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, StringGrid3);
    setTabOrder(StringGrid3, BitBtnAdd);
    setTabOrder(BitBtnAdd, BitBtnEdit);
    setTabOrder(BitBtnEdit, RadBtnM);
    setTabOrder(RadBtnM, RadBtnW);

    focus_ = new widgets::FocusWatcher(this);
    grid1_ = std::make_unique<GridAdapter>(*StringGrid1);
    grid2_ = std::make_unique<GridAdapter>(*StringGrid2);
    grid3_ = std::make_unique<GridAdapter>(*StringGrid3);
    wireGrid(StringGrid1, sheet::Grid::Men);
    wireGrid(StringGrid2, sheet::Grid::Women);
    wireGrid(StringGrid3, sheet::Grid::Dist);
    // A screen reader names each grid by the heading above it.
    StringGrid1->setAccessibleName(StaticText1->text());
    StringGrid2->setAccessibleName(StaticText2->text());
    StringGrid3->setAccessibleName(StaticText3->text());

    widgets::WindowKeys keys;
    keys.help = [this] { MnHelpClick(); };
    keys.print = [this] { printGrids(); };
    widgets::InstallWindowKeys(*this, keys);
}

void TForm1::placePanel(const QSize& whole)
{
    // The desktop's frame is not known before the window is shown: a title
    // bar and a border are allowed for.
    QSize room = whole;
    if (const QScreen* s = screen()) {
        const int border = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        room = s->availableGeometry().size() -
               QSize(border, border + style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    if (whole.width() <= room.width() && whole.height() <= room.height()) {
        // Every place and size is a pixel of the layout, whatever the screen.
        setCentralWidget(Panel1);
        setFixedSize(whole);
        return;
    }
    // A screen smaller than the window (a large scale factor on a small
    // screen): the same layout scrolls in a window that fits, and grows up to
    // the whole of it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(Panel1);
    setCentralWidget(scroll);
    setMaximumSize(whole);
    resize(whole.boundedTo(room));
}

// Gives one grid its row height and callbacks. The three grids share the same sheet methods, and
// the captured which tells the sheet where an event came from. The pending cell is the exception:
// onCommit names no grid, because the sheet itself knows which cell is pending.
void TForm1::wireGrid(widgets::StringGrid* grid, sheet::Grid which)
{
    grid->setRowHeight(22);
    focus_->watch(grid);
    grid->onSelectCell = [this, which](int col, int row, bool& can) {
        sheet_.OnSelectCell(which, col, row, can);
    };
    grid->onEnter = [this, which] { sheet_.StringGrid1Enter(which); };
    grid->onExit = [this, which] { sheet_.StringGrid1Exit(which); };
    grid->onKeyPress = [this, which](char key) { sheet_.StringGrid1KeyPress(which, key); };
    grid->onCommit = [this] { return sheet_.CommitPendingCell(); };
    grid->onAcceptedText = [this, which](int col, int row) -> std::optional<QString> {
        // Results stand in column 1; for another column the sheet is not asked.
        if (col != 1)
            return std::nullopt;
        const std::optional<std::string> text = sheet_.AcceptedText(which, row);
        return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
    };
    grid->onToolTip = [this, which](int col, int row) { return paceTip(which, col, row); };
    // Captures the grid and not the window, as the painter needs nothing else.
    grid->onDrawCell = [grid](QPainter& p, int col, int row, const QRect& rect, int state) {
        StringGrid1DrawCell(*grid, p, col, row, rect, state);
    };
}

// Writes the headings and the fixed texts. Row 0 is the heading, so each event grid has one row
// more than it has events, and event i stands in row i; paceTip relies on that. The distance grid
// begins with a heading and the single distance 1000.
void TForm1::FormCreate()
{
    StringGrid1->setCell(0, 0, tr("Вид"));
    StringGrid1->setCell(1, 0, tr("Результат"));
    StringGrid1->setRowCount(model::kMenEvents + 1);
    StringGrid1->setColWidth(0, 144);
    StringGrid1->setColWidth(1, 83);
    StringGrid2->setCell(0, 0, tr("Вид"));
    StringGrid2->setCell(1, 0, tr("Результат"));
    StringGrid2->setRowCount(model::kWomenEvents + 1);
    StringGrid2->setColWidth(0, 144);
    StringGrid2->setColWidth(1, 83);
    StringGrid3->setCell(0, 0, tr("Дистанция (м)"));
    StringGrid3->setCell(1, 0, tr("Результат"));
    StringGrid3->setRowCount(2);
    StringGrid3->setColWidth(0, 139);
    StringGrid3->setColWidth(1, 87);
    StringGrid3->setCell(0, 1, "1000");
    for (int i = 1; i <= model::kMenEvents; ++i)
        StringGrid1->setCell(0, i, Text(model::MenEventName(i)));
    for (int i = 1; i <= model::kWomenEvents; ++i)
        StringGrid2->setCell(0, i, Text(model::WomenEventName(i)));
    sheet_.CreateDistanceList();
}

// The base class handles the event first. An activation before the first picture starts the sheet
// alone, and paintFirstPicture calls FormActivate later; afterwards an activation calls
// FormActivate directly, which returns at once if its work is done.
bool TForm1::event(QEvent* event)
{
    const bool result = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        if (painted_)
            FormActivate();
        else
            startSheet();  // the rest waits for the first picture, just after
    }
    return result;
}

// The native window does not exist in the constructor, so its event filter is installed here. A
// window shown again after its first picture installs none.
void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A desktop that keeps a new window from taking the focus would leave
    // the sheet empty until the first click; once the window stands on the
    // screen, the sheet starts if activation has not come.
    if (!activated_)
        QTimer::singleShot(0, this, &TForm1::startSheet);
    // The forecast windows are made once the window has been painted for
    // the first time, in the same turn of the event loop, so that they
    // never hold up the first picture.
    if (!painted_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

// Called from eventFilter for an expose event of the native window. It starts the sheet so that
// the first picture already shows it, lets the window handle the event, and then makes what was
// put off.
bool TForm1::paintFirstPicture(QObject* window, QEvent* expose)
{
    startSheet();
    // Delivered by hand so that the painting is over before the slower work below. The method then
    // returns true, or the window would get the same event a second time.
    window->event(expose);
    // An expose event also comes when a window stops being visible. In that case the filter stays
    // and the next expose event tries again.
    if (windowHandle() && windowHandle()->isExposed()) {
        window->removeEventFilter(this);
        painted_ = true;
        // Its four pictures are read once the window stands on the screen:
        // a desktop shows the icon a moment after the window, not later.
        setWindowIcon(widgets::PictureIcon(":/pictures/strivola-%1.png", {16, 32, 48, 64}));
        // FormClose has already deleted the forecast windows of a closed window, and they must not
        // be made again.
        if (!closed_)
            FormActivate();
    }
    return true;
}

void TForm1::startSheet()
{
    sheet_.SetStartUpState();  // it runs once, however often it is asked
}

void TForm1::FormActivate()
{
    if (activated_)
        return;
    activated_ = true;
    startSheet();
    const int year = settings_.currentYear != 0 ? settings_.currentYear : platform::Today().year;
    PrognFrm = new forecast::TPrognFrm(this, *settings_.dialogs, year,
                                       QString::fromStdString(DecimalSeparator()));
    YearFrm = new forecast::TYearFrm(this);
    PrognFrm->setYearDialog(YearFrm);
    PrognFrm->onHelp = [this] { MnHelpClick(); };
    widgets::WindowKeys yearKeys;
    yearKeys.help = [this] { MnHelpClick(); };
    yearKeys.escapeCloses = true;
    widgets::InstallWindowKeys(*YearFrm, yearKeys);
    restoreForecast();
    rememberForecast();
    wireForecastTables();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

// Takes the window apart once, however often it is closed. The order matters: first the grids'
// callbacks, then the sheet's list, then the owned windows.
void TForm1::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    // No grid event may reach the sheet once its list is gone.
    for (widgets::StringGrid* g : {StringGrid1, StringGrid2, StringGrid3}) {
        g->onSelectCell = nullptr;
        g->onEnter = nullptr;
        g->onExit = nullptr;
        g->onKeyPress = nullptr;
        g->onCommit = nullptr;
        g->onToolTip = nullptr;
    }
    sheet_.DestroyDistanceList();
    // The forecast goes before the year window it was given. The pointers are cleared because
    // MnPrognoseClick tests PrognFrm, and a deleted window must not be run.
    delete PrognFrm;
    PrognFrm = nullptr;
    delete YearFrm;
    YearFrm = nullptr;
    delete TableFrm;
    TableFrm = nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle())
        return paintFirstPicture(watched, event);
    // Enter presses a focused button, as Space does.
    if (event->type() == QEvent::KeyPress && (watched == BitBtnAdd || watched == BitBtnEdit)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && !widgets::PressLands(*w))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// PrognFrm is null before FormActivate has made it and after FormClose, and the command then does
// nothing.
void TForm1::MnPrognoseClick()
{
    if (PrognFrm)
        settings_.dialogs->execModal(PrognFrm);
}

void TForm1::MnHelpClick()
{
    // Over a modal window (the forecast, the period) the guide belongs to
    // it, or the modal window would keep it from the user.
    QWidget* modal = QApplication::activeModalWidget();
    ShowHelp(modal ? modal : this, *settings_.dialogs);
}

void TForm1::MnAboutPrgClick()
{
    // A new box each time, destroyed when it closes.
    // A language chosen there is kept for the next start.
    TAboutPrgFrm box(this, settings_.language, [this](lang::Language chosen) {
        if (settings_.store)
            settings_.store->setLanguage(chosen);
    });
    // Points at a local object, so it is valid just while execModal runs and is cleared right
    // after.
    AboutPrgFrm = &box;
    settings_.dialogs->execModal(&box);
    AboutPrgFrm = nullptr;
}

// Finds the seconds and metres behind a cell and has them put into words. The heading row, the
// first column, rows beyond the results and a sheet not yet started give an empty text.
QString TForm1::paceTip(sheet::Grid grid, int col, int row) const
{
    // The pace of the result the sheet holds, not of a text being typed.
    const sheet::Sheet& s = sheet_;
    if (col != 1 || row < 1 || !s.Started())
        return {};
    double seconds = 0;
    double metres = 0;
    switch (grid) {
        case sheet::Grid::Men:
            if (row > model::kMenEvents)
                return {};
            seconds = s.MenRes[row].Value;
            metres = model::MenEventMetres(row);
            break;
        case sheet::Grid::Women:
            if (row > model::kWomenEvents)
                return {};
            seconds = s.WomenRes[row].Value;
            metres = model::WomenEventMetres(row);
            break;
        default:
            // The list is gone once the window has closed, and the grid can have a row that the
            // list does not.
            if (!s.RunResList || row > s.RunResList->Count)
                return {};
            // Grid rows count from 1 under the heading and list items from 0, so row 1 shows
            // Items[0]. The event arrays above are indexed by the row itself.
            seconds = s.RunResList->Items[row - 1].Value;
            metres = s.RunResList->Items[row - 1].Dist;
            break;
    }
    if (metres <= 0)
        return {};  // a mark
    return QString::fromStdString(model::PaceSummary(seconds, metres, DecimalSeparator()));
}

// The adapters belong to the window, so the sheet may use the reference but must not keep it
// beyond the window's life.
sheet::GridPort& TForm1::GridOf(sheet::Grid grid)
{
    switch (grid) {
        case sheet::Grid::Men:
            return *grid1_;
        case sheet::Grid::Women:
            return *grid2_;
        default:
            return *grid3_;
    }
}

bool TForm1::MenChecked() const
{
    return RadBtnM->isChecked();
}

// Checking the other button fires toggled, so sheet_.RadBtnClick runs before this call returns.
// Asking for the level already chosen fires nothing.
void TForm1::SetMenChecked(bool men)
{
    (men ? static_cast<QRadioButton*>(RadBtnM) : RadBtnW)->setChecked(true);
}

// The separator given in the settings wins, then the system locale's; a dot stands in if the
// locale names none, so the result is never empty.
std::string TForm1::DecimalSeparator() const
{
    if (!settings_.decimalSeparator.isEmpty())
        return settings_.decimalSeparator.toStdString();
    const QString sep = QLocale::system().decimalPoint();
    return sep.isEmpty() ? "." : sep.toStdString();
}

// The sheet works in UTF-8 std::string and the dialogs in QString; this method and InputBox
// convert between them and make this window the dialog's parent.
void TForm1::ShowError(const std::string& caption, const std::string& text)
{
    settings_.dialogs->errorBox(this, QString::fromStdString(caption),
                                QString::fromStdString(text));
}

std::string TForm1::InputBox(const std::string& caption, const std::string& prompt,
                             const std::string& defaultText)
{
    return settings_.dialogs
        ->inputBox(this, QString::fromStdString(caption), QString::fromStdString(prompt),
                   QString::fromStdString(defaultText))
        .toStdString();
}

}  // namespace strivola::app
