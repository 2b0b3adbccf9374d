#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

struct HelpFiles {
    // The old instructions file, looked for in the current directory.
    QString helpFile = QStringLiteral("Eq_Kerlo.hlp");
    // The user guide compiled into the program, in the program's language.
    QString guide = QCoreApplication::translate("HelpFiles", ":/guide/guide.md");
};

// The help command ("Инструкция", F1). The instructions file of the current
// directory goes to the desktop when it is there; otherwise the guide opens
// in its window, or comes to the front when it is open already. Only when
// the guide cannot be read does the command say that help is missing.
void ShowHelp(QWidget* owner, widgets::Dialogs& dialogs, const HelpFiles& files = {});

}  // namespace strivola::app
