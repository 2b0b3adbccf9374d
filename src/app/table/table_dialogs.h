#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace strivola::app {

// The file and print dialogs of the tables, apart from the program's other
// dialogs so that tests answer them without a person.
class TableDialogs {
public:
    virtual ~TableDialogs() = default;

    // The file to save into, or empty when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedName) = 0;
    // Shows the pages `paint` draws on the printer, and prints them if asked.
    virtual void printPreview(QWidget* parent, QPrinter& printer,
                              const std::function<void(QPrinter&)>& paint) = 0;
};

// The real dialogs.
class QtTableDialogs : public TableDialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption,
                         const QString& suggestedName) override;
    void printPreview(QWidget* parent, QPrinter& printer,
                      const std::function<void(QPrinter&)>& paint) override;
};

}  // namespace strivola::app
