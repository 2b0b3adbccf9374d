#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/table_print.h"

class QPrinter;
class QWidget;

namespace strivola::app {

// How far the pages of a print have come, while they are drawn.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // `done` pages of the whole are drawn; false once the user has asked
    // to stop.
    virtual bool pageDone(int done) = 0;
};

// The file and print dialogs of the tables, apart from the program's other
// dialogs so that tests answer them without a person.
class TableDialogs {
public:
    virtual ~TableDialogs() = default;

    // The file to save into, or empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedName) = 0;
    // Which of `pageCount` pages to print, offering the first `suggested`;
    // nothing when the user cancels.
    virtual std::optional<PageRange> pagesToPrint(QWidget* parent, int pageCount,
                                                  int suggested) = 0;
    // Shows the pages `paint` draws on the printer, and prints them if
    // asked; `paint` returns false when the user stopped it, and the
    // preview then closes.
    virtual void printPreview(QWidget* parent, QPrinter& printer,
                              const std::function<bool(QPrinter&)>& paint) = 0;
    // Shows how far the drawing of `pages` pages has come, with a way to
    // stop it, until the result is deleted.
    virtual std::unique_ptr<PrintProgress> printProgress(QWidget* parent, int pages) = 0;
};

// The real dialogs.
class QtTableDialogs : public TableDialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption,
                         const QString& suggestedName) override;
    std::optional<PageRange> pagesToPrint(QWidget* parent, int pageCount, int suggested) override;
    void printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<bool(QPrinter&)>& paint) override;
    std::unique_ptr<PrintProgress> printProgress(QWidget* parent, int pages) override;
};

}  // namespace strivola::app
