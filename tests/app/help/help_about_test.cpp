#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "app/help/about_prg.h"
#include "app/help/help_command.h"
#include "app/help/help_install.h"
#include "app/help/help_window.h"
#include "app/main/main_window.h"
#include "support/atspi.h"
#include "support/dialogs.h"
#include "support/qtest_main.h"
#include "support/window.h"
#include "widgets/string_grid.h"

using strivola::app::HelpWindow;
using strivola::app::TAboutPrgFrm;
using strivola::app::TForm1;
using strivola::testing::ModalWatchdog;
using strivola::testing::ScriptedDialogs;

namespace {

// Makes `path` a thing of the outside world that is not a file to read:
// "directory", "fifo", "dangling link", "link to a fifo". False when it
// could not be made.
bool MakeNotAFile(const QString& kind, const QString& path)
{
    // mkfifo takes bytes, so the name is converted the way Qt itself encodes file names.
    const QByteArray p = QFile::encodeName(path);
    if (kind == "directory")
        return QDir().mkdir(path);
    if (kind == "fifo")
        return mkfifo(p.constData(), 0644) == 0;
    // The first argument is the target and the second the link. Nothing creates the ".gone" name,
    // so the link exists but following it fails.
    if (kind == "dangling link")
        return QFile::link(path + ".gone", path);
    // The FIFO is made first under a neighbouring name, then linked. An lstat of `path` shows a
    // link, and only stat shows the FIFO behind it.
    if (kind == "link to a fifo")
        return mkfifo(QFile::encodeName(path + ".fifo").constData(), 0644) == 0 &&
               QFile::link(path + ".fifo", path);
    // An unknown kind fails the caller's QVERIFY instead of letting a test run with nothing at the
    // path.
    return false;
}

// Watches a FIFO (or what a link leads to) for a reader while it lives: a
// reader that opened it is noticed, and let go (a writer comes and leaves
// at once, so the reader sees an empty stream) instead of waiting for ever.
// Anything else at the path is left alone.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(const QString& path) : path_(QFile::encodeName(path))
    {
        // The thread is started in the body, when the other members are already initialised,
        // because it uses path_, stop_ and readerSeen at once.
        thread_ = std::thread([this] {
            // Looked at once, with links followed, so the FIFO must be in place before the watch
            // is constructed. For a directory, a dangling link or no entry at all the thread
            // simply ends.
            struct stat st {};
            if (stat(path_.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                return;
            while (!stop_) {
                // Without a reader a non-blocking open for writing fails.
                const int fd = open(path_.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    // Set before the close. A blocking reader sees the end of the stream only when
                    // the writer has gone, so by the time it has read to the end the flag is
                    // already true.
                    readerSeen = true;
                    close(fd);
                }
                // A pause between attempts, so that the polling does not take up a whole processor
                // core.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~FifoReaderWatch()
    {
        // The flag has to be set before the join, or the loop would go on and the join would never
        // return. Destroying a std::thread that was not joined would end the program.
        stop_ = true;
        thread_.join();
    }
    std::atomic<bool> readerSeen = false;

private:
    // The thread reads this through `this`, which holds because the destructor joins before any
    // member goes away.
    QByteArray path_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

}  // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ModalWatchdog> watchdog;
    std::unique_ptr<ScriptedDialogs> dialogs;
    // Holds a plain pointer to `dialogs`, so it is declared after it: members are destroyed in
    // reverse order, and the window goes first.
    std::unique_ptr<TForm1> w;
    QString startDir;
    std::unique_ptr<QTemporaryDir> emptyDir;

    // Opens the About box and runs `inside` while it is shown.
    void about(const std::function<void(TAboutPrgFrm*)>& inside)
    {
        // Called in place of the box's own modal loop, while trigger() below is still running.
        // What it returns serves as the result of the modal call.
        dialogs->onModal = [&](QWidget* dialog) {
            auto* box = qobject_cast<TAboutPrgFrm*>(dialog);
            if (!box) {
                qWarning("not the About box");
                return 0;
            }
            box->show();
            box->activateWindow();
            // The focus and key checks in `inside` need an active window, so it is waited for
            // first.
            if (!QTest::qWaitForWindowActive(box))
                qWarning("the About box did not become active");
            inside(box);
            // The box must still exist here, so `inside` may close it but must not delete it.
            // After accept() this is QDialog::Accepted, which is 1.
            return box->result();
        };
        w->MnAboutPrg->trigger();
        // The callback refers to `inside`, which is gone when this function returns, so it must
        // not stay installed.
        dialogs->onModal = nullptr;
    }

    // The guide windows of the main window that are still open.
    QList<HelpWindow*> openGuides() const
    {
        QList<HelpWindow*> open;
        for (HelpWindow* h : w->findChildren<HelpWindow*>()) {
            // A closed guide stays a child of the main window until its deletion is processed.
            // Hidden ones are skipped so that it does not count as open in the meantime.
            if (!h->isHidden())
                open.append(h);
        }
        return open;
    }
    // A window over its owner counts as active while the owner is, so the
    // wait is for the keyboard's window itself.
    static bool activate(QWidget* window)
    {
        return strivola::testing::Activate(window) &&
               QTest::qWaitFor([&] { return QApplication::activeWindow() == window; });
    }
    // Chooses "Инструкция" and waits for the guide's window to be active.
    HelpWindow* openGuide()
    {
        w->MnHelp->trigger();
        const QList<HelpWindow*> open = openGuides();
        // Two open guides are as wrong as none. Either gives null, which the callers check before
        // they use the window.
        if (open.size() != 1 || !activate(open[0]))
            return nullptr;
        return open[0];
    }
    // The place of the first link to `href` in the browser's viewport.
    static QPoint linkPoint(QTextBrowser* b, const QString& href)
    {
        for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (f.charFormat().anchorHref() == href) {
                    QTextCursor c(b->document());
                    // The middle of the link's text, away from its edges: a fragment of 7
                    // characters at position 10 gives 13. Positions count from the start of the
                    // document, not of the block.
                    c.setPosition(f.position() + f.length() / 2);
                    // In viewport coordinates, so the point holds only for the present scroll
                    // position and may lie outside the visible part.
                    return b->cursorRect(c).center();
                }
            }
        }
        // Outside any viewport, so a check with rect().contains() fails when the link is missing.
        return {-1, -1};
    }
    // Whether the heading has been brought up: its first line near the top
    // of the view, or in view with the guide scrolled to its end.
    static bool broughtUp(QTextBrowser* b, const QString& heading)
    {
        for (QTextBlock block = b->document()->begin(); block.isValid(); block = block.next()) {
            // The contents list repeats the headings' words as links. Only a block with a heading
            // level is the section itself.
            if (block.blockFormat().headingLevel() == 0 || block.text() != heading)
                continue;
            const int top = b->cursorRect(QTextCursor(block)).top();
            const int height = b->viewport()->height();
            const QScrollBar* bar = b->verticalScrollBar();
            // With a view 400 pixels high the heading's top must lie from 0 to 99, or anywhere up
            // to 399 when the bar is at its end. The second case is for a section near the end,
            // with too little text below it to scroll it to the top.
            return top >= 0 && top < height && (top < height / 4 || bar->value() == bar->maximum());
        }
        return false;
    }

    // The top-level windows of this process as a screen reader sees them
    // over AT-SPI, one "role<TAB>name" a line.
    static QStringList screenReaderWindows()
    {
        return strivola::testing::ScreenReader(
            "for window in me:\n    print(window.getRoleName() + \"\\t\" + window.name)\n");
    }

private slots:
    void init()
    {
        // Each test in an empty directory of its own: the build directory,
        // where ctest starts us, is shared with the other runs of this program.
        startDir = QDir::currentPath();
        // Assigned before the directory change, and kept as a member so that the directory
        // outlives init() and lasts for the whole test.
        emptyDir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(emptyDir->path()));
        watchdog = std::make_unique<ModalWatchdog>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The window receives the address of `dialogs`, so that object must be made first.
        w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
        QVERIFY(strivola::testing::ShowActive(w.get()));
    }
    void cleanup()
    {
        // Back to the old directory before the temporary one is removed. startDir is absolute, so
        // this also works when a test's own directory, already deleted by now, was the current
        // one.
        QDir::setCurrent(startDir);
        emptyDir.reset();
        QCOMPARE(watchdog->caught, 0);
        // Destroyed here, while the `dialogs` it points to is still alive. The next init()
        // replaces both.
        w.reset();
    }

    void helpOpensTheFileOfTheCurrentDirectory()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("Eq_Kerlo.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The window was built while another directory was current, so this also shows that the
        // lookup happens at the time of the request.
        QDir::setCurrent(dir.path());
        w->MnHelp->trigger();
        w->MnHelp->trigger();  // asked again, handed over again
        QCOMPARE(dialogs->opened.size(), size_t(2));
        // Canonical paths are compared because the same file may be spelt in different ways, for
        // instance through a linked temporary directory.
        QCOMPARE(QFileInfo(dialogs->opened[0]).canonicalFilePath(),
                 QFileInfo(file.fileName()).canonicalFilePath());
        QVERIFY(dialogs->errors.empty());
    }

    void helpFileWinsOverTheGuide()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("Eq_Kerlo.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QDir::setCurrent(dir.path());
        // By key this time: F1 has to make the same choice as the menu item.
        QTest::keyClick(w.get(), Qt::Key_F1);
        QCOMPARE(dialogs->opened.size(), size_t(1));
        QVERIFY(openGuides().isEmpty());
        QVERIFY(dialogs->errors.empty());
    }

    // A help file the desktop does not take: the guide in its place, its
    // status line saying why, from the menu and from F1, each time asked;
    // with the scripted desktop and with the real one given no program to
    // open files with.
    void helpFileTheDesktopCannotOpen_data()
    {
        QTest::addColumn<bool>("realDesktop");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("menu") << false << false;
        QTest::newRow("F1") << false << true;
        QTest::newRow("menu, no program to open it") << true << false;
        QTest::newRow("F1, no program to open it") << true << true;
    }
    void helpFileTheDesktopCannotOpen()
    {
        QFETCH(bool, realDesktop);
        QFETCH(bool, byKey);
        struct RealDesktop : ScriptedDialogs {
            bool openWithDesktop(const QString& path) override
            {
                opened.push_back(path);
                return strivola::widgets::QtDialogs().openWithDesktop(path);
            }
        };
        if (realDesktop) {
            w.reset();
            dialogs = std::make_unique<RealDesktop>();
            w = std::make_unique<TForm1>(strivola::app::MainWindowSettings{dialogs.get(), ","});
            QVERIFY(strivola::testing::ShowActive(w.get()));
        } else {
            dialogs->desktopOpens = false;
        }
        QTemporaryDir dir;
        QFile file(dir.filePath("Eq_Kerlo.hlp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QDir::setCurrent(dir.path());
        // No xdg-open, nor any other program, on the way.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", dir.path().toUtf8());
        const QString why =
            "Файл «Eq_Kerlo.hlp» не открыт: нет программы, которая открывает его, "
            "или она не запустилась. Вместо него показано это руководство.";
        for (int asked = 1; asked <= 2; ++asked) {
            if (byKey)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            else
                w->MnHelp->trigger();
            QCOMPARE(dialogs->opened.size(), size_t(asked));
            const QList<HelpWindow*> open = openGuides();
            QCOMPARE(open.size(), 1);
            QCOMPARE(open[0]->status(), why);
            auto* line = open[0]->findChild<QLabel*>("helpStatus");
            QVERIFY(line && line->isVisible());
            QCOMPARE(line->accessibleName(), why);
            QVERIFY(activate(w.get()));
        }
        qputenv("PATH", path);
        QVERIFY(dialogs->errors.empty());
    }

    void helpFileThatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"directory", "fifo", "dangling link", "link to a fifo"})
            QTest::newRow(kind) << kind;
    }
    void helpFileThatIsNotAFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Eq_Kerlo.hlp");
        QVERIFY(MakeNotAFile(kind, path));
        QDir::setCurrent(dir.path());
        // Only after MakeNotAFile, since the watch looks at the path once. Without it, help code
        // that opened the FIFO for reading would block the test for good.
        FifoReaderWatch watch(path);
        w->MnHelp->trigger();
        // Nothing to hand over: the guide opens, as with no file at all.
        QVERIFY(dialogs->opened.empty());
        QVERIFY(dialogs->errors.empty());
        QCOMPARE(openGuides().size(), 1);
        // The help code has to tell by looking at the path that it is no file, without opening it.
        QVERIFY(!watch.readerSeen);
    }

