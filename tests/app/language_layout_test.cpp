/*
 * Opens each window of the application in Russian and in English and fails when a text is too wide
 * for the control that holds it. One helper walks a window's widgets and returns a line for each
 * overflow, and a second walks them for Cyrillic letters, which the journal test wants absent in
 * English. Most tests run once per language: a shared data function gives the rows, open() builds
 * translation, scripted dialogs and main window in that order, and close() undoes them in reverse.
 * Other tests cover the language choice being stored, the guide's language, and the overflow
 * helper itself.
 */
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "app/help/about_prg.h"
#include "app/help/help_window.h"
#include "app/journal/support_journal_files.h"
#include "app/main/main_window.h"
#include "app/main/settings_store.h"
#include "app/table/table_window.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "lang/translation.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/owner_grid.h"

using strivola::lang::Language;
using strivola::lang::Translation;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;

// Lets a Language travel in a QVariant, which QTest's data columns and QFETCH rely on. The macro
// has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(Language)

namespace {

// The room a text of each kind of control needs beside the text itself, as
// the style draws them: the frame and margins of a cell, a combo box's arrow.
constexpr int kCellMargin = 6;  // the grids draw a cell's text 6 pixels in
// Added to an item's text width before it is compared with the whole combo box: in a box 100 wide,
// a text of 76 still fits and one of 77 is reported.
constexpr int kComboArrow = 24;
constexpr int kGroupTitleMargin = 12;
constexpr int kIconSpacing = 4;
// A pixel of ink on either side may fall outside without a glyph losing its
// shape ("--" centred in its 8 pixels).
constexpr int kBearings = 2;

// Where a text's ink ends, drawn from the left of its room: a control shows
// the text whole when it is at least as wide.
int Ink(const QFontMetrics& fm, const QString& text)
{
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge after
    // it. Ink whose right() is 59 ends at 60 and, less the bearings, needs a room of 58.
    return fm.tightBoundingRect(text).right() + 1 - kBearings;
}

// Takes the text by value, because remove() edits it in place. The ampersand marks the shortcut
// letter and takes no width on screen, so leaving it in would overstate the need.
QString Plain(QString text)
{
    return text.remove('&');
}

// Every text of a window that does not fit the control it stands in, as
// "control: text (needed > width)". The windows have fixed geometry, so a
// longer text is cut off or runs over its neighbours.
QStringList Overflows(QWidget* window)
{
    // Collects instead of stopping at the first fault, so one run lists everything that has to be
    // shortened. An empty list means that the window passes.
    QStringList faults;
    // An exact fit passes: only a need greater than the room is a fault. The window's class leads
    // the line, since callers join the lists of several windows.
    auto check = [&](const QWidget* w, const QString& text, int needed, int room) {
        if (needed > room)
            faults << QString("%1 %2: «%3» (%4 > %5)")
                          .arg(window->metaObject()->className(), w->metaObject()->className(),
                               text)
                          .arg(needed)
                          .arg(room);
    };
    // findChildren() goes down through all levels but leaves out the window itself, hence the
    // prepend.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // isVisibleTo() leaves out what is hidden inside the window, such as the pages of a tab
        // widget that are not current. A caller must therefore switch to each page and call again
        // to have it measured.
        if (!w->isVisibleTo(window) || w->width() <= 0)
            continue;
        // Taken from each widget, since a control may have a font of its own.
        const QFontMetrics fm = w->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A wrapping label can go on to another line, so its width alone says nothing, and a
            // label with a picture has no text to measure.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const QString text = Plain(label->text());
            check(label, text, Ink(fm, text), label->contentsRect().width());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty())
                continue;
            // The room the style gives the text inside the control.
            const QString text = Plain(button->text());
            // initFrom() fills in only what every widget has, such as state, rectangle and font
            // metrics. Text and icon are set by hand because the style may use them to place the
            // contents.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            // The default for every button that is neither a radio button nor a check box.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QRadioButton*>(button))
                contents = QStyle::SE_RadioButtonContents;
            else if (qobject_cast<QCheckBox*>(button))
                contents = QStyle::SE_CheckBoxContents;
            // For a check box 120 wide whose contents start at 20, the room is 120 - 20 = 100,
            // whatever width the style reports. For a push button it is the width of the contents
            // rectangle.
            const QRect inside = button->style()->subElementRect(contents, &option, button);
            // A radio button or check box draws its text up to its own right edge.
            int room = contents == QStyle::SE_PushButtonContents ? inside.width()
                                                                 : button->width() - inside.left();
            // Icon and text share the contents of a push button: 80 pixels with an icon 16 wide
            // leave 80 - 16 - 4 = 60 for the text.
            if (contents == QStyle::SE_PushButtonContents && !button->icon().isNull())
                room -= button->iconSize().width() + kIconSpacing;
            check(button, text, Ink(fm, text), room);
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            check(box, box->title(), fm.horizontalAdvance(box->title()) + kGroupTitleMargin,
                  box->width());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Every item is measured, not only the current one, since any of them may be picked
            // later.
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i),
                      fm.horizontalAdvance(combo->itemText(i)) + kComboArrow, combo->width());
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, tabs->tabText(i), fm.horizontalAdvance(Plain(tabs->tabText(i))),
                      tabs->tabRect(i).width());
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // The actions stand in a row from left to right, so the right edge of the last one
            // tells whether the whole row fits.
            const QList<QAction*> actions = bar->actions();
            if (!actions.isEmpty())
                check(bar, Plain(actions.last()->text()),
                      bar->actionGeometry(actions.last()).right(), bar->width());
        } else if (auto* header = qobject_cast<QHeaderView*>(w);
                   header && header->orientation() == Qt::Horizontal && header->model() &&
                   !qobject_cast<strivola::widgets::OwnerGrid*>(header->parentWidget())) {
            // A table's heads, each in its column with the style's margins
            // and, where the table is sorted by it, the sort mark.
            const int margin =
                header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // Counted only for the section that carries the sort mark. With a text of 50, a margin
            // of 4 and a mark of 12, a plain head needs 50 + 8 = 58 and the sorted one 58 + 12 + 4
            // = 74.
            const int mark =
                header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
            for (int s = 0; s < header->count(); ++s) {
                // A hidden or zero-width section shows no text, so it would only give false
                // faults.
                if (header->isSectionHidden(s) || header->sectionSize(s) <= 0)
                    continue;
                const QString text = header->model()->headerData(s, Qt::Horizontal).toString();
                int needed = fm.horizontalAdvance(text) + 2 * margin;
                if (header->isSortIndicatorShown() && header->sortIndicatorSection() == s)
                    needed += mark + margin;
                check(header, text, needed, header->sectionSize(s));
            }
        } else if (auto* grid = qobject_cast<strivola::widgets::OwnerGrid*>(w)) {
            // The first rows of every column, its header included.
            const QStringList lines = grid->toText().split('\n').mid(0, 40);
            // Each line holds a row's cells parted by tabs, so the position after the split is the
            // column number. An OwnerGrid's own headers are passed over in the branch above
            // because their texts are measured here.
            for (int row = 0; row < lines.size(); ++row) {
                const QStringList cells = lines[row].split('\t');
                for (int col = 0; col < cells.size(); ++col) {
                    // A fixed column is the grid's vertical header.
                    const int room = col < grid->fixedCols() ? grid->verticalHeader()->width()
                                                             : grid->cellRect(col, 0).width();
                    // A column without width shows nothing and an empty cell cannot overflow, so
                    // neither is checked.
                    if (room > 0 && !cells[col].isEmpty())
                        check(grid, QString("row %1: %2").arg(row).arg(cells[col]),
                              fm.horizontalAdvance(cells[col]) + kCellMargin, room);
                }
            }
        }
    }
    // Faults come in the order of the widget walk, and within a widget by item, section or row.
    return faults;
}

