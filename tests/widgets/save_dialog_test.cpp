// The save dialog of QtDialogs: which kind it offers first, and which
// suffix a name typed without one takes.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "support/qtest_main.h"
#include "widgets/dialogs.h"

using strivola::widgets::FileKind;
using strivola::widgets::QtDialogs;

// Registers the vector with Qt's meta-type system so that it can be a column of test data. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<FileKind>)

namespace {

// The position in the list is what the test data's "choose" refers to: 0 is PNG and 1 is SVG.
const std::vector<FileKind> kPictures = {{"Рисунок PNG", "png"}, {"Рисунок SVG", "svg"}};
const std::vector<FileKind> kTables = {{"Таблицы CSV", "csv"}, {"Все файлы", ""}};

// Runs `body` on the save dialog once it is open.
void OnSaveDialog(std::function<void(QFileDialog&)> body)
{
    // saveFileName does not return while the dialog is open, so the work is queued before the call
    // and runs from the dialog's own event loop. The lambda holds a copy of body, because this
    // function has returned by then.
    QTimer::singleShot(0, [body] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            qWarning("no save dialog open");
            return;
        }
        body(*dialog);
    });
}

}  // namespace

class SaveDialogTest : public QObject {
    Q_OBJECT

private slots:
    void aTypedNameTakesTheChosenKindsSuffix_data()
    {
        // "offered" is the kind shown when the dialog opens, before any choice, and "saved" is the
        // name that comes back after it.
        QTest::addColumn<std::vector<FileKind>>("kinds");
        QTest::addColumn<bool>("suffixTellsKind");
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<int>("choose");  // the kind picked in the list; -1: none
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("saved");
        QTest::newRow("picture, as offered")
            << kPictures << true << "Прогноз.png" << -1 << "Рисунок PNG (*.png)"
            << "chart.png";
        // The suffix of the suggested name outweighs the order of the list: SVG is offered
        // although PNG stands first.
        QTest::newRow("picture, an SVG name offers SVG")
            << kPictures << true << "Прогноз.svg" << -1 << "Рисунок SVG (*.svg)"
            << "chart.svg";
        QTest::newRow("picture, SVG chosen in the list")
            << kPictures << true << "Прогноз.png" << 1 << "Рисунок PNG (*.png)"
            << "chart.svg";
        QTest::newRow("picture, back to PNG")
            << kPictures << true << "Прогноз.svg" << 0 << "Рисунок SVG (*.svg)"
            << "chart.png";
        // With suffixTellsKind false nothing is added: "chart" comes back bare although the CSV
        // kind is chosen.
        QTest::newRow("table: the name as typed")
            << kTables << false << "таблица.csv" << -1 << "Таблицы CSV (*.csv)"
            << "chart";
    }
    void aTypedNameTakesTheChosenKindsSuffix()
    {
        QFETCH(std::vector<FileKind>, kinds);
        QFETCH(bool, suffixTellsKind);
        QFETCH(QString, suggested);
        QFETCH(int, choose);
        QFETCH(QString, offered);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        QString shown;
        // Capturing by reference works because the body runs while saveFileName below is still on
        // the stack, with all these locals alive.
        OnSaveDialog([&](QFileDialog& dialog) {
            // Read before the list is touched, so this is the kind the dialog offered by itself.
            shown = dialog.selectedNameFilter();
            if (choose >= 0) {
                // With the keys, as a user picks it.
                auto* list = dialog.findChild<QComboBox*>("fileTypeCombo");
                // The list is found by the object name it has inside Qt's own file dialog.
                QVERIFY(list);
                // One key press moves one kind: from PNG at 0 to SVG at 1 takes one Down, and the
                // way back one Up.
                while (list->currentIndex() < choose)
                    QTest::keyClick(list, Qt::Key_Down);
                while (list->currentIndex() > choose)
                    QTest::keyClick(list, Qt::Key_Up);
            }
            dialog.selectFile("chart");
            // QFileDialog makes accept protected while QDialog has it public. The call through the
            // base still runs QFileDialog's version, since the method is virtual.
            static_cast<QDialog&>(dialog).accept();  // as the Save button does
        });
        const QString got = QtDialogs().saveFileName(
            nullptr, {"Сохранить", dir.filePath(suggested), kinds, suffixTellsKind});
        QCOMPARE(shown, offered);
        QCOMPARE(got, dir.filePath(saved));
    }

    void cancelIsNoName()
    {
        QTemporaryDir dir;
        // Cancelling has to give an empty name, not the suggested one.
        OnSaveDialog([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(QtDialogs().saveFileName(nullptr,
                                          {"Сохранить", dir.filePath("a.png"), kPictures, true}),
                 QString());
    }
};

STRIVOLA_TEST_MAIN(SaveDialogTest)
#include "save_dialog_test.moc"
