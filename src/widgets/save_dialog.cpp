// The save dialog of QtDialogs.
#include <QFileDialog>
#include <QStringList>

#include "widgets/dialogs.h"

namespace strivola::widgets {

// Asks for a path to save under and returns it, or a null string when the person cancels.
QString QtDialogs::saveFileName(QWidget* parent, const SaveQuestion& question)
{
    QFileDialog dialog(parent, question.caption, question.suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    int chosen = 0;
    for (const FileKind& kind : question.kinds) {
        const bool any = kind.suffix.isEmpty();
        // The kind's own filter is pushed only below, so filters.size() is the index it will get:
        // with kinds txt and csv, a suggested "times.csv" sets chosen to 1.
        if (!any && question.suggested.endsWith("." + kind.suffix, Qt::CaseInsensitive) &&
            chosen == 0)
            chosen = static_cast<int>(filters.size());
        // Gives "Name (*.csv)" for suffix csv and "Name (*)" for none. Each kind adds one filter,
        // so an index into filters also serves for question.kinds.
        filters.push_back(QString("%1 (*%2)").arg(kind.name, any ? "" : "." + kind.suffix));
    }
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters[chosen]);
    if (question.suffixTellsKind && !question.kinds.empty()) {
        dialog.setDefaultSuffix(question.kinds[static_cast<std::size_t>(chosen)].suffix);
        // A name typed without a suffix takes the kind chosen in the list.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
                const auto i = filters.indexOf(filter);
                if (i >= 0)
                    dialog.setDefaultSuffix(question.kinds[static_cast<std::size_t>(i)].suffix);
            });
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace strivola::widgets
