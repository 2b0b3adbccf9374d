#pragma once

#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/journal/journal_window.h"
#include "app/journal/support_journal_files.h"
#include "support/dialogs.h"
#include "support/input.h"
#include "support/window.h"

namespace strivola::testing {

// The journal window over a journal at `path`, its questions scripted and
// driven by the user's mouse and keys: what the window's suites share. A
// suite makes dir, dialogs and files in its init() and calls open().
class JournalWindowHarness {
protected:
    UserInput input;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedJournalFiles> files;
    std::unique_ptr<app::JournalWindow> w;
    QString path;

    void press(QPushButton* button)
    {
        QVERIFY(button->isVisible() && button->isEnabled());
        input.click(button, button->rect().center());
    }

    void open()
    {
        app::JournalWindowLinks links;
        links.dialogs = dialogs.get();
        links.files = files.get();
        links.location = path.toStdString();
        links.showInMain = [](const app::JournalShown&) {};
        w = std::make_unique<app::JournalWindow>(links);
        QVERIFY(ShowActive(w.get()));
    }
};

}  // namespace strivola::testing
