// F1 and Ctrl+Q in the toolkit's dialogs the windows open (the file
// dialogs, the print question and preview, the message boxes), opened by a
// click on the window's button and pressed with real keys: they have no
// keys of their own, and the window's below are blocked while they are open.
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/help/help_window.h"
#include "app/main/main_window.h"
#include "app/table/table_commands.h"
#include "app/table/table_inputs.h"
#include "app/table/table_window.h"
#include "forecast/chart_view.h"
#include "forecast/progn_frm.h"
#include "forecast/year_frm.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/period_fields.h"
#include "support/qtest_main.h"
#include "support/window.h"

using strivola::app::HelpWindow;
using strivola::app::TableInputs;
using strivola::app::TForm1;
using strivola::testing::UserInput;

namespace {

// The script for input boxes, the toolkit's own dialogs for everything the
// keys are pressed in.
class RealDialogs : public strivola::testing::RealMessageDialogs {
public:
    QString saveFileName(QWidget* parent, const strivola::widgets::SaveQuestion& q) override
    {
        ScriptedDialogs::saveFileName(parent, q);
        return real_.saveFileName(parent, q);
    }
    std::optional<strivola::widgets::PageRange> pagesToPrint(QWidget* parent, int pageCount,
                                                             int suggested) override
    {
        ScriptedDialogs::pagesToPrint(parent, pageCount, suggested);
        return real_.pagesToPrint(parent, pageCount, suggested);
    }
    void printPreview(QWidget* parent, QPrinter& printer,
                      const strivola::widgets::PaintPages& paint) override
    {
        ++previews;
        real_.printPreview(parent, printer, paint);
    }
    // The program's own modal windows: the forecast runs for real, with
    // `inForecast` done in it; the period dialog answers from the script.
    int execModal(QWidget* dialog) override
    {
        if (auto* period = dynamic_cast<strivola::forecast::TYearFrm*>(dialog))
            return ScriptedDialogs::execModal(period);
        auto* d = qobject_cast<QDialog*>(dialog);
        if (!d)
            return 0;
        QTimer::singleShot(0, d, [d, body = std::move(inForecast)] {
            if (!QTest::qWaitForWindowExposed(d) || !strivola::testing::Activate(d))
                qWarning("the forecast did not become active");
            if (body)
                body();
        });
        return d->exec();
    }
    std::function<void()> inForecast;

private:
    strivola::widgets::QtDialogs real_{strivola::app::PreviewInPrintModule};
};

enum class Opens { TableSave, ChartSave, PrintQuestion, PrintPreview, PeriodError, FormatError };

int OpenGuides()
{
    int open = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<HelpWindow*>(top) && top->isVisible())
            ++open;
    }
    return open;
}

}  // namespace

Q_DECLARE_METATYPE(Opens)

class DialogKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealDialogs> dialogs;
    std::unique_ptr<TForm1> w;
    std::unique_ptr<QTemporaryDir> dir;
    UserInput input;

    void click(QWidget* b) { input.click(b, b->rect().center()); }
    QWidget* openTable(const TableInputs& in)
    {
        w->MnTable->trigger();
        QWidget* table = w->TableFrm;
        if (!strivola::testing::Activate(table))
            qWarning("the table window did not become active");
        w->TableFrm->setInputs(in);
        if (!w->TableFrm->build())
            qWarning("the table was not built");
        // A window manager places a new window after it is shown.
        UserInput::settle(strivola::testing::OnRealServer() ? 500 : 0);
        return table;
    }
    // Opens the window, and clicks what opens the dialog.
    void openDialog(Opens opens)
    {
        const TableInputs small{TableInputs::Whose::Men, 1, "", "10,00", "11,00", "0,10"};
        switch (opens) {
            case Opens::TableSave:
                openTable(small);
                click(w->TableFrm->SaveButton);
                return;
            case Opens::PrintQuestion:
                // More than 300 pages.
                openTable({TableInputs::Whose::Men, 1, "", "10,00", "3.30,00", "0,01"});
                click(w->TableFrm->PrintButton);
                return;
            case Opens::PrintPreview:
                openTable(small);
                click(w->TableFrm->PrintButton);
                return;
            case Opens::FormatError:
                openTable(small);
                w->TableFrm->FromEdit->setText("1O,00");
                click(w->TableFrm->BuildButton);
                return;
            case Opens::ChartSave:
            case Opens::PeriodError:
                break;
        }
        // In the forecast, modal over the main window as the menu opens it.
        dialogs->inForecast = [this, opens] {
            if (opens == Opens::PeriodError) {
                // The period dialog answered with a year that is not one:
                // the message comes over the forecast once it has closed.
                dialogs->onModal = [](QWidget* period) {
                    strivola::testing::TypePeriod(period, "20x6", "2014", "1");
                    return int(QDialog::Accepted);
                };
                click(w->PrognFrm->BitBtnYear);
                return;
            }
            click(w->PrognFrm->BtnChart);
            QWidget* chart = w->PrognFrm->chart() ? w->PrognFrm->chart()->widget() : nullptr;
            if (!chart || !strivola::testing::Activate(chart)) {
                qWarning("the chart did not become active");
                return;
            }
            for (auto* b : chart->findChildren<QPushButton*>()) {
                if (b->text() == QString("Сохранить…"))
                    click(b);
            }
        };
        w->MnPrognose->trigger();
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        dialogs = std::make_unique<RealDialogs>();
        strivola::app::MainWindowSettings settings{dialogs.get(), ","};
        w = std::make_unique<TForm1>(settings);
        QVERIFY(strivola::testing::ShowActive(w.get()));
        QTRY_VERIFY(w->PrognFrm);
    }
    void cleanup()
    {
        while (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<HelpWindow*>(top))
                delete top;
        }
        w.reset();
        dialogs.reset();
        dir.reset();
    }

    void f1AndCtrlQWorkInEveryDialog_data()
    {
        QTest::addColumn<Opens>("opens");
        QTest::addColumn<QString>("kind");  // the dialog's class, or its name
        QTest::newRow("table's save dialog") << Opens::TableSave << "QFileDialog";
        QTest::newRow("chart's save dialog") << Opens::ChartSave << "QFileDialog";
        QTest::newRow("print question") << Opens::PrintQuestion << "pageRangeQuestion";
        QTest::newRow("print preview") << Opens::PrintPreview << "QPrintPreviewDialog";
        QTest::newRow("period's error box") << Opens::PeriodError << "QMessageBox";
        QTest::newRow("table's format message") << Opens::FormatError << "QMessageBox";
    }
    void f1AndCtrlQWorkInEveryDialog()
    {
        QFETCH(Opens, opens);
        QFETCH(QString, kind);
        QString shown;
        bool helped = false;
        bool dialogStayed = false;
        QPointer<QWidget> dialog;
        // Run inside the dialog's own loop, once it is open.
        std::function<void()> inside = [&] {
            dialog = QApplication::activeModalWidget();
            if (!dialog || dialog == w->PrognFrm) {
                QTimer::singleShot(50, w.get(), inside);
                return;
            }
            if (!QTest::qWaitForWindowExposed(dialog) || !strivola::testing::Activate(dialog))
                qWarning("the dialog did not become active");
            shown = dialog->objectName() == "pageRangeQuestion" ? dialog->objectName()
                                                                : dialog->metaObject()->className();
            input.key("F1");
            helped = QTest::qWaitFor([] { return OpenGuides() == 1; }, 5000);
            dialogStayed = dialog && dialog->isVisible();
            // A person clicks the dialog again, should the guide have come
            // over it.
            if (dialog && !strivola::testing::Activate(dialog))
                qWarning("the dialog did not become active again");
            input.key("ctrl+q");
        };
        QTimer::singleShot(0, w.get(), inside);
        // Should a key be lost, the test fails instead of waiting.
        QTimer::singleShot(30000, w.get(), [] {
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // From within an event loop, as the program's clicks come: the
        // dialog's own loop is a nested one, and Ctrl+Q closes the main
        // window once that loop has returned.
        QEventLoop program;
        QTimer ended;
        connect(&ended, &QTimer::timeout, &program, [&] {
            if (!w->isVisible())
                program.quit();
        });
        ended.start(20);
        QTimer::singleShot(0, w.get(), [&] { openDialog(opens); });
        QTimer::singleShot(40000, &program, &QEventLoop::quit);
        program.exec();
        QVERIFY(!w->isVisible());
        QCOMPARE(shown, kind);
        QVERIFY(dialog.isNull() || !dialog->isVisible());
        QVERIFY(helped);
        QVERIFY(dialogStayed);
    }
};

STRIVOLA_WINDOW_TEST_MAIN(DialogKeysTest)
#include "dialog_keys_test.moc"
