#include "app/help/help_command.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/help/help_window.h"
#include "widgets/dialogs.h"

static void InitGuide()
{
    Q_INIT_RESOURCE(help_guide);
}

namespace strivola::app {

void ShowHelp(QWidget* owner, widgets::Dialogs& dialogs, const HelpFiles& files)
{
    // Looked for in the current directory each time, and handed over by
    // name: no command line is ever built from it. Only a plain file (or a
    // link to one) counts; the program itself never opens it.
    const QString helpFile = QDir::current().filePath(files.helpFile);
    QString notOpened;
    if (QFileInfo(helpFile).isFile()) {
        if (dialogs.openWithDesktop(helpFile))
            return;
        // Nothing on the desktop took it (no viewer, or none would start):
        // the guide instead, rather than nothing at all.
        notOpened = HelpWindow::notOpenedText(files.helpFile, true);
    }

    // One guide window: a second request brings the open one forward, where
    // the reader left it. A closed one is only waiting to be deleted.
    HelpWindow* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* open = qobject_cast<HelpWindow*>(top); open && !open->isHidden())
            window = open;
    }
    if (!window) {
        InitGuide();
        window = new HelpWindow(owner, dialogs);
        if (!window->load(files.guide)) {
            delete window;
            dialogs.errorBox(
                owner, QCoreApplication::translate("strivola::app::HelpWindow", "Инструкция"),
                QCoreApplication::translate("strivola::app::HelpWindow", "Нет файла-справочника"));
            return;
        }
    }
    window->setStatus(notOpened);
    window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace strivola::app
