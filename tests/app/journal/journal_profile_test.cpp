// The journal window's profile: the season's best of each event in a column
// per season, the trend of each event's level over the seasons, and the
// profile of one athlete saved as CSV and printed. Its tab and buttons are
// pressed with the mouse, through the X server when there is one.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/athlete_model.h"
#include "app/journal/journal_window.h"
#include "app/journal/profile_model.h"
#include "app/journal/profile_page.h"
#include "app/journal/season_model.h"
#include "app/journal/support_journal_files.h"
#include "forecast/dated_chart_view.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/print_into_pdf.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::JournalWindow;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::sheet::Grid;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::UserInput;

namespace {

// Drives a real journal window over a small SQLite journal and checks what its profile tab shows,
// saves and prints. Before each test, init() writes two athletes and their results into a fresh
// temporary directory, then opens the window with scripted dialogs and files in place of real
// ones. A test picks an athlete in the list, which fills the profile, and then reads the season
// model or presses a button and reads the file produced. The order matters: the journal is seeded
// before the window opens, and an athlete is chosen before a button is pressed.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class JournalProfileTest : public QObject {
    Q_OBJECT

    UserInput input;
    // Declared before the window so that it is destroyed after it: the window is handed raw
    // pointers to dialogs and files, and its journal lies in this directory.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedJournalFiles> files;
    std::unique_ptr<JournalWindow> w;
    QString path;

    // Иванов over three seasons, the 100 m in each and the long jump in two
    // of them; Петрова in one.
    void seed()
    {
        Journal j = Journal::Open(path.toStdString());
        const auto ivanov = j.AddAthlete({0, "Иванов", Sex::Men, 2001, "Спринт", ""});
        const auto petrova = j.AddAthlete({0, "Петрова", Sex::Women, {}, "", ""});
        // Year, month, day, event number and mark. The better 100 m of 2022 comes second in date,
        // so taking a season's first result would fail the test; 2023 has no long jump, which
        // gives an empty cell.
        const std::vector<std::tuple<int, int, int, int, const char*>> rows = {
            {2022, 5, 1, 1, "11,20"}, {2022, 8, 1, 1, "11,00"}, {2023, 6, 1, 1, "11,30"},
            {2024, 7, 1, 1, "10,80"}, {2022, 7, 1, 13, "6,50"}, {2024, 7, 2, 13, "7,00"},
        };
        for (const auto& [y, m, d, event, text] : rows)
            QVERIFY(j.AddResult(ivanov.id, {{y, m, d}, {Grid::Men, event, 0}, text, ""}).result);
        QVERIFY(j.AddResult(petrova.id, {{2021, 5, 3}, {Grid::Women, 1, 0}, "12,50", ""}).result);
    }

    void open()
    {
        strivola::app::JournalWindowLinks links;
        links.dialogs = dialogs.get();
        links.files = files.get();
        links.location = path.toStdString();
        w = std::make_unique<JournalWindow>(links);
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }

    void choose(int row)
    {
        QTableView* list = w->AthleteList;
        // visualRect() answers in viewport coordinates, so the click goes to the viewport and not
        // to the list itself.
        input.click(list->viewport(), list->visualRect(w->athletes()->index(row, 0)).center());
        QVERIFY(w->currentAthlete());
    }

    void showProfile()
    {
        QTabBar* bar = w->Tabs->tabBar();
        // The tab is looked up by its page, so reordering the tabs doesn't break the test.
        input.click(bar, bar->tabRect(w->Tabs->indexOf(w->ProfileTab)).center());
        QCOMPARE(w->Tabs->currentWidget(), static_cast<QWidget*>(w->ProfileTab));
    }

