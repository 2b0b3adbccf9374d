/*
 * Shows a refused import as a summary above a list of its faulty rows. The report may carry fewer
 * problems than it counts, and a closing line then gives the number left out. All texts are made
 * in the constructor, so the report is not needed afterwards.
 */
#include "app/journal/import_problems_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace strivola::app {

ImportProblemsDialog::ImportProblemsDialog(const QString& file, const journal::ImportReport& report,
                                           QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Импорт"));
    Summary = new QLabel(tr("%1: строк с ошибками — %2. Ничего не импортировано.")
                             .arg(file)
                             .arg(report.problemCount),
                         this);
    Summary->setWordWrap(true);
    Problems = new QListWidget(this);
    Problems->setAccessibleName(tr("Строки с ошибками"));
    for (const sheet::RowProblem& p : report.problems) {
        QString line = tr("Строка %1").arg(p.line);
        // A problem tied to no field gives "Строка 7: message"; otherwise the field's name stands
        // after a comma, before the colon.
        if (!p.field.empty())
            line += QStringLiteral(", %1").arg(QString::fromStdString(p.field));
        Problems->addItem(line + QStringLiteral(": ") + QString::fromStdString(p.message));
    }
    // With 250 problems counted and 100 carried, the last line says 150; when all are carried, no
    // line is added.
    const auto more = report.problemCount - static_cast<std::int64_t>(report.problems.size());
    if (more > 0)
        Problems->addItem(tr("и ещё строк с ошибками: %1").arg(more));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Problems, 1);
    layout->addWidget(buttons);
    resize(560, 360);
}

}  // namespace strivola::app
