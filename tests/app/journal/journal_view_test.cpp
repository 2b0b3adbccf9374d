// What the journal window shows a screen reader and the eye: group lists
// filled before they are opened, lists named by what they choose, labels
// read by their text, the chart's colours and whole names, what a ranking
// covers, where the profile's bars start.
#include <QAccessible>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/athlete_model.h"
#include "app/journal/group_box.h"
#include "app/journal/journal_window.h"
#include "app/journal/journal_window_harness.h"
#include "app/journal/profile_model.h"
#include "app/journal/rank_model.h"
#include "app/journal/support_journal_files.h"
#include "forecast/dated_chart.h"
#include "support/atspi.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::JournalWindow;
using strivola::app::ProfileModel;
using strivola::journal::Journal;
using strivola::model::Sex;
using strivola::sheet::Grid;
using strivola::testing::ScriptedDialogs;
using strivola::testing::ScriptedJournalFiles;
using strivola::testing::UserInput;

namespace {

QString AccessibleText(QObject* o, QAccessible::Text t)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(t) : QString("(none)");
}

}  // namespace

class JournalViewTest : public QObject, strivola::testing::JournalWindowHarness {
    Q_OBJECT

    // Three athletes in two groups, the men's with results on two dates.
    void seed()
    {
        Journal j = Journal::Open(path.toStdString());
        const auto a = j.AddAthlete({0, "Иванов", Sex::Men, 1990, "Спринт", ""});
        const auto b = j.AddAthlete({0, "Петров", Sex::Men, {}, "Выносливость", ""});
        const auto c = j.AddAthlete({0, "Сидорова", Sex::Women, {}, "Спринт", ""});
        QVERIFY(j.AddResult(a.id, {{2024, 5, 1}, {Grid::Men, 1, 0}, "10,50", ""}).result);
        QVERIFY(j.AddResult(a.id, {{2023, 7, 1}, {Grid::Men, 13, 0}, "7,20", ""}).result);
        QVERIFY(j.AddResult(b.id, {{2024, 5, 2}, {Grid::Dist, 0, 1500}, "4.00,00", ""}).result);
        QVERIFY(j.AddResult(c.id, {{2024, 5, 3}, {Grid::Women, 1, 0}, "11,50", ""}).result);
    }

    void rank()
    {
        press(w->RankButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->working(), 30000);
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        path = dir->filePath("journal.sqlite");
        dialogs = std::make_unique<ScriptedDialogs>();
        files = std::make_unique<ScriptedJournalFiles>();
    }
    void cleanup()
    {
        w.reset();
        files.reset();
        dialogs.reset();
        dir.reset();
    }

