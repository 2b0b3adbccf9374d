#pragma once

#include <QString>

#include <functional>
#include <string>

#include "sheet/journal_row.h"

class QWidget;

namespace strivola::widgets {
class Dialogs;
}

namespace strivola::app {

class JournalFiles;

// A result of the journal sent to the main window, which shows its
// equivalents as if it had been typed there.
struct JournalShown {
    sheet::JournalEvent event;
    double value = 0;
    bool men = true;  // whose scale a distance's time is on
};

// What the journal window takes from the program around it.
struct JournalWindowLinks {
    widgets::Dialogs* dialogs = nullptr;  // required: messages, saving and printing
    JournalFiles* files = nullptr;        // null: the real file dialog
    QString decimalSeparator = ",";       // for marks and levels
    std::string location;                 // the journal's file; empty: the default one
    std::function<void(const JournalShown&)> showInMain;  // required
    std::function<void()> help;                           // F1: the user guide
};

// The journal window lives in a module of its own, with the journal and the
// toolkit's database library behind it, loaded the first time it opens: the
// program's start never waits for either.
inline constexpr char kJournalModule[] = "strivola_journal_window";
inline constexpr char kJournalEntry[] = "StrivolaNewJournalWindow";
using JournalEntry = QWidget* (*)(const JournalWindowLinks* links, QWidget* parent);

// The window from the module; nullptr, with the reason in `error`, when the
// module cannot be loaded.
QWidget* LoadJournalWindow(const JournalWindowLinks& links, QWidget* parent, QString& error);

}  // namespace strivola::app
