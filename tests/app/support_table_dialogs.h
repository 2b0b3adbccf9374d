#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "app/table_dialogs.h"

namespace strivola::testing {

// Answers the file dialog and the question of which pages from a script,
// prints every preview into a PDF file instead of showing it, and notes the
// progress of the pages, stopping it where told.
class ScriptedTableDialogs : public app::TableDialogs {
public:
    QString saveFileName(QWidget*, const QString& caption, const QString&) override
    {
        saveCaptions.push_back(caption);
        return saveAnswer;
    }
    std::optional<app::PageRange> pagesToPrint(QWidget*, int pageCount, int suggested) override
    {
        asked.push_back({pageCount, suggested});
        return pagesAnswer;
    }
    void printPreview(QWidget*, QPrinter& printer,
                      const std::function<bool(QPrinter&)>& paint) override
    {
        ++previews;
        orientation = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        previewKept = paint(printer);
    }
    std::unique_ptr<app::PrintProgress> printProgress(QWidget*, int pages) override
    {
        progressTotals.push_back(pages);
        progressDone.emplace_back();
        return std::make_unique<Progress>(*this);
    }

    QString saveAnswer;  // empty: Cancel
    std::vector<QString> saveCaptions;
    // What the question of pages answers (nothing: Cancel), and what it was
    // asked: the page count and the suggested last page.
    std::optional<app::PageRange> pagesAnswer;
    std::vector<std::pair<int, int>> asked;
    QString pdfPath;
    int previews = 0;
    bool previewKept = false;  // the last paint ran to its end
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Per progress shown: its total, and every count it was told.
    std::vector<int> progressTotals;
    std::vector<std::vector<int>> progressDone;
    int stopAfter = 0;  // the page count at which the user stops; 0: never

private:
    class Progress : public app::PrintProgress {
    public:
        explicit Progress(ScriptedTableDialogs& owner) : owner_(owner) {}
        bool pageDone(int done) override
        {
            owner_.progressDone.back().push_back(done);
            return owner_.stopAfter == 0 || done < owner_.stopAfter;
        }

    private:
        ScriptedTableDialogs& owner_;
    };
};

}  // namespace strivola::testing
