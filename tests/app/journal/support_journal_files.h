#pragma once

#include <QString>

#include <deque>
#include <vector>

#include "app/journal/journal_files.h"

namespace strivola::testing {

// Answers the journal window's file dialog from a script: empty is Cancel.
class ScriptedJournalFiles : public app::JournalFiles {
public:
    QString openFileName(QWidget*, const QString& caption, const QString&) override
    {
        captions.push_back(caption);
        if (answers.empty())
            return {};
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<QString> answers;
    std::vector<QString> captions;
};

}  // namespace strivola::testing
