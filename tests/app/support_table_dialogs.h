#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include <vector>

#include "app/table/table_dialogs.h"

namespace strivola::testing {

// Answers the file dialog from a script and prints every preview into a
// PDF file instead of showing it.
class ScriptedTableDialogs : public app::TableDialogs {
public:
    QString saveFileName(QWidget*, const QString& caption, const QString&) override
    {
        saveCaptions.push_back(caption);
        return saveAnswer;
    }
    void printPreview(QWidget*, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override
    {
        ++previews;
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        paint(printer);
    }

    QString saveAnswer;  // empty: Cancel
    std::vector<QString> saveCaptions;
    QString pdfPath;
    int previews = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

}  // namespace strivola::testing