// Every text a user meets in a window (what its controls say, their
// placeholders, tooltips and names for a screen reader, its tables' heads and
// first rows) that holds a Russian letter, as "control: text".
QStringList RussianTexts(QWidget* window)
{
    // Matches the whole basic Cyrillic block, U+0400 to U+04FF, so one such letter in a mixed text
    // is enough. Static, so the pattern is built once for all calls.
    static const QRegularExpression cyrillic("[\\x{0400}-\\x{04FF}]");
    QStringList found;
    // The object name goes into the line because many controls share a class, and the name tells
    // which one to look for.
    auto look = [&](const QObject* w, const QString& text) {
        if (text.contains(cyrillic))
            found
                << QString("%1 %2: «%3»").arg(w->metaObject()->className(), w->objectName(), text);
    };
    // Unlike the overflow check, this walk does not ask whether a widget is visible, so controls
    // on pages not shown are searched as well.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // These three are read from every widget whatever its class. An unset one is empty and
        // never matches.
        look(w, w->windowTitle());
        look(w, w->toolTip());
        look(w, w->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(w))
            look(w, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            look(w, button->text());
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            look(w, edit->placeholderText());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                look(w, combo->itemText(i));
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                look(w, tabs->tabText(i));
        else if (auto* table = qobject_cast<QTableView*>(w); table && table->model())
            for (int c = 0; c < table->model()->columnCount(); ++c) {
                // The head is read even when the table has no rows.
                look(w, table->model()->headerData(c, Qt::Horizontal).toString());
                // At most 20 rows are read per column, which bounds the work on a long table. A
                // Russian text further down would go unnoticed.
                for (int r = 0; r < std::min(table->model()->rowCount(), 20); ++r)
                    look(w, table->model()->index(r, c).data().toString());
            }
    }
    // Actions are not widgets, so the walk above misses them and the menu texts need a search of
    // their own.
    for (const QAction* action : window->findChildren<QAction*>())
        look(action, action->text());
    return found;
}

}  // namespace