    // Down and End on a closed group list go through the journal's groups,
    // which a screen reader sees too, before the list was ever opened.
    void theGroupListsHoldEveryGroupBeforeTheyOpen()
    {
        seed();
        open();
        for (QComboBox* box :
             {static_cast<QComboBox*>(w->GroupFilter), static_cast<QComboBox*>(w->RankGroup)}) {
            QCOMPARE(box->count(), 3);
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box)->child(0);
            QVERIFY(list && list->tableInterface());
            QCOMPARE(list->tableInterface()->rowCount(), 3);
        }
        w->GroupFilter->setFocus();
        input.key("Down");
        QTRY_COMPARE(w->GroupFilter->currentText(), QString("Выносливость"));
        QTRY_COMPARE(w->athletes()->rowCount(), 1);
        input.key("End");
        QTRY_COMPARE(w->GroupFilter->currentText(), QString("Спринт"));
        QTRY_COMPARE(w->athletes()->rowCount(), 2);
    }

    // Each list is named by what it chooses, its item being its value; on
    // an X server a screen reader reads them so.
    void theListsAreNamedByWhatTheyChoose_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        QTest::newRow("the athletes' group") << "GroupFilter"
                                             << "Фильтр по группе";
        QTest::newRow("the ranking's group") << "RankGroup"
                                             << "Группа рейтинга";
        QTest::newRow("the ranking's sex") << "RankSex"
                                           << "Пол рейтинга";
    }
    void theListsAreNamedByWhatTheyChoose()
    {
        QFETCH(QString, box);
        QFETCH(QString, name);
        seed();
        open();
        auto* combo = w->findChild<QComboBox*>(box);
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        QCOMPARE(AccessibleText(combo, QAccessible::Name), name);
        QCOMPARE(AccessibleText(combo, QAccessible::Value), combo->currentText());
        if (!strivola::testing::ScreenReaderAvailable())
            return;
        const QStringList seen = strivola::testing::ScreenReader(QStringLiteral(R"(
box = find(me, "combo box", "%1")
print("found" if box is not None else "missing")
)")
                                                                     .arg(name));
        QCOMPARE(seen, QStringList{"found"});
    }

    // The status line and the chart's hover text are read by what they
    // say, as it changes; what they are is their description.
    void theStatusAndTheHoverAreReadByTheirText()
    {
        seed();
        open();
        const QString csv = dir->filePath("one.csv");
        {
            QFile f(csv);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("athlete,sex,date,event,result\r\nОрлов,men,2024-01-01,m1,\"10,9\"\r\n");
        }
        files->answers = {csv};
        press(w->ImportButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->working(), 30000);
        QVERIFY(w->StatusLabel->text().startsWith("Импортировано результатов: 1"));
        QCOMPARE(AccessibleText(w->StatusLabel, QAccessible::Name), w->StatusLabel->text());
        QCOMPARE(AccessibleText(w->StatusLabel, QAccessible::Description),
                 QString("Состояние журнала"));
    }

    void theChartsHoverIsReadByItsText()
    {
        strivola::forecast::DatedChart chart(nullptr);
        chart.resize(600, 400);
        QVERIFY(strivola::testing::ShowActive(&chart));
        chart.setSeries({{"100 м", {{0, 100.0, "одна точка"}, {30, 101.0, "другая"}}}}, "Уровень");
        const QPointF at = chart.chart()->mapToPosition(QPointF(0, 100.0), chart.curves().first());
        chart.hoverAt(chart.View->mapFromScene(chart.chart()->mapToScene(at)));
        QCOMPARE(chart.HoverLabel->text(), QString("одна точка"));
        QCOMPARE(AccessibleText(chart.HoverLabel, QAccessible::Name), QString("одна точка"));
        QCOMPARE(AccessibleText(chart.HoverLabel, QAccessible::Description),
                 QString("Точка под указателем"));
    }

    // Twelve events: every curve has a colour of its own, and the legend
    // carries every whole name.
    void everyCurveHasItsColourAndWholeName()
    {
        strivola::forecast::DatedChart chart(nullptr);
        chart.resize(500, 400);
        QVERIFY(strivola::testing::ShowActive(&chart));
        std::vector<strivola::forecast::DatedSeries> series;
        QStringList names;
        for (int i = 0; i < 12; ++i) {
            names << QStringLiteral("Бег на дистанцию %1 метров").arg(1000 + i);
            series.push_back({names.back(), {{i, 90.0 + i, ""}}});
        }
        chart.setSeries(std::move(series), "Уровень");
        QSet<QRgb> colours;
        for (QLineSeries* curve : chart.curves())
            colours << curve->color().rgb();
        QCOMPARE(colours.size(), 12);
        QVERIFY(chart.Legend->isVisible());
        const QString legend = AccessibleText(chart.Legend, QAccessible::Name);
        for (const QString& n : names) {
            QVERIFY2(legend.contains(n), qPrintable(legend));
            // Whole on the screen too: no name is cut, each takes its line's room.
            QVERIFY(chart.Legend->text().contains(QString(n).replace(' ', "&nbsp;")));
        }
        QTRY_VERIFY(chart.Legend->height() > 2 * chart.Legend->fontMetrics().height());  // wrapped
        QVERIFY(chart.Legend->width() <= chart.width());
    }

    // The ranking shown says what it covers, and its printed title with it.
    void theRankingSaysWhatItCovers_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("rows");
        QTest::newRow("everything")
            << ""
            << "" << 0 << 0 << "за всё время, все группы, мужчины и женщины" << 3;
        QTest::newRow("a period, a group, men")
            << "01.01.2024"
            << "31.12.2024" << 2 << 1 << "с 01.01.2024 по 31.12.2024, группа «Спринт», мужчины"
            << 1;
        QTest::newRow("from a date, women")
            << "01.05.2024"
            << "" << 0 << 2 << "с 01.05.2024, все группы, женщины" << 1;
        QTest::newRow("to a date")
            << ""
            << "31.12.2023" << 0 << 0 << "по 31.12.2023, все группы, мужчины и женщины" << 1;
    }
    void theRankingSaysWhatItCovers()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, group);
        QFETCH(int, sex);
        QFETCH(QString, caption);
        QFETCH(int, rows);
        seed();
        open();
        w->Tabs->setCurrentIndex(3);
        w->FromEdit->setText(from);
        w->ToEdit->setText(to);
        w->RankGroup->setCurrentIndex(group);
        w->RankSex->setCurrentIndex(sex);
        rank();
        QCOMPARE(w->ranking()->rowCount(), rows);
        QCOMPARE(w->RankCaption->text(), "Журнал спортсменов: рейтинг, " + caption);
        // Changing a field changes nothing until the ranking is asked again.
        w->RankSex->setCurrentIndex(sex == 0 ? 1 : 0);
        QCOMPARE(w->RankCaption->text(), "Журнал спортсменов: рейтинг, " + caption);
    }

    // The bars start at a multiple of 5 at least 5 below the lowest event,
    // so that 90 % and 100 % look apart, and the column's head says so.
    void theProfileBarsStartWhereTheyTellEventsApart_data()
    {
        QTest::addColumn<QList<double>>("percents");
        QTest::addColumn<double>("from");
        QTest::newRow("one event") << QList<double>{100} << 95.0;
        QTest::newRow("90 and 100") << QList<double>{100, 90} << 85.0;
        QTest::newRow("just above a multiple") << QList<double>{100, 95.01} << 90.0;
        QTest::newRow("just below one") << QList<double>{100, 94.99} << 85.0;
        QTest::newRow("far apart") << QList<double>{100, 7} << 0.0;
        QTest::newRow("near nothing") << QList<double>{100, 2} << 0.0;
    }
    void theProfileBarsStartWhereTheyTellEventsApart()
    {
        QFETCH(QList<double>, percents);
        QFETCH(double, from);
        ProfileModel model(",");
        std::vector<strivola::journal::Best> best;
        for (double p : percents) {
            strivola::journal::Best b;
            b.event = {Grid::Men, 1, 0};
            b.percent = p;
            best.push_back(b);
        }
        model.setProfile(best);
        QCOMPARE(model.scaleFrom(), from);
        const QString head =
            model.headerData(ProfileModel::Percent, Qt::Horizontal, Qt::DisplayRole).toString();
        if (from > 0)
            QCOMPARE(head, QStringLiteral("От лучшего (с %1 %)").arg(int(from)));
        else
            QCOMPARE(head, QString("От лучшего уровня"));
        // Saved or printed as a table, where no bar is drawn, the head is plain.
        QCOMPARE(
            model.headerData(ProfileModel::Percent, Qt::Horizontal, ProfileModel::kPlainHeadRole)
                .toString(),
            QString("От лучшего уровня"));
        for (int row = 0; row < model.rowCount(); ++row) {
            const double share =
                model.index(row, ProfileModel::Percent).data(ProfileModel::kShareRole).toDouble();
            QCOMPARE(share, (percents[row] - from) / (100 - from));
            QVERIFY(share > 0 && share <= 1);
        }
        model.setProfile({});
        QCOMPARE(model.scaleFrom(), 0.0);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(JournalViewTest)

#include "journal_view_test.moc"
