/*
 * Fixes what passes between the program and its print module: for each entry point a name to look
 * up, a pointer type, and a struct that carries the arguments behind one pointer.
 */
#pragma once

#include <QString>

#include <vector>

#include "app/print/table_print.h"
#include "widgets/dialogs.h"

class QPrinter;
class QWidget;

namespace strivola::app {

// The print module's entry points, by name, and their types.
inline constexpr char kPrintModule[] = "strivola_print";

struct PrintJob {
    QWidget* parent = nullptr;
    widgets::Dialogs* printing = nullptr;
    QString documentName;
    // Moved out by the entry point, so a job serves one call.
    std::vector<PrintSection> sections;
};
inline constexpr char kPrintTablesEntry[] = "StrivolaPrintTables";
using PrintTablesEntry = void (*)(PrintJob* job);

struct PreviewJob {
    QWidget* parent = nullptr;
    QPrinter* printer = nullptr;
    const widgets::PaintPages* paint = nullptr;
};
inline constexpr char kPrintPreviewEntry[] = "StrivolaPrintPreview";
using PrintPreviewEntry = void (*)(const PreviewJob* job);

}  // namespace strivola::app
