#pragma once

#include <QDialog>

#include "journal/journal.h"

class QListWidget;
class QLabel;

namespace strivola::app {

// Every refused row of an import in one list: its line, field and the
// program's message. Nothing was imported.
class ImportProblemsDialog : public QDialog {
    Q_OBJECT

public:
    ImportProblemsDialog(const QString& file, const journal::ImportReport& report, QWidget* parent);

    QLabel* Summary = nullptr;
    QListWidget* Problems = nullptr;
};

}  // namespace strivola::app
