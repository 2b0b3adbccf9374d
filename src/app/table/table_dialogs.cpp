/*
 * Answers the tables' dialog requests with Qt's own file dialog and with the preview found in the
 * print module.
 */
#include "app/table/table_dialogs.h"

#include <QFileDialog>

#include "app/print/print_module.h"
#include "widgets/module.h"

namespace strivola::app {

QString QtTableDialogs::saveFileName(QWidget* parent, const QString& caption,
                                     const QString& suggestedName)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedName,
                                        "Таблицы CSV (*.csv);;Все файлы (*)");
}

void QtTableDialogs::printPreview(QWidget* parent, QPrinter& printer,
                                  const std::function<void(QPrinter&)>& paint)
{
    // Asked by the print module itself, which is therefore loaded.
    QString error;
    if (const auto preview =
            widgets::ModuleFunction<PrintPreviewEntry>(kPrintModule, kPrintPreviewEntry, error)) {
        // The job borrows the caller's printer and paint function by address, so those pointers
        // hold good only while the caller's objects live.
        const PreviewJob job{parent, &printer, &paint};
        preview(&job);
    }
}

}  // namespace strivola::app
