/*
 * Asks for a picture's file name in a dialog built anew for each call, offering PNG and SVG, and
 * hands the choice back as a path; nothing is written here.
 */
#include "forecast/save_dialog.h"

#include <QFileDialog>

namespace strivola::forecast {

QString QtSaveDialog::pictureFileName(QWidget* parent, const QString& suggested)
{
    QFileDialog dialog(parent, "Сохранить график", suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString png = "Рисунок PNG (*.png)";
    const QString svg = "Рисунок SVG (*.svg)";
    dialog.setNameFilters({png, svg});
    dialog.setDefaultSuffix("png");
    // A name typed without a suffix takes the kind chosen in the list.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        dialog.setDefaultSuffix(filter == svg ? "svg" : "png");
    });
    if (suggested.endsWith(".svg", Qt::CaseInsensitive))
        dialog.selectNameFilter(svg);
    // Acceptance without a file counts as a cancel: both give the empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace strivola::forecast
