#pragma once

#include <QString>

class QWidget;

namespace strivola::app {

// The file dialog that picks a file to read (a journal, a CSV to import),
// apart from the program's other dialogs so that tests answer it.
class JournalFiles {
public:
    virtual ~JournalFiles() = default;
    // The chosen file, or empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
};

// The real dialog.
class QtJournalFiles : public JournalFiles {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
};

}  // namespace strivola::app
