/*
 * Asks Qt's own file dialog, naming no starting folder; cancelling gives an empty string.
 */
#include "app/journal/journal_files.h"

#include <QFileDialog>

namespace strivola::app {

QString QtJournalFiles::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

}  // namespace strivola::app