    void press(QPushButton* button)
    {
        // A disabled button would ignore the click, and the test would fail only later, on a
        // missing file or dialog.
        QVERIFY(button->isVisible() && button->isEnabled());
        input.click(button, button->rect().center());
    }

private slots:
    // Keeps the standard settings and data locations apart from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The directory comes first because the journal's and the PDF's paths are made from it;
    // dialogs and files must exist before open() passes on their pointers.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath("journal.sqlite");
        dialogs = std::make_unique<ScriptedDialogs>();
        strivola::testing::PrintPreviewsIntoPdf(*dialogs, dir->filePath("profile.pdf"));
        files = std::make_unique<ScriptedJournalFiles>();
        seed();
        open();
    }
    // The window goes before the next init() replaces the dialogs, files and directory it works
    // with.
    void cleanup() { w.reset(); }

    void showsEachSeasonsBestAndTheTrend()
    {
        choose(0);
        showProfile();
        strivola::app::SeasonModel* seasons = w->ProfileTab->seasons();
        // The event's name and the three seasons, 2022 to 2024.
        QCOMPARE(seasons->columnCount(), 4);
        QStringList heads;
        for (int c = 0; c < seasons->columnCount(); ++c)
            heads << seasons->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(heads, (QStringList{"Вид", "2022", "2023", "2024"}));
        // Rows as the profile's, the long jump's best level above the 100 m's.
        QCOMPARE(seasons->rowCount(), w->profile()->rowCount());
        for (int r = 0; r < seasons->rowCount(); ++r)
            QCOMPARE(seasons->index(r, 0).data().toString(), w->profile()->index(r, 0).data());
        // The row is found by name, so the checks below hold in either order; with two rows, 1 -
        // sprint is the long jump.
        const int sprint = seasons->index(0, 0).data().toString() == "100 м" ? 0 : 1;
        const auto cell = [&](int row, int column) {
            return seasons->index(row, column).data().toString();
        };
        // The season's best by level: 11,00 of the two in 2022, not the first.
        QVERIFY2(cell(sprint, 1).startsWith("11,00 ("), qPrintable(cell(sprint, 1)));
        QVERIFY(cell(sprint, 2).startsWith("11,30 ("));
        QVERIFY(cell(sprint, 3).startsWith("10,80 ("));
        QCOMPARE(cell(1 - sprint, 2), QString());  // no long jump in 2023
        // Its tooltip, also read by a screen reader, says how the level went.
        const QString slower = seasons->index(sprint, 2).data(Qt::ToolTipRole).toString();
        QVERIFY2(slower.startsWith("01.06.2023: 11,30, уровень ") && slower.contains("; к 2022: −"),
                 qPrintable(slower));
        QCOMPARE(seasons->index(sprint, 2).data(Qt::AccessibleTextRole).toString(), slower);
        // 2023 has no jump, so 2024 is compared with 2022, the last season that has one: 7,00
        // after 6,50 is a gain.
        QVERIFY(
            seasons->index(1 - sprint, 3).data(Qt::ToolTipRole).toString().contains("; к 2022: +"));
        // The first season has nothing earlier to be compared with.
        QVERIFY(!seasons->index(sprint, 1).data(Qt::ToolTipRole).toString().contains("; к "));

        // A line per event through its seasons' levels.
        QVERIFY(w->ProfileTab->trend());
        QVERIFY(w->ProfileTab->trend()->widget()->isVisible());
        const auto trend = seasons->trend();
        QCOMPARE(trend.size(), 2u);
        QCOMPARE(trend[std::size_t(sprint)].name, QString("100 м"));
        // One point per season, not per result: the four 100 m results give three points.
        QCOMPARE(trend[std::size_t(sprint)].points.size(), 3u);
        QCOMPARE(trend[std::size_t(1 - sprint)].points.size(), 2u);
        const auto& p = trend[std::size_t(sprint)].points;
        // The values are levels, where higher is better, not times: 10,80 stands above 11,00, and
        // that above 11,30.
        QVERIFY(p[0].value > p[1].value && p[2].value > p[0].value);
        QVERIFY(p[0].day < p[1].day && p[1].day < p[2].day);
        QVERIFY2(p[1].hover.startsWith("2023 · 100 м · 11,30 ("), qPrintable(p[1].hover));

        // Another athlete: their seasons only.
        choose(1);
        // The same model is refilled for the new athlete, so the pointer taken above still serves.
        QCOMPARE(seasons->columnCount(), 2);
        QCOMPARE(seasons->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QString("2021"));
        QCOMPARE(seasons->trend().size(), 1u);
    }

    void savesAndPrintsOneAthletesProfile()
    {
        // No athlete is chosen yet, so there is no profile to save or print.
        QVERIFY(!w->ProfileTab->SaveButton->isEnabled());
        QVERIFY(!w->ProfileTab->PrintButton->isEnabled());
        choose(0);
        showProfile();
        const QString csv = dir->filePath("ivanov.csv");
        // Set before the press, since the save dialog is answered from it during the click.
        dialogs->saveAnswer = csv;
        press(w->ProfileTab->SaveButton);
        QCOMPARE(dialogs->errors.size(), 0u);
        QCOMPARE(dialogs->saves.size(), 1u);
        QCOMPARE(dialogs->saves[0].suggested, QString("Профиль Иванов.csv"));
        // Lines end in CRLF, so the split leaves an empty piece after the last one.
        const QStringList lines = QString::fromUtf8(ReadBytes(csv)).split("\r\n");
        QCOMPARE(lines.size(), 4);  // the heads, two events, the last line end
        QCOMPARE(lines[0], QString("Вид,Лучший результат,Дата,Уровень,От лучшего уровня,2022,"
                                   "2023,2024"));
        const QString sprint = lines[1].startsWith("100 м") ? lines[1] : lines[2];
        // A mark holds a decimal comma, so its field is quoted; the best of all seasons is the
        // 10,80 of 2024.
        QVERIFY2(sprint.startsWith("100 м,\"10,80\",01.07.2024,"), qPrintable(sprint));
        QVERIFY2(sprint.contains(",\"11,00 (") && sprint.contains(",\"11,30 (") &&
                     sprint.endsWith(")\""),
                 qPrintable(sprint));
        const QString jump = lines[1].startsWith("100 м") ? lines[2] : lines[1];
        // The 2022 field closes, 2023 is empty between two commas, and the 2024 field opens.
        QVERIFY2(jump.contains(")\",,\"7,00 ("), qPrintable(jump));  // none in 2023
        QCOMPARE(lines[3], QString());

        press(w->ProfileTab->PrintButton);
        QCOMPARE(dialogs->errors.size(), 0u);
        QCOMPARE(dialogs->previews, 1);
        QVERIFY(dialogs->previewKept);
        // The preview was rendered into this file by the hook set in init(); a PDF begins with
        // this signature.
        QVERIFY(ReadBytes(dir->filePath("profile.pdf")).startsWith("%PDF"));
        QCOMPARE(w->ProfileTab->title(), QString("Профиль: Иванов"));
    }
};

STRIVOLA_TEST_MAIN(JournalProfileTest)
#include "journal_profile_test.moc"