// Every window in each language: no text is cut off or overflows the
// control of fixed size it stands in.
class LanguageLayoutTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order open() fills them. Members are destroyed in reverse, so even without
    // close() the window goes first and the translation last.
    std::unique_ptr<Translation> translation;
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<strivola::app::TForm1> w;

    // The optional hook changes the settings after the defaults are set and before the window is
    // constructed from them. An empty function counts as false and is skipped.
    void open(Language language,
              const std::function<void(strivola::app::MainWindowSettings&)>& more = {})
    {
        // Loaded and installed ahead of the window, so that texts the window sets while it is
        // being built are already in this language.
        translation = std::make_unique<Translation>(language);
        QVERIFY(translation->loaded());
        translation->installInto(*qApp);
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        if (more)
            more(settings);
        w = std::make_unique<strivola::app::TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }

    void close()
    {
        // The window goes first because it was given a raw pointer to the scripted dialogs. The
        // translation was there before everything else and leaves last.
        w.reset();
        dialogs.reset();
        watchdog.reset();
        translation.reset();
    }

    static void expectFits(QWidget* window)
    {
        // All faults are joined into the one failure message, a line each.
        const QStringList faults = Overflows(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Called from the _data slots, which QTest pairs by name with the test they serve. The column
    // name must equal the variable named in QFETCH.
    static void languages()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Russian") << Language::Russian;
        QTest::newRow("English") << Language::English;
    }

private slots:
    void mainWindowFits_data() { languages(); }
    void mainWindowFits()
    {
        QFETCH(Language, language);
        open(language);
        expectFits(w.get());
        close();
    }

    void forecastWindowsFit_data() { languages(); }
    void forecastWindowsFit()
    {
        QFETCH(Language, language);
        open(language);
        w->PrognFrm->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->PrognFrm));
        expectFits(w->PrognFrm);
        // The controls of the second page are hidden until it is current, so the same window is
        // measured twice.
        w->PrognFrm->PageControl1->setCurrentIndex(1);
        expectFits(w->PrognFrm);
        w->PrognFrm->hide();
        w->YearFrm->show();
        QVERIFY(QTest::qWaitForWindowExposed(w->YearFrm));
        expectFits(w->YearFrm);
        w->YearFrm->hide();
        close();
    }

    void tableWindowFits_data() { languages(); }
    void tableWindowFits()
    {
        QFETCH(Language, language);
        open(language);
        w->MnTable->trigger();
        // The pointer is tested before it is followed, since each retry evaluates the whole
        // condition again.
        QTRY_VERIFY(w->TableFrm && w->TableFrm->isVisible());
        expectFits(w->TableFrm);
        close();
    }

    void aboutBoxFits_data() { languages(); }
    void aboutBoxFits()
    {
        QFETCH(Language, language);
        open(language);
        {
            // The box lives on the stack with the main window as its parent. The inner block
            // destroys it before close() deletes that parent, which would otherwise delete a child
            // that was never on the heap.
            strivola::app::TAboutPrgFrm about(w.get(), language);
            about.show();
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            expectFits(&about);
            QCOMPARE(about.CbLanguage->currentText(),
                     QString(language == Language::English ? "English" : "Русский"));
        }
        close();
    }

    // The journal window on a small journal, each of its pages, and the
    // dialogs it opens: the new athlete, the server and the import's refused
    // rows. In English, no Russian is left in them.
    void journalWindowFits_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("profile");
        QTest::newRow("Russian") << Language::Russian << "Журнал спортсменов"
                                 << "Импорт…"
                                 << "Профиль";
        QTest::newRow("English") << Language::English << "Athletes' journal"
                                 << "Import…"
                                 << "Profile";
    }
    void journalWindowFits()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, import);
        QFETCH(QString, profile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The good file names two athletes in its four rows, which is the row count awaited in the
        // list later. The bad file holds a date with month 13 and a man in w1, the event the good
        // file gives to a woman.
        const QString good = dir.filePath("group.csv");
        const QString bad = dir.filePath("bad.csv");
        for (const auto& [path, text] :
             {std::pair{good,
                        "athlete,sex,birth_year,group,date,event,result\n"
                        "Anna Smirnova,women,2004,Sprint,2025-05-17,w1,\"11,92\"\n"
                        "Anna Smirnova,women,2004,Sprint,2025-06-07,w12,\"6,21\"\n"
                        "Oleg Sokolov,men,1998,Endurance,2025-06-14,m12,\"8.40,10\"\n"
                        "Oleg Sokolov,men,1998,Endurance,2025-09-21,2500,\"7.05,00\"\n"},
              std::pair{bad,
                        "athlete,sex,date,event,result\n"
                        "Ivan Petrov,men,2025-13-01,m1,\"10,64\"\n"
                        "Ivan Petrov,men,2025-05-01,w1,\"10,64\"\n"}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        ScriptedJournalFiles files;
        // Answers are taken from the front, one per file dialog: the first click on import gets
        // the good file and the second the bad one.
        files.answers = {good, bad};
        // Runs inside open() before the window exists, so capturing the locals by reference is
        // enough.
        open(language, [&](strivola::app::MainWindowSettings& settings) {
            settings.journalLocation = dir.filePath("journal.sqlite").toStdString();
            settings.journalFiles = &files;
        });
        w->MnJournal->trigger();
        QWidget* journal = w->JournalFrm;
        // If no window came up, the text of the first recorded error, if there is one, becomes the
        // failure message.
        QVERIFY2(journal, dialogs->errors.empty() ? "" : qPrintable(dialogs->errors[0].second));
        QVERIFY(QTest::qWaitForWindowExposed(journal));
        QCOMPARE(journal->windowTitle(), title);
        // The window is held as a plain QWidget, so its parts are found by object name. Renaming
        // one of them in the window breaks these lookups.
        auto* importButton = journal->findChild<QPushButton*>("ImportButton");
        QVERIFY(importButton);
        QCOMPARE(importButton->text(), import);
        importButton->click();
        auto* athletes = journal->findChild<QTableView*>("AthleteList");
        QVERIFY(athletes);
        QTRY_COMPARE(athletes->model()->rowCount(), 2);  // the import ends off the window's thread
        // Makes an athlete current before the pages are visited, so that pages depending on the
        // selection have something to show.
        athletes->setCurrentIndex(athletes->model()->index(0, 0));
        auto* tabs = journal->findChild<QTabWidget*>("Tabs");
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(1), profile);
        // Both lists grow over all pages and dialogs and are checked once at the end, so a single
        // run reports everything.
        QStringList faults;
        QStringList russian;
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            // Lets the event loop run, so that pending layout work for the new page is done before
            // widths are read.
            QTest::qWait(20);
            faults << Overflows(journal);
            russian << RussianTexts(journal);
        }
        auto* rank = journal->findChild<QPushButton*>("RankButton");
        rank->click();
        russian << RussianTexts(journal);  // the line of its progress
        QTRY_VERIFY(rank->isEnabled());    // the ranking shown
        russian << RussianTexts(journal);
        // The dialogs, shown as the window opens them, then cancelled.
        QStringList opened;
        // Called for each dialog in place of a user. Returning 0, the value of QDialog::Rejected,
        // cancels it. A dialog that never gets exposed is not added to the opened list, so the
        // comparison below fails.
        dialogs->onModal = [&](QWidget* dialog) {
            dialog->show();
            if (!QTest::qWaitForWindowExposed(dialog))
                return 0;
            opened << dialog->metaObject()->className();
            faults << Overflows(dialog);
            russian << RussianTexts(dialog);
            return 0;
        };
        journal->findChild<QPushButton*>("AddButton")->click();
        journal->findChild<QPushButton*>("ServerButton")->click();
        importButton->click();  // the rows refused
        // Checks the order as well as the set. It has to retry, because the third dialog comes
        // only after an import that runs off the window's thread.
        QTRY_COMPARE(opened,
                     QStringList({"strivola::app::AthleteDialog", "strivola::app::ServerDialog",
                                  "strivola::app::ImportProblemsDialog"}));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // The text search covers hidden pages too, so the same text is collected again on each
        // pass.
        russian.removeDuplicates();
        // In the Russian run Cyrillic texts are expected, so what was collected is ignored there.
        if (language == Language::English)
            QVERIFY2(russian.isEmpty(), qPrintable(russian.join('\n')));
        close();
    }

    // The About box's choice is kept for the next start, and says so.
    void aboutBoxKeepsTheChoice()
    {
        // Builds its own objects and installs no translation, so the box is expected to name
        // Russian as the current language. The window is declared last and therefore goes before
        // the store and dialogs it points to.
        QTemporaryDir dir;
        strivola::app::SettingsStore store(dir.filePath("strivola.ini"));
        ScriptedDialogs scripted;
        ModalWatchdog guard;
        strivola::app::MainWindowSettings settings{&scripted, ","};
        settings.store = &store;
        strivola::app::TForm1 window(settings);
        QVERIFY(strivola::testing::ShowActive(&window));
        bool seen = false;
        // Only the path that really picks English returns 1, the accepting answer. Any mismatch
        // returns 0 before the pick, and the checks on the store then fail.
        scripted.onModal = [&](QWidget* dialog) {
            auto* box = qobject_cast<strivola::app::TAboutPrgFrm*>(dialog);
            if (!box)
                return 0;
            seen = true;
            box->show();
            if (box->CbLanguage->currentText() != "Русский" ||
                !box->LbLanguage->text().contains("после перезапуска"))
                return 0;
            // setCurrentIndex() alone does not emit activated(), which QComboBox keeps for a
            // choice by the user, so the signal is sent by hand.
            box->CbLanguage->setCurrentIndex(1);
            emit box->CbLanguage->activated(1);  // as a pick from its list does
            return 1;
        };
        window.MnAboutPrg->trigger();
        // Without this check, a box that never opened would show up only as a missing language in
        // the store.
        QVERIFY(seen);
        QCOMPARE(store.language(), std::optional(Language::English));
        // A second store on the same path has to give the same answer, so the choice cannot live
        // merely in a member of the first.
        QCOMPARE(strivola::app::SettingsStore(dir.filePath("strivola.ini")).language(),
                 std::optional(Language::English));
    }

    // F1 opens the guide of the language: the English one under its English title.
    void helpGuideFollowsTheLanguage_data() { languages(); }
    void helpGuideFollowsTheLanguage()
    {
        QFETCH(Language, language);
        const QTemporaryDir empty;  // no instructions file of old where the test runs
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(empty.path()));
        open(language);
        w->MnHelp->trigger();
        // Put back before the first check on the help window: a failing check returns from the
        // method, and later tests would be left in a directory that is removed together with the
        // temporary one.
        QDir::setCurrent(before);
        auto* help = w->findChild<strivola::app::HelpWindow*>();
        QVERIFY(help);
        const bool english = language == Language::English;
        QCOMPARE(help->windowTitle(), QString(english ? "Strivola guide" : "Руководство Strivola"));
        const QString text = help->browser()->toPlainText();
        QVERIFY2(text.startsWith(english ? "Strivola: user guide"
                                         : "Strivola: руководство пользователя"),
                 qPrintable(text.left(80)));
        close();
    }

    // The checker itself: a text longer than its control is found.
    void anOverflowIsFound()
    {
        QWidget window;
        window.resize(600, 100);
        auto* label = new QLabel("Равноценные результаты во всех видах", &window);
        // 60 pixels are far too few for this sentence. Exactly one fault is expected, since the
        // bare window matches none of the kinds that are measured.
        label->setGeometry(0, 0, 60, 16);
        window.show();
        QCOMPARE(Overflows(&window).size(), 1);
        // The same label in nearly the full 600 pixels must give no fault, which shows that the
        // helper does not report everything.
        label->setGeometry(0, 0, 599, 16);
        QVERIFY(Overflows(&window).isEmpty());
    }
};

STRIVOLA_TEST_MAIN(LanguageLayoutTest)
#include "language_layout_test.moc"
