// The journal window: its layout, the journal file and the athletes.
#include "app/journal/journal_window.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/journal/athlete_dialog.h"
#include "app/journal/athlete_model.h"
#include "app/journal/group_box.h"
#include "app/journal/journal_files.h"
#include "app/journal/journal_task.h"
#include "app/journal/journal_texts.h"
#include "app/journal/level_bar_delegate.h"
#include "app/journal/profile_model.h"
#include "app/journal/profile_page.h"
#include "app/journal/rank_model.h"
#include "app/journal/result_model.h"
#include "app/journal/result_sort_model.h"
#include "app/journal/results_view.h"
#include "app/table/busy_cursor.h"
#include "journal/server.h"
#include "widgets/dialogs.h"
#include "widgets/named_choice.h"
#include "widgets/window_keys.h"

namespace strivola::app {

namespace {

// Builds a table owned by its parent, with rows 6 pixels higher than the font: a 17-pixel font
// gives rows of 23. The last column takes the spare width; a caller that wants another column to
// stretch has to turn that off, as buildAthletes does.
QTableView* NewTable(const QString& name, QWidget* parent)
{
    auto* table = new QTableView(parent);
    table->setAccessibleName(name);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// Columns as wide as their heads and the widest text they hold, measured
// on samples: a journal's tables are never read through to be measured.
void FitColumns(QTableView* table, const QStringList& samples)
{
    // The model has to be set before this is called, as the heads are read from it. With an
    // average character of 7 pixels the margin is 21: a head 40 wide over a sample 66 wide gives a
    // column of 66 + 21 = 87. An empty sample leaves the width to the head, and columns past the
    // last sample keep theirs.
    const QFontMetrics fm = table->fontMetrics();
    const int margin = 3 * fm.averageCharWidth();
    for (int c = 0; c < samples.size(); ++c) {
        const QString head = table->model()->headerData(c, Qt::Horizontal).toString();
        table->setColumnWidth(
            c, std::max(fm.horizontalAdvance(head), fm.horizontalAdvance(samples[c])) + margin);
    }
}

// Calls `then` once the widget has painted for the first time, from the
// event loop, and goes.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* widget, std::function<void()> then)
        : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !fired_) {
            fired_ = true;
            watched->removeEventFilter(this);
            // The filter runs before the widget handles the event, so then_ is put off to the
            // event loop, when this paint is done. The timer's context is the widget and not this
            // object, which is about to be deleted; if the widget goes first, then_ is not called.
            QTimer::singleShot(0, parent(), then_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool fired_ = false;
};

// The longest event name of the language, for the width of an event column.
QString LongestEvent()
{
    return EventShown({sheet::Grid::Men, 12, 0});  // the steeplechase
}

}  // namespace

// Makes the models and the task first, as buildLayout hands the models to the views, then connects
// the models, and only then opens the journal, so a fault raised while loading is already shown.
// The journal opens without the full check, which waits until the list has been painted. When it
// cannot be opened, the window stays up with no journal and showWritable turns off the buttons
// that need one.
JournalWindow::JournalWindow(JournalWindowLinks links, QWidget* parent)
    : QMainWindow(parent, Qt::Window), links_(std::move(links))
{
    setWindowTitle(JournalTitle());
    athletes_ = new AthleteModel(this);
    results_ = new ResultModel(links_.decimalSeparator, this);
    sorted_ = new ResultSortModel(this);
    sorted_->setSourceModel(results_);
    profile_ = new ProfileModel(links_.decimalSeparator, this);
    rank_ = new RankModel(links_.decimalSeparator, this);
    task_ = new JournalTask(this);
    buildLayout();
    connect(results_, &ResultModel::fault, this, &JournalWindow::fault);
    connect(athletes_, &AthleteModel::fault, this, &JournalWindow::fault);
    connect(results_, &ResultModel::refused, this, &JournalWindow::refused);
    connect(results_, &ResultModel::conflict, this, &JournalWindow::conflict);
    connect(results_, &ResultModel::resultsChanged, this, &JournalWindow::resultsChanged);
    resize(980, 620);
    const std::string location =
        links_.location.empty() ? journal::Journal::DefaultLocation() : links_.location;
    if (open(location, false))
        new AfterFirstPaint(AthleteList->viewport(), [this] { checkShownJournal(); });
    else
        showWritable();
}

JournalWindow::~JournalWindow() = default;

// Runs once, before a journal is open. The pages are built before the keys and the object names,
// as both use controls made by the build methods. The naming loop at the end goes through every
// control in its table, so one added there has to be built by then, or its pointer is null.
void JournalWindow::buildLayout()
{
    NewButton = new QPushButton(tr("Новый журнал…"), this);
    OpenButton = new QPushButton(tr("Открыть журнал…"), this);
    ServerButton = new QPushButton(tr("Журнал на сервере…"), this);
    ImportButton = new QPushButton(tr("Импорт…"), this);
    ExportButton = new QPushButton(tr("Экспорт…"), this);
    PathLabel = new QLabel(this);
    PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* top = new QHBoxLayout;
    top->addWidget(NewButton);
    top->addWidget(OpenButton);
    top->addWidget(ServerButton);
    top->addWidget(ImportButton);
    top->addWidget(ExportButton);
    top->addWidget(PathLabel, 1);
    connect(NewButton, &QPushButton::clicked, this, &JournalWindow::newJournal);
    connect(OpenButton, &QPushButton::clicked, this, &JournalWindow::chooseJournal);
    connect(ServerButton, &QPushButton::clicked, this, &JournalWindow::chooseServer);
    connect(ImportButton, &QPushButton::clicked, this, &JournalWindow::importCsv);
    connect(ExportButton, &QPushButton::clicked, this, &JournalWindow::exportCsv);

    Tabs = new QTabWidget(this);
    Tabs->setAccessibleName(tr("Страницы журнала"));
    Tabs->addTab(buildResults(), tr("Результаты"));
    Profile = NewTable(tr("Профиль"), this);
    Profile->setModel(profile_);
    Profile->setItemDelegateForColumn(ProfileModel::Percent,
                                      new LevelBarDelegate(ProfileModel::kShareRole, Profile));
    Profile->setSelectionBehavior(QAbstractItemView::SelectRows);
    Profile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumns(Profile, {LongestEvent(), "2:22.22", "00.00.0000", "100,00"});
    ProfileTab =
        new ProfilePage(Profile, *profile_, links_.decimalSeparator, *links_.dialogs, this);
    Tabs->addTab(ProfileTab, tr("Профиль"));
    ChartPage = new QWidget(this);
    ChartStatus = new QLabel(ChartPage);
    auto* chartLayout = new QVBoxLayout(ChartPage);
    chartLayout->addWidget(ChartStatus);
    ChartStatus->hide();
    Tabs->addTab(ChartPage, tr("График"));
    Tabs->addTab(buildRanking(), tr("Рейтинг"));
    connect(Tabs, &QTabWidget::currentChanged, this, [this] {
        if (Tabs->currentWidget() == ChartPage)
            showChart();
    });

    auto* split = new QSplitter(this);
    split->addWidget(buildAthletes());
    split->addWidget(Tabs);
    // The tabs, at index 1, take the extra width: the split starts as 400 and 580 in a window of
    // 980, and a window made 200 wider gives those 200 to the tabs.
    split->setStretchFactor(1, 1);
    split->setSizes({400, 580});

    StatusLabel = new QLabel(this);
    // Named by its text, which a screen reader follows as it changes (a
    // label's name is its text unless one is set); what it is for, as its
    // description.
    StatusLabel->setAccessibleDescription(tr("Состояние журнала"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(StatusLabel);
    layout->addWidget(buildWorkBar());

    // The keys every window shares; Esc closes nothing here, where it is
    // pressed while typing (it gives a cell back its text).
    widgets::WindowKeys keys;
    keys.help = links_.help;
    keys.save = [this] {
        // The button's parent is the ranking page, itself a tab, so the page is found without a
        // fixed index. It is brought up first, which shows what is being saved. click() acts as a
        // press does, and does nothing while the button is disabled.
        Tabs->setCurrentIndex(Tabs->indexOf(SaveButton->parentWidget()));
        SaveButton->click();
    };
    keys.print = [this] {
        Tabs->setCurrentIndex(Tabs->indexOf(PrintButton->parentWidget()));
        PrintButton->click();
    };
    widgets::InstallWindowKeys(*this, keys);

    UndoAction = new QAction(tr("Вернуть удалённое"), this);
    UndoAction->setShortcut(QKeySequence::Undo);
    UndoAction->setShortcutContext(Qt::WindowShortcut);
    addAction(UndoAction);
    connect(UndoAction, &QAction::triggered, this, &JournalWindow::undoDelete);

    // The controls under their members' names, for what finds one in any language.
    const std::pair<QObject*, const char*> named[] = {{NewButton, "NewButton"},
                                                      {OpenButton, "OpenButton"},
                                                      {ServerButton, "ServerButton"},
                                                      {ImportButton, "ImportButton"},
                                                      {ExportButton, "ExportButton"},
                                                      {PathLabel, "PathLabel"},
                                                      {NameFilter, "NameFilter"},
                                                      {GroupFilter, "GroupFilter"},
                                                      {AthleteList, "AthleteList"},
                                                      {AthleteNote, "AthleteNote"},
                                                      {AddButton, "AddButton"},
                                                      {EditButton, "EditButton"},
                                                      {DeleteButton, "DeleteButton"},
                                                      {Tabs, "Tabs"},
                                                      {Results, "Results"},
                                                      {ToMainButton, "ToMainButton"},
                                                      {DeleteResultButton, "DeleteResultButton"},
                                                      {Profile, "Profile"},
                                                      {ChartPage, "ChartPage"},
                                                      {ChartStatus, "ChartStatus"},
                                                      {FromEdit, "FromEdit"},
                                                      {ToEdit, "ToEdit"},
                                                      {RankGroup, "RankGroup"},
                                                      {RankSex, "RankSex"},
                                                      {RankButton, "RankButton"},
                                                      {RankCaption, "RankCaption"},
                                                      {RankTable, "RankTable"},
                                                      {SaveButton, "SaveButton"},
                                                      {PrintButton, "PrintButton"},
                                                      {StatusLabel, "StatusLabel"},
                                                      {WorkBar, "WorkBar"},
                                                      {WorkLabel, "WorkLabel"},
                                                      {WorkProgress, "WorkProgress"},
                                                      {CancelButton, "CancelButton"},
                                                      {UndoAction, "UndoAction"},
                                                      {CopyAction, "CopyAction"}};
    for (const auto& [control, name] : named)
        control->setObjectName(name);
    watchPresses();
}

QWidget* JournalWindow::buildAthletes()
{
    auto* page = new QWidget(this);
    NameFilter = new QLineEdit(page);
    NameFilter->setPlaceholderText(tr("Имя"));
    NameFilter->setAccessibleName(tr("Фильтр по имени"));
    NameFilter->setClearButtonEnabled(true);
    GroupFilter = new GroupBox([this] { return groups(); }, page);
    GroupFilter->setAccessibleName(tr("Фильтр по группе"));
    widgets::NameChoice(GroupFilter);
    AthleteList = NewTable(tr("Спортсмены"), page);
    AthleteList->setModel(athletes_);
    AthleteList->setSelectionBehavior(QAbstractItemView::SelectRows);
    AthleteList->setSelectionMode(QAbstractItemView::SingleSelection);
    AthleteList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AthleteList->horizontalHeader()->setSectionResizeMode(AthleteModel::Name, QHeaderView::Stretch);
    AthleteList->horizontalHeader()->setStretchLastSection(false);
    AthleteList->verticalHeader()->hide();
    // The chosen athlete's note, whole, under the list.
    AthleteNote = new QLabel(page);
    AthleteNote->setAccessibleName(tr("Примечание спортсмена"));
    AthleteNote->setWordWrap(true);
    AthleteNote->setTextFormat(Qt::PlainText);
    AthleteNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    AddButton = new QPushButton(tr("Добавить…"), page);
    EditButton = new QPushButton(tr("Изменить…"), page);
    DeleteButton = new QPushButton(tr("Удалить"), page);
    auto* filters = new QHBoxLayout;
    filters->addWidget(NameFilter, 1);
    filters->addWidget(GroupFilter);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddButton);
    buttons->addWidget(EditButton);
    buttons->addWidget(DeleteButton);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(AthleteList, 1);
    layout->addWidget(AthleteNote);
    layout->addLayout(buttons);
    connect(NameFilter, &QLineEdit::textChanged, this, &JournalWindow::reloadAthletes);
    connect(GroupFilter, &QComboBox::currentIndexChanged, this, &JournalWindow::reloadAthletes);
    // The selection model comes with setModel, and setting another model would bring a new one
    // without this connection, so the model is set above and not changed afterwards.
    connect(AthleteList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JournalWindow::athleteChosen);
    connect(AddButton, &QPushButton::clicked, this, &JournalWindow::addAthlete);
    connect(EditButton, &QPushButton::clicked, this, &JournalWindow::editAthlete);
    connect(DeleteButton, &QPushButton::clicked, this, &JournalWindow::deleteAthlete);
    return page;
}

// The table's model is the sorting proxy over results_, so its row numbers are those of the sorted
// view. Code that goes from one to the other has to map the index, as undoDelete does with
// mapFromSource.
QWidget* JournalWindow::buildResults()
{
    auto* page = new QWidget(this);
    Results = new ResultsView(page);
    Results->setAccessibleName(tr("Результаты спортсмена"));
    Results->setModel(sorted_);
    Results->verticalHeader()->setDefaultSectionSize(Results->fontMetrics().height() + 6);
    Results->horizontalHeader()->setStretchLastSection(true);
    FitColumns(Results, {"00.00.0000", LongestEvent(), "2:22.22,00", "100,00", "100,00"});
    Results->sortByColumn(-1, Qt::AscendingOrder);  // the journal's order until a head is clicked
    ToMainButton = new QPushButton(tr("В главное окно"), page);
    DeleteResultButton = new QPushButton(tr("Удалить результат"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ToMainButton);
    buttons->addWidget(DeleteResultButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Results, 1);
    layout->addLayout(buttons);
    connect(Results, &ResultsView::sendToMain, this, &JournalWindow::sendToMain);
    connect(ToMainButton, &QPushButton::clicked, this, &JournalWindow::sendCurrentToMain);
    connect(DeleteResultButton, &QPushButton::clicked, this, &JournalWindow::deleteResult);
    return page;
}

QWidget* JournalWindow::buildRanking()
{
    auto* page = new QWidget(this);
    FromEdit = new QLineEdit(page);
    FromEdit->setPlaceholderText(tr("с начала"));
    FromEdit->setAccessibleName(tr("С даты"));
    ToEdit = new QLineEdit(page);
    ToEdit->setPlaceholderText(tr("до конца"));
    ToEdit->setAccessibleName(tr("По дату"));
    RankGroup = new GroupBox([this] { return groups(); }, page);
    RankGroup->setAccessibleName(tr("Группа рейтинга"));
    widgets::NameChoice(RankGroup);
    RankSex = new QComboBox(page);
    RankSex->setAccessibleName(tr("Пол рейтинга"));
    widgets::NameChoice(RankSex);
    RankSex->addItems({tr("Все"), tr("Мужчины"), tr("Женщины")});
    RankButton = new QPushButton(tr("Показать"), page);
    RankCaption = new QLabel(page);
    RankCaption->setTextFormat(Qt::PlainText);
    RankCaption->setWordWrap(true);
    RankTable = NewTable(tr("Рейтинг"), page);
    RankTable->setModel(rank_);
    RankTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RankTable->verticalHeader()->hide();
    // One sample for each of nine columns, matched by position. A column added to or moved in the
    // model needs its sample added or moved here too, or a width is measured on the wrong text.
    FitColumns(RankTable, {"000", "Анна Смирнова", SexShown(model::Sex::Women), "0000",
                           "Выносливость", "100,00", LongestEvent(), "2:22.22", "00.00.0000"});
    SaveButton = new QPushButton(tr("Сохранить…"), page);
    PrintButton = new QPushButton(tr("Печать…"), page);
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(tr("С:"), page));
    fields->addWidget(FromEdit);
    fields->addWidget(new QLabel(tr("по:"), page));
    fields->addWidget(ToEdit);
    fields->addWidget(RankGroup);
    fields->addWidget(RankSex);
    fields->addWidget(RankButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveButton);
    buttons->addWidget(PrintButton);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addWidget(RankCaption);
    layout->addWidget(RankTable, 1);
    layout->addLayout(buttons);
    CopyAction = new QAction(page);
    CopyAction->setShortcut(QKeySequence::Copy);
    // Copy acts only while the focus is in this page, so Ctrl+C in the results or in the list of
    // athletes is left to them.
    CopyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page->addAction(CopyAction);
    connect(CopyAction, &QAction::triggered, this, &JournalWindow::copyRanking);
    connect(RankButton, &QPushButton::clicked, this, &JournalWindow::showRanking);
    connect(FromEdit, &QLineEdit::returnPressed, this, &JournalWindow::showRanking);
    connect(ToEdit, &QLineEdit::returnPressed, this, &JournalWindow::showRanking);
    connect(SaveButton, &QPushButton::clicked, this, &JournalWindow::saveRanking);
    connect(PrintButton, &QPushButton::clicked, this, &JournalWindow::printRanking);
    return page;
}

// What was handed in with the links goes first. Otherwise a QtJournalFiles is made on first use
// and kept by the window, so later calls get the same one.
JournalFiles& JournalWindow::files()
{
    if (links_.files)
        return *links_.files;
    if (!ownFiles_)
        ownFiles_ = std::make_unique<QtJournalFiles>();
    return *ownFiles_;
}

// Tells a fault of the journal shown, named by its location; with none open it names the location
// the window was given. A caller that drops the journal has to call this before it does, as
// checkShownJournal does.
void JournalWindow::fault(const QString& reason)
{
    const std::string location = journal_ ? journal_->Location() : links_.location;
    links_.dialogs->errorBox(this, JournalTitle(), FaultText(location, reason));
}

// Unlike the opening in the constructor, this one checks the whole journal before showing it, so
// one that fails the check leaves the present journal in place.
bool JournalWindow::openJournal(const std::string& location)
{
    return open(location, true);
}

// The second half of the opening done in the constructor: the whole check, run from the event loop
// after the first paint. On a fault the window goes back to having no journal. The work is
// cancelled and its threads waited for before journal_ is reset, so no thread is left running when
// the journal goes; then the models and the undo list are emptied.
void JournalWindow::checkShownJournal()
{
    if (!journal_)
        return;
    try {
        const BusyCursor busy;
        journal_->CheckWhole();
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
        cancelWork();
        task_->waitAll();
        journal_.reset();
        results_->show(nullptr, std::nullopt);
        athletes_->list(nullptr, {});
        profile_->setProfile({});
        ProfileTab->setAthlete(std::nullopt, {});
        rank_->setRanking({});
        deleted_.clear();
        showWritable();
    }
}

// Opens a journal and shows it. On false the journal shown before stays, as showJournal is reached
// only after a successful opening. A password known from an earlier opening of the same location
// is tried first. Each password failure asks again, with the reason in the question; an empty
// answer ends in the error box and false.
bool JournalWindow::open(const std::string& location, bool checkWhole)
{
    std::unique_ptr<journal::Journal> opened;
    journal::OpenOptions options;
    // A journal that cannot be read whole is not shown as a shorter one.
    options.checkWhole = checkWhole;
    if (const auto known = passwords_.find(location); known != passwords_.end())
        options.password = known->second;
    for (;;) {
        try {
            opened = std::make_unique<journal::Journal>(journal::Journal::Open(location, options));
            break;
        } catch (const journal::Error& e) {
            const QString reason = QString::fromUtf8(e.what());
            if (e.What() == journal::Error::Kind::Password) {
                // Missing or wrong: asked again until given or cancelled.
                const QString asked = links_.dialogs->passwordBox(
                    this, tr("Журнал на сервере"),
                    tr("%1\nПароль для %2:")
                        .arg(reason, QString::fromStdString(journal::ShownLocation(location))));
                if (!asked.isEmpty()) {
                    options.password = asked.toStdString();
                    continue;
                }
            }
            // The box is raised directly and not through fault, which would name the journal still
            // shown instead of the one that failed to open.
            links_.dialogs->errorBox(this, JournalTitle(),
                                     FaultText(journal::ShownLocation(location), reason));
            return false;
        }
    }
    // Kept only after a successful opening, so a wrong password is not remembered. One that has
    // since changed on the server fails above, is asked for anew and replaced here.
    if (!options.password.empty())
        passwords_[location] = options.password;
    showJournal(std::move(opened), location);
    return true;
}

// Replaces the journal shown. What was drawn from the old one is cleared first, and the undo list
// with it, as its entries were deleted from that journal and must not be restored into another.
// The groups and athletes are read last, when journal_ is already the new one.
void JournalWindow::showJournal(std::unique_ptr<journal::Journal> opened, std::string location)
{
    // The work of the journal shown ends with it; an import already writing
    // is waited for, as it cannot be stopped.
    cancelWork();
    task_->waitAll();
    location_ = std::move(location);
    // results_ was given a bare pointer to the old journal, so it is emptied before the assignment
    // to journal_ below destroys that journal.
    results_->show(nullptr, std::nullopt);
    profile_->setProfile({});
    ProfileTab->setAthlete(std::nullopt, {});
    rank_->setRanking({});
    RankCaption->clear();
    deleted_.clear();
    chartFresh_ = false;
    journal_ = std::move(opened);
    PathLabel->setText(PathShown(journal_->Location()));
    PathLabel->setToolTip(QString::fromStdString(journal_->Location()));
    if (!journal_->ReadOnlyReason().empty())
        fault(QString::fromStdString(journal_->ReadOnlyReason()));
    try {
        // Read before the groups and the athletes, so the mark is not newer than the lists that
        // follow.
        mark_ = journal_->ChangeMark();
    } catch (const journal::Error&) {
        mark_ = 0;  // read again at the next activation
    }
    showWritable();
    refreshGroups();
    reloadAthletes();
}

// Sets the buttons and the status line, keeping two things apart: writable is the journal's own
// state, while canWrite is about the present moment. During an import the buttons that change the
// journal are off, yet the line does not say read-only. A read-only journal without a reason gets
// the short text, one with a reason gets it added, and a writable journal leaves the line empty.
// Export only reads, so an open journal is enough for it.
void JournalWindow::showWritable()
{
    const bool open = journal_ != nullptr;
    const bool writable = open && !journal_->ReadOnly();
    // An import under way holds the changes back for a while; the journal
    // is no less writable for it.
    for (QWidget* w : {static_cast<QWidget*>(ImportButton), static_cast<QWidget*>(AddButton),
                       static_cast<QWidget*>(EditButton), static_cast<QWidget*>(DeleteButton),
                       static_cast<QWidget*>(DeleteResultButton)})
        w->setEnabled(writable && canWrite());
    ExportButton->setEnabled(open);
    QString state;
    if (!open)
        state = tr("Журнал не открыт");
    else if (!writable && journal_->ReadOnlyReason().empty())
        state = tr("Только для чтения");
    else if (!writable)
        state = tr("Только для чтения: %1").arg(QString::fromStdString(journal_->ReadOnlyReason()));
    StatusLabel->setText(state);
}

QStringList JournalWindow::groups()
{
    QStringList out;
    try {
        if (journal_)
            for (const std::string& g : journal_->Groups())
                out << QString::fromStdString(g);
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
    }
    return out;
}

// Called after each change that may add or drop a group: an athlete added, edited, deleted or
// restored, or another journal. It goes before reloadAthletes, which takes the group to filter by
// from the box filled here.
void JournalWindow::refreshGroups()
{
    // Filled now, not when first opened: the keys of a closed list and a
    // screen reader go through every group. (One short query: the journal's
    // groups are few, however many athletes are in them.)
    for (GroupBox* box : {GroupFilter, RankGroup})
        box->refill();
}

// Gives a copy, so callers may go on using it after the list is reloaded, as editAthlete and
// deleteAthlete do. The row is also checked against the model's count, and an index beyond it
// counts as no choice.
std::optional<journal::Athlete> JournalWindow::currentAthlete() const
{
    const QModelIndex at = AthleteList->currentIndex();
    if (!at.isValid() || at.row() >= athletes_->rowCount())
        return std::nullopt;
    return athletes_->athlete(at.row());
}

// False when the athlete is not in the list, being deleted or hidden by a filter; the current row
// then stays as it was. Moving to another row runs athleteChosen through the selection model's
// signal, unless the caller blocks it.
bool JournalWindow::selectAthlete(std::int64_t id)
{
    const int row = athletes_->rowOf(id);
    if (row < 0)
        return false;
    AthleteList->setCurrentIndex(athletes_->index(row, 0));
    return true;
}

// Reads the list again under the present filters and puts the choice back by id, as the athlete's
// row may have moved. The choice is taken before the list is replaced. A fault is told and the
// rest still runs, so the note and the results follow whatever is listed.
void JournalWindow::reloadAthletes()
{
    const auto chosen = currentAthlete();
    journal::AthleteFilter filter;
    filter.name = NameFilter->text().trimmed().toStdString();
    filter.group = GroupFilter->group().toStdString();
    try {
        // Keeps a reset of the list from running athleteChosen while no row is current, which
        // would empty the results only to fill them again. The block ends with the try, so
        // selectAthlete below is heard.
        const QSignalBlocker quiet(AthleteList->selectionModel());
        athletes_->list(journal_.get(), filter);
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
    }
    FitColumns(AthleteList, {"", SexShown(model::Sex::Women), "0000",
                             "Выносливость"});  // a reset forgets the widths
    // The chosen athlete stays chosen while listed. None is chosen for the
    // user: the window opens as fast on a big journal as on an empty one.
    if (chosen)
        selectAthlete(chosen->id);
    // Needed when selectAthlete found no row: with the chosen athlete no longer listed, this
    // empties the note and the results. After a successful choice it stops early, as that athlete
    // is shown already.
    athleteChosen();
}

// Brings the note and the results in line with the current row. When the same id is already shown
// under the same name, it stops before results_->show, so a mere reload of the list does not load
// the results anew. A changed name goes through.
void JournalWindow::athleteChosen()
{
    if (refusing_ && results_->athlete()) {
        // The refused text's athlete stays, as its cell does.
        const QSignalBlocker quiet(AthleteList->selectionModel());
        selectAthlete(results_->athlete()->id);
        return;
    }
    const auto a = currentAthlete();
    // Set before the early return, as a note can change while the id and the name do not.
    AthleteNote->setText(a ? QString::fromStdString(a->note) : QString());
    if (results_->athlete() && a && results_->athlete()->id == a->id &&
        results_->athlete()->name == a->name)
        return;
    results_->show(journal_.get(), a);
    resultsChanged();
}

void JournalWindow::addAthlete()
{
    if (!journal_ || !canWrite())
        return;
    AthleteDialog dialog(GroupFilter->group(), this);
    if (links_.dialogs->execModal(&dialog) != QDialog::Accepted)
        return;
    QString reason;
    auto a = dialog.athlete(reason);
    if (!a) {
        links_.dialogs->errorBox(this, JournalTitle(), reason);
        return;
    }
    try {
        const journal::Athlete added = journal_->AddAthlete(*a);
        // A name filter left in place could hide the new athlete, and selectAthlete would then
        // find no row.
        NameFilter->clear();
        refreshGroups();
        reloadAthletes();
        selectAthlete(added.id);
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
    } catch (const std::invalid_argument& e) {
        links_.dialogs->errorBox(this, JournalTitle(), QString::fromUtf8(e.what()));
    }
}

void JournalWindow::editAthlete()
{
    const auto a = currentAthlete();
    if (!journal_ || !canWrite() || !a)
        return;
    AthleteDialog dialog(*a, this);
    if (links_.dialogs->execModal(&dialog) != QDialog::Accepted)
        return;
    QString reason;
    const auto changed = dialog.athlete(reason);
    if (!changed) {
        links_.dialogs->errorBox(this, JournalTitle(), reason);
        return;
    }
    try {
        // A save that lost to another user's comes back as an outcome without an athlete, not as
        // an exception, so it has to be tested for before the dialog's values are taken as saved.
        const journal::AthleteOutcome outcome = journal_->UpdateAthlete(*changed);
        if (!outcome.athlete) {
            // Another user saved the athlete first: theirs is listed.
            conflict(QString::fromStdString(outcome.message));
            reloadAthletes();
            return;
        }
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
        return;
    } catch (const std::invalid_argument& e) {
        links_.dialogs->errorBox(this, JournalTitle(), QString::fromUtf8(e.what()));
        return;
    }
    refreshGroups();
    reloadAthletes();
    // athleteChosen stops at an unchanged id and name, so an edit of the sex alone would not reach
    // the results that way; they are shown afresh below.
    selectAthlete(a->id);
    // The shown athlete's sex and details come from the journal again.
    results_->show(journal_.get(), currentAthlete());
    resultsChanged();
}

// Deletes by id and version, so that a copy older than the journal's athlete is refused as a
// conflict and another user's changes are not deleted unseen. What the journal gives back goes
// onto deleted_, from which undoDelete restores it.
void JournalWindow::deleteAthlete()
{
    const auto a = currentAthlete();
    if (!journal_ || !canWrite() || !a)
        return;
    const QString question = tr("Удалить спортсмена «%1» со всеми его результатами? "
                                "Ctrl+Z вернёт его, пока окно журнала открыто.")
                                 .arg(QString::fromStdString(a->name));
    if (!links_.dialogs->confirm(this, tr("Удалить спортсмена"), question))
        return;
    // Taken while the athlete is still listed. Afterwards the same row is chosen, now holding the
    // next athlete, or the last row if there is none: deleting row 4 of rows 0 to 4 leaves four
    // athletes, and min(4, 3) picks row 3.
    const int row = AthleteList->currentIndex().row();
    try {
        deleted_.emplace_back(journal_->DeleteAthlete(a->id, a->version));
    } catch (const journal::Error& e) {
        if (e.What() == journal::Error::Kind::Conflict) {
            // Another user saved the athlete first: theirs is listed, and stays.
            conflict(QString::fromUtf8(e.what()));
            reloadAthletes();
            selectAthlete(a->id);
            return;
        }
        fault(QString::fromUtf8(e.what()));
        return;
    }
    refreshGroups();
    reloadAthletes();
    if (athletes_->rowCount() > 0)
        AthleteList->setCurrentIndex(athletes_->index(std::min(row, athletes_->rowCount() - 1), 0));
}

// Takes back deletions from the last to the first. The order matters: when a result was deleted
// and then its athlete, the athlete has to be back before the result can be. leaveResults comes
// last in the test, so it is not called when there is nothing to restore. After a fault the entry
// stays on deleted_ and can be tried again.
void JournalWindow::undoDelete()
{
    if (!journal_ || !canWrite() || deleted_.empty() || !leaveResults())
        return;
    // An entry is one of two kinds, and the else branch below takes whatever is not an athlete for
    // a result; a third kind in the variant would need a branch of its own.
    const auto& last = deleted_.back();
    const auto* athlete = std::get_if<journal::DeletedAthlete>(&last);
    const auto* result = std::get_if<journal::Result>(&last);
    try {
        if (athlete)
            journal_->Restore(*athlete);
        else
            journal_->RestoreResult(*result);
    } catch (const journal::Error& e) {
        fault(QString::fromUtf8(e.what()));
        return;
    }
    // Copied out before pop_back, as athlete and result point into the entry it destroys. A
    // resultId of 0 stands for an athlete restored, with no single result to look for.
    const std::int64_t id = athlete ? athlete->athlete.id : result->athlete;
    const std::int64_t resultId = result ? result->id : 0;
    deleted_.pop_back();
    refreshGroups();
    reloadAthletes();
    if (!selectAthlete(id)) {  // the filter hides it: show everyone
        // With both filters silent, clearing them starts no reload of its own, and the list is
        // read once, below.
        const QSignalBlocker quietName(NameFilter);
        const QSignalBlocker quietGroup(GroupFilter);
        NameFilter->clear();
        GroupFilter->setCurrentIndex(0);
        reloadAthletes();
        selectAthlete(id);
    }
    if (resultId == 0)
        return;
    // A result back among its athlete's, which may be shown already.
    results_->reload();
    resultsChanged();
    // The search goes by the rows of results_, while the table may be sorted: row 3 here can be
    // row 0 in the view, hence the mapping.
    for (int row = 0; row < results_->resultCount(); ++row) {
        if (results_->result(row).id == resultId) {
            Results->setCurrentIndex(sorted_->mapFromSource(results_->index(row, 0)));
            break;
        }
    }
}

}  // namespace strivola::app