    void guideOpensWithoutTheFile()
    {
        // The file beside the program does not count: only the current directory.
        QTemporaryDir elsewhere;
        QFile beside(QDir(QCoreApplication::applicationDirPath()).filePath("Eq_Kerlo.hlp"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.close();
        QDir::setCurrent(elsewhere.path());
        const double level = w->sheetState().MenLevel;
        HelpWindow* help = openGuide();
        beside.remove();
        QVERIFY(help);
        QVERIFY(dialogs->opened.empty());
        QVERIFY(dialogs->errors.empty());
        QVERIFY(dialogs->modals.empty());  // the main window stays usable beside it
        QCOMPARE(help->windowTitle(), QString("Руководство Strivola"));
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(help);
        QVERIFY(named);
        QCOMPARE(named->text(QAccessible::Name), QString("Руководство Strivola"));

        QTextDocument* doc = help->browser()->document();
        const QString text = doc->toPlainText();
        QVERIFY(text.startsWith("Strivola: руководство пользователя"));
        QVERIFY(text.contains("Неправильный формат числа!"));
        QVERIFY(!text.contains("](#"));  // read as Markdown, not shown as its source

        // Every picture the guide shows is there, decoded.
        QStringList pictures;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().isImageFormat())
                    pictures << it.fragment().charFormat().toImageFormat().name();
            }
        }
        pictures.sort();
        QCOMPARE(pictures, QStringList({"about.png", "athlete-dialog.png", "forecast-chart.png",
                                        "forecast-men.png", "journal-window.png", "main-window.png",
                                        "period-dialog.png", "table-window.png"}));
        for (const QString& name : pictures) {
            const QVariant data = doc->resource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(!data.isNull(), qPrintable(name));
            const QImage image = data.typeId() == QMetaType::QByteArray
                                     ? QImage::fromData(data.toByteArray())
                                     : data.value<QImage>();
            QVERIFY2(!image.isNull(), qPrintable(name));
        }
        QCOMPARE(w->sheetState().MenLevel, level);
    }

    void oneGuideWindow()
    {
        HelpWindow* help = openGuide();
        QVERIFY(help);
        QScrollBar* bar = help->browser()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Halfway down, to tell a view that was kept from one that was reset to 0.
        const int left = bar->maximum() / 2;
        bar->setValue(left);
        // The guide is in front after openGuide(), so the main window must be active again before
        // it gets F1.
        QVERIFY(strivola::testing::Activate(w.get()));
        QTest::keyClick(w.get(), Qt::Key_F1);
        // The open one comes forward as the reader left it.
        QCOMPARE(openGuides(), QList<HelpWindow*>{help});
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == help; }));
        QCOMPARE(bar->value(), left);

        // Once closed, the next request starts afresh.
        QPointer<HelpWindow> closed = help;
        help->close();
        QVERIFY(openGuides().isEmpty());
        HelpWindow* fresh = openGuide();
        QVERIFY(fresh);
        QCOMPARE(fresh->browser()->verticalScrollBar()->value(), 0);
        // Deletion comes through the event loop some time after close(), so it is waited for. The
        // new guide above was opened without waiting for it.
        QVERIFY(QTest::qWaitFor([&] { return closed.isNull(); }));
    }

    void linksWithinTheGuide()
    {
        HelpWindow* help = openGuide();
        QVERIFY(help);
        QTextBrowser* b = help->browser();
        QScrollBar* bar = b->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        // By keyboard alone: Tab reaches the first entry of the contents,
        // Enter follows it.
        QVERIFY(b->hasFocus());
        QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(b->textCursor().selectedText(), QString("Уровень результата"));
        QTest::keyClick(b, Qt::Key_Return);
        // The fragment is the heading in lower case with hyphens for spaces: "Уровень результата"
        // becomes "уровень-результата".
        QCOMPARE(b->source().fragment(), QString("уровень-результата"));
        QVERIFY(bar->value() > 0);
        QVERIFY(broughtUp(b, "Уровень результата"));

        // Alt+Left goes back to where the reader was.
        QTest::keyClick(b, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(bar->value(), 0);

        // A click on the last entry brings its section up.
        const QPoint link = linkPoint(b, "#справка-и-лицензия");
        // Going back has put the view at the top, so the link must be visible without scrolling,
        // or the click would miss it.
        QVERIFY(b->viewport()->rect().contains(link));
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(b->source().fragment(), QString("справка-и-лицензия"));
        QVERIFY(broughtUp(b, "Справка и лицензия"));
        QVERIFY(dialogs->opened.empty());
        QVERIFY(help->isVisible());
    }

    void linksOutOfTheGuide_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("file");
        // The package's copyright file carries the licence.
        QTest::newRow("licence") << "../copyright"
                                 << "copyright";
        QTest::newRow("readme") << "../README.md"
                                << "README.md";
    }
    void linksOutOfTheGuide()
    {
        QFETCH(QString, href);
        QFETCH(QString, file);
        HelpWindow* help = openGuide();
        QVERIFY(help);
        QTextBrowser* b = help->browser();
        const QUrl before = b->source();
        QScrollBar* bar = b->verticalScrollBar();
        // A long guide is laid out as far as it is asked for, and its scroll
        // bar follows a moment later: scrolled until the link is in view.
        QPoint link;
        QTRY_VERIFY([&] {
            link = linkPoint(b, href);
            bar->setValue(bar->value() + link.y() - b->viewport()->height() / 2);
            link = linkPoint(b, href);
            return b->viewport()->rect().contains(link);
        }());
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, link);
        // The copy of the documentation folder the About box names goes to
        // the desktop, and is there: the source tree's, run from the build
        // tree as the tests are, whose licence is its LICENSE. The guide
        // stays where it was.
        QCOMPARE(dialogs->opened, std::vector<QString>{strivola::app::DocumentationDir() + "/" +
                                                       (file == "copyright" ? "LICENSE" : file)});
        QVERIFY2(QFileInfo::exists(dialogs->opened[0]), qPrintable(dialogs->opened[0]));
        QCOMPARE(b->source(), before);
        QCOMPARE(help->status(), QString());
        // Not taken by the desktop: the status line says so.
        dialogs->desktopOpens = false;
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, link);
        QCOMPARE(help->status(), QString("Файл «%1» не открыт: нет программы, которая открывает "
                                         "его, или она не запустилась.")
                                     .arg(file));
    }

    void linkOfAGuideReadFromAFile()
    {
        QTemporaryDir dir;
        QFile guide(dir.filePath("guide.md"));
        QVERIFY(guide.open(QIODevice::WriteOnly));
        guide.write("# Проба\n\nСм. [заметки](notes.txt).\n");
        guide.close();
        // Called directly, because the menu item gives no way to name another guide. The current
        // directory is the empty one from init(), so no help file takes precedence.
        strivola::app::ShowHelp(w.get(), *dialogs, {.guide = guide.fileName()});
        QCOMPARE(openGuides().size(), 1);
        HelpWindow* help = openGuides()[0];
        QVERIFY(activate(help));
        QTextBrowser* b = help->browser();
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, linkPoint(b, "notes.txt"));
        // The link is resolved against the guide's own directory, not the current one. notes.txt
        // is never created, so the path is handed over whether or not the file exists.
        QCOMPARE(dialogs->opened, std::vector<QString>{dir.filePath("notes.txt")});
    }

    void escAndTheCloseBoxCloseTheGuide_data()
    {
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("Esc") << true;
        QTest::newRow("close box") << false;
    }
    void escAndTheCloseBoxCloseTheGuide()
    {
        QFETCH(bool, byEsc);
        // A QPointer, as the window is expected to delete itself during the test.
        QPointer<HelpWindow> help = openGuide();
        QVERIFY(help);
        if (byEsc) {
            // Sent to the browser, which has the keyboard focus, so the window has to act on a key
            // typed in its child.
            QTest::keyClick(help->browser(), Qt::Key_Escape);
        } else {
            help->windowHandle()->close();  // as the close box asks it
        }
        // Closing must delete the guide, not just hide it.
        QVERIFY(QTest::qWaitFor([&] { return help.isNull(); }));
        QVERIFY(w->isVisible());
        QVERIFY(dialogs->errors.empty());
    }

    void f1FromAGrid()
    {
        // F1 is the window's, wherever the focus is in it.
        w->StringGrid2->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w->StringGrid2->hasFocus(); }));
        // Sent to whichever widget really has the focus, which may be a child of the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(openGuides().size(), 1);
        QVERIFY(activate(openGuides()[0]));
        QVERIFY(dialogs->errors.empty());
    }

    void aGuideThatCannotBeRead_data()
    {
        // Holds one of three things: a path or resource name used as it stands, the word "empty",
        // or a kind for MakeNotAFile. The test tells them apart by the first character.
        QTest::addColumn<QString>("guide");
        QTest::newRow("no such resource") << ":/guide/missing.md";
        QTest::newRow("no such file") << "/nonexistent/guide.md";
        QTest::newRow("empty file") << "empty";
        for (const char* kind : {"directory", "fifo", "dangling link", "link to a fifo"})
            QTest::newRow(kind) << kind;
    }
    void aGuideThatCannotBeRead()
    {
        QFETCH(QString, guide);
        QTemporaryDir dir;
        const QString path = dir.filePath("guide.md");
        if (guide == "empty") {
            // Closed by its destructor at the end of this block, which leaves a file of length
            // zero for the guide to be read from.
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            guide = path;
        } else if (!guide.startsWith('/') && !guide.startsWith(':')) {
            QVERIFY(MakeNotAFile(guide, path));
            guide = path;
        }
        QDir::setCurrent(dir.path());
        FifoReaderWatch watch(path);
        // Asked twice, to show that a failure leaves nothing behind that would silence the next
        // one: the error count goes to 1, then to 2.
        for (int asked = 1; asked <= 2; ++asked) {
            strivola::app::ShowHelp(w.get(), *dialogs, {.guide = guide});
            QCOMPARE(dialogs->errors.size(), size_t(asked));
            QCOMPARE(dialogs->errors.back().first, QString("Инструкция"));
            QCOMPARE(dialogs->errors.back().second, QString("Нет файла-справочника"));
            // Hidden windows count here too, unlike in openGuides(), so a guide that was built but
            // not shown also fails.
            QCOMPARE(w->findChildren<HelpWindow*>().size(), 0);
        }
        QVERIFY(dialogs->opened.empty());
        QVERIFY(!watch.readerSeen);
    }

    void windowsNamedForAScreenReader()
    {
        if (!strivola::testing::ScreenReaderAvailable())
            QSKIP("only a real X server carries AT-SPI, read here with python3");
        QVERIFY(openGuide());
        QVERIFY2(screenReaderWindows().contains("frame\tРуководство Strivola"),
                 qPrintable(screenReaderWindows().join(" | ")));
        about([&](TAboutPrgFrm* box) {
            const QStringList windows = screenReaderWindows();
            QVERIFY2(windows.contains("dialog\tО программе"), qPrintable(windows.join(" | ")));
            box->accept();
        });
    }

    // Run from the build tree, as the tests are, the box names the source
    // tree's documentation, which is there, not the folder this build would
    // install into.
    void aboutNamesTheDocumentationThatIsThere()
    {
        about([](TAboutPrgFrm* box) {
            const QString docDir = strivola::app::DocumentationDir();
            QVERIFY(QFileInfo::exists(docDir + "/README.md"));
            QVERIFY(QFileInfo::exists(docDir + "/docs/guide.md"));
            QVERIFY(docDir != STRIVOLA_TEST_DOCDIR);
            QLabel* docs = box->contact[4];
            QCOMPARE(docs->toolTip(), QString("Документация: %1").arg(docDir));
            QVERIFY(docs->fontMetrics().horizontalAdvance(docs->text()) <= docs->width());
            QVERIFY(docs->geometry().right() < box->Button1->geometry().left());
            box->accept();
        });
    }

    void documentationDirOfTheRunningProgram_data()
    {
        QTest::addColumn<QString>("program");  // under the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("the build tree's") << "build/bin"
                                          << "source";
        QTest::newRow("the build tree's through a link") << "link-to-bin"
                                                         << "source";
        QTest::newRow("installed") << "usr/bin"
                                   << "installed";
        QTest::newRow("the build tree's, under another name") << "build/bin2"
                                                              << "installed";
        QTest::newRow("a folder that is gone") << "gone"
                                               << "installed";
    }
    void documentationDirOfTheRunningProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const char* folder : {"build/bin", "build/bin2", "usr/bin"})
            QVERIFY(QDir(dir.path()).mkpath(folder));
        QVERIFY(QFile::link(dir.filePath("build/bin"), dir.filePath("link-to-bin")));
        QCOMPARE(strivola::app::DocumentationDir(dir.filePath(program), dir.filePath("build/bin"),
                                                 "installed", "source"),
                 expected);
    }

    void aboutBoxLayout()
    {
        about([](TAboutPrgFrm* box) {
            QCOMPARE(box->windowTitle(), QString(" О программе"));
            // A screen reader reads the words, without the caption's blank.
            QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name),
                     QString("О программе"));
            QCOMPARE(box->size(), QSize(436, 262));
            QCOMPARE(box->LbPrgName->text(), QString("Strivola"));
            QCOMPARE(box->LbPrgName->font().pixelSize(), 27);
            QVERIFY(box->LbPrgName->font().bold());
            QCOMPARE(box->LbPrgName->palette().color(QPalette::WindowText), QColor(0, 0, 128));
            QCOMPARE(box->LbPrgName2->font().pixelSize(), 30);
            // The title's lines fit their labels.
            QVERIFY(box->LbPrgName2->fontMetrics().horizontalAdvance(box->LbPrgName2->text()) <=
                    417);
            QCOMPARE(box->LbVer->text(), QString("Версия: 1.0.  2006 г."));
            QVERIFY(box->LbVer->fontMetrics().horizontalAdvance(box->LbVer->text()) <=
                    box->LbVer->width());
            QCOMPARE(box->Panel1->geometry(), QRect(0, 0, 436, 89));
            QCOMPARE(box->PanelImage->geometry(), QRect(8, 100, 68, 52));
            QCOMPARE(box->Image1->pixmap().size(), QSize(64, 46));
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
            QTest::keyClick(box->Button1, Qt::Key_Escape);
            // QDialog closes on Escape by default, so the box has to hold that key back. The same
            // opening then goes on to Return.
            QVERIFY(box->isVisible());
            QTest::keyClick(box->Button1, Qt::Key_Return);
            QVERIFY(!box->isVisible());
        });
        about([](TAboutPrgFrm* box) {
            QTest::keyClick(box->Button1, Qt::Key_Space);
            // The box can still be asked after it has closed, because it is destroyed only after
            // this callback returns.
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
            // Leaves a mark that would show in the second opening if the same box were used again.
            // Comparing addresses would not do, since a new box may be placed where the old one
            // was.
            box->LbVer->setText("changed");
            box->accept();
        });
        about([&](TAboutPrgFrm* box) {
            QCOMPARE(box->LbVer->text(), QString("Версия: 1.0.  2006 г."));
            QCOMPARE(box->focusWidget(), box->Button1);
            box->accept();
        });
        // Only shows that the first callback ran. The box it points to is gone, so the pointer
        // must not be followed.
        QVERIFY(first);
        QCOMPARE(dialogs->modals.size(), size_t(2));
    }
};

STRIVOLA_WINDOW_TEST_MAIN(HelpAboutTest)

#include "help_about_test.moc"
