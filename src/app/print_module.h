/*
 * The contract between the program and the print module: each entry has a name to look it up by, a
 * function type to call it through and a job struct that carries its arguments behind one pointer.
 */
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "app/table_print.h"

class QPrinter;
class QWidget;

namespace strivola::app {

class TableDialogs;

// The print module's entry points, by name, and their types.
inline constexpr char kPrintModule[] = "strivola_print";

struct PrintJob {
    QWidget* parent = nullptr;
    TableDialogs* printing = nullptr;
    QString documentName;
    // The entry moves these out, so a job serves one call.
    std::vector<PrintSection> sections;
};
inline constexpr char kPrintTablesEntry[] = "StrivolaPrintTables";
using PrintTablesEntry = void (*)(PrintJob* job);

struct PreviewJob {
    QWidget* parent = nullptr;
    QPrinter* printer = nullptr;
    // Borrowed for the call and must be set, since the entry dereferences it.
    const std::function<bool(QPrinter&)>* paint = nullptr;
};
inline constexpr char kPrintPreviewEntry[] = "StrivolaPrintPreview";
using PrintPreviewEntry = void (*)(const PreviewJob* job);

}  // namespace strivola::app
