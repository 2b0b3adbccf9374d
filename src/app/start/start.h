#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QCoreApplication;

#include "lang/language.h"

namespace strivola::lang {
class Translation;
}

namespace strivola::app {

class SettingsStore;

// Puts the toolkit's own texts (standard buttons, the line editor's context menu, the
// command line's help) into Russian like the rest of the interface, whatever the locale.
// False when Qt's Russian translation is not installed: the toolkit then stays English.
bool InstallToolkitTranslation(QCoreApplication& app);

// What the windows' application needs before its first window: the program's names, the
// toolkit's translation, and a style that draws the window without loading every image
// plugin first.
// translation is the language of the windows, and must outlive them; without it, Russian.
void PrepareWindows(QApplication& app, lang::Translation& translation);
void PrepareWindows(QApplication& app);

// Puts a language into an application: the program's catalogue, and the toolkit's own
// Russian texts for Russian.
void InstallLanguage(QCoreApplication& app, lang::Translation& translation);

// The language of the program: the one the command line asks for, else the one the user chose
// before, else the system's.
lang::Language ChosenLanguage(const QStringList& arguments, const SettingsStore& store);

// What the command line asks for. Help and version win over a bad argument beside them.
struct CommandLine {
    enum class Action { OpenWindow, Print, Refuse };
    Action action = Action::OpenWindow;
    QString text;  // what to print on standard output, or the reason for a refusal
};

// Reads the arguments (the program's name first) that the toolkit left of its own options.
CommandLine ReadCommandLine(const QStringList& arguments);

// The arguments without the options the window toolkit takes for itself (-platform X,
// -style=X, --reverse, the X11 ones such as -display X), as its application object would
// leave them: so that the command line is judged before any display is opened. An option
// that takes a value but ends the line is left in, to be refused.
QStringList WithoutToolkitOptions(const QStringList& arguments);

// The program: prints the help or the version without opening a display, else shows the
// main window until it is closed. Returns the exit status.
int Start(int argc, char** argv);

}  // namespace strivola::app
