/*
 * Puts Qt's own save and print preview dialogs behind the interface the table commands call. Both
 * dialogs are modal: each call returns only once the user has closed the dialog.
 */
#include "app/table_dialogs.h"

#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace strivola::app {

// A cancelled dialog gives a null string, which SaveTableAsCsv sees as empty and stops.
QString QtTableDialogs::saveFileName(QWidget* parent, const QString& caption,
                                     const QString& suggestedName)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName,
                                        "Таблицы CSV (*.csv);;Все файлы (*)");
}

void QtTableDialogs::printPreview(QWidget* parent, QPrinter& printer,
                                  const std::function<void(QPrinter&)>& paint)
{
    QPrintPreviewDialog dialog(&printer, parent);
    // Qt emits this whenever the preview needs its pages drawn, so paint can run more than once.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}

}  // namespace strivola::app
