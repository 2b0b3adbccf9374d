/*
 * Checks the main window's help and About menu actions with Qt Test. Before each test, init builds
 * a watchdog, scripted dialogs and a window that is handed those dialogs, and cleanup restores the
 * current directory and drops the window. Help tests trigger the action and read what the scripted
 * dialogs recorded as opened files or errors. About tests go through about(), which places a
 * callback in onModal, triggers the menu action and lets the callback inspect and close the box.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/about_prg.h"
#include "app/main_window.h"
#include "support_dialogs.h"
#include "support_window.h"

using strivola::app::TAboutPrgFrm;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;

class HelpAboutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Declared after dialogs, so it is destroyed before them: the window is given only a raw
    // pointer to them.
    std::unique_ptr<TForm1> w;
    QString startDir;

    // Opens the About box and runs `inside` while it is shown.
    void about(const std::function<void(TAboutPrgFrm*)>& inside)
    {
        // The lambda captures `inside` by reference, which lives only as long as this call. That
        // is why onModal is cleared after the trigger.
        dialogs->onModal = [&](QWidget* dialog) {
            auto* box = qobject_cast<TAboutPrgFrm*>(dialog);
            if (!box) {
                // QVERIFY expands to a bare return, which a lambda returning int can't hold, so a
                // mismatch is only logged here.
                qWarning("not the About box");
                return 0;
            }
            box->show();
            box->activateWindow();
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the About box did not become active");
            // A failed QCOMPARE leaves only `inside`; the box's result is still returned and the
            // calling test goes on.
            inside(box);
            return box->result();
        };
        w->MnAboutPrg->trigger();
        dialogs->onModal = nullptr;
    }

private slots:
    void init()
    {
        // The current directory belongs to the whole process, so the help tests' change to it
        // would otherwise reach the tests after them.
        startDir = QDir::currentPath();
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        QDir::setCurrent(startDir);
        QCOMPARE(watchdog->caught, 0);
        w.reset();
    }

    void helpOpensTheFileOfTheCurrentDirectory()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("Eq_Kerlo.hlp"));
        // Opening for writing creates the file; it stays empty, as only its path is compared.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QDir::setCurrent(dir.path());
        w->MnHelp->trigger();
        w->MnHelp->trigger();  // asked again, handed over again
        QCOMPARE(dialogs->opened.size(), size_t(2));
        // Canonical paths make the comparison hold when the recorded path is relative or the
        // temporary directory lies behind a symbolic link.
        QCOMPARE(QFileInfo(dialogs->opened[0]).canonicalFilePath(),
                 QFileInfo(file.fileName()).canonicalFilePath());
        QVERIFY(dialogs->errors.empty());
    }

    void helpWithoutTheFile()
    {
        // The file beside the program does not count: only the current directory.
        QTemporaryDir elsewhere;
        QFile beside(QDir(QCoreApplication::applicationDirPath()).filePath("Eq_Kerlo.hlp"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        QDir::setCurrent(elsewhere.path());
        w->MnHelp->trigger();
        // Removed before the checks, because a failing one returns at once and would leave the
        // file beside the program.
        beside.remove();
        QVERIFY(dialogs->opened.empty());
        QCOMPARE(dialogs->errors.size(), size_t(1));
        QCOMPARE(dialogs->errors[0].first, QString("Инструкция"));
        QCOMPARE(dialogs->errors[0].second, QString("Нет файла-справочника"));
        // Read after the first failure and compared after the second, so a repeated failed request
        // must leave MenLevel as it was.
        const double level = w->sheetState().MenLevel;
        w->MnHelp->trigger();
        QCOMPARE(dialogs->errors.size(), size_t(2));
        QCOMPARE(w->sheetState().MenLevel, level);
    }

    void aboutBoxLayout()
    {
        about([](TAboutPrgFrm* box) {
            QCOMPARE(box->windowTitle(), QString(" О программе"));
            QCOMPARE(box->size(), QSize(436, 262));
            QCOMPARE(box->LbPrgName->text(), QString("Strivola"));
            QCOMPARE(box->LbPrgName->font().pixelSize(), 27);
            QVERIFY(box->LbPrgName->font().bold());
            QCOMPARE(box->LbPrgName->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QCOMPARE(box->LbPrgName2->font().pixelSize(), 30);
            // The title's lines fit their labels.
            QVERIFY(box->LbPrgName2->fontMetrics().horizontalAdvance(box->LbPrgName2->text()) <= 417);
            QCOMPARE(box->LbVer->text(), QString("Версия: 1.0.  2006 г."));
            QVERIFY(box->LbVer->fontMetrics().horizontalAdvance(box->LbVer->text()) <= box->LbVer->width());
            QCOMPARE(box->Panel1->geometry(), QRect(0, 0, 436, 89));
            QCOMPARE(box->PanelImage->geometry(), QRect(8, 100, 68, 52));
            QCOMPARE(box->Image1->pixmap().size(), QSize(64, 46));
            // The right edge is 344 + 81 = 425 and the bottom 208 + 33 = 241, inside the 436 by
            // 262 box.
            QCOMPARE(box->Button1->geometry(), QRect(344, 208, 81, 33));
            QCOMPARE(box->contact.size(), 5);
            QCOMPARE(box->contact[2]->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            // The widget that holds the box's focus.
            QCOMPARE(box->focusWidget(), box->Button1);
            QTest::keyClick(box->Button1, Qt::Key_Tab);
            QCOMPARE(box->focusWidget(), box->Button1);  // nothing else takes the focus
            box->accept();
        });
        QVERIFY(!w->AboutPrgFrm);  // destroyed when it closed
    }

    void keysThatCloseTheBoxOrNot()
    {
        about([](TAboutPrgFrm* box) {
            // QDialog by default rejects on Escape; this box is expected to stay open, so the same
            // box can then take Return.
            QTest::keyClick(box->Button1, Qt::Key_Escape);
            QVERIFY(box->isVisible());
            QTest::keyClick(box->Button1, Qt::Key_Return);
            QVERIFY(!box->isVisible());
        });
        about([](TAboutPrgFrm* box) {
            // keyClick sends press and release, and a push button fires on the release of Space.
            QTest::keyClick(box->Button1, Qt::Key_Space);
            QVERIFY(!box->isVisible());
        });
        about([](TAboutPrgFrm* box) {
            QTest::mouseClick(box->Button1, Qt::LeftButton);
            QVERIFY(!box->isVisible());
        });
        about([](TAboutPrgFrm* box) {
            box->close();  // the close box
            QVERIFY(!box->isVisible());
        });
    }

    void aSecondOpeningIsAsTheFirst()
    {
        QString firstText;
        QWidget* first = nullptr;
        about([&](TAboutPrgFrm* box) {
            first = box;
            // If the box were kept and shown again, the second opening would still read "changed".
            box->LbVer->setText("changed");
            box->accept();
        });
        about([&](TAboutPrgFrm* box) {
            QCOMPARE(box->LbVer->text(), QString("Версия: 1.0.  2006 г."));
            QCOMPARE(box->focusWidget(), box->Button1);
            box->accept();
        });
        // Tested only for null, to prove the first callback ran; the box is gone by now, so the
        // pointer must not be followed.
        QVERIFY(first);
        QCOMPARE(dialogs->modals.size(), size_t(2));
    }
};

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, since that is when the platform plugin is chosen. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HelpAboutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "help_about_test.moc"
