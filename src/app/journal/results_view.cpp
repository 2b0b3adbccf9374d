/*
 * Opens cells of a results table for typing and closes them again, and turns a plain Enter into a
 * signal that carries the current index.
 */
#include "app/journal/results_view.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace strivola::app {

ResultsView::ResultsView(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(true);
}

void ResultsView::reopen(const QModelIndex& index, const QString& typed)
{
    setCurrentIndex(index);
    edit(index);
    // The editor exists only once edit() has opened the cell, so the typed text goes in last; if
    // no editor opens, the text is dropped.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index)))
        editor->setText(typed);
}

void ResultsView::commitEditor()
{
    QWidget* editor = editing() ? indexWidget(currentIndex()) : nullptr;
    if (!editor)
        return;
    // Closing with NoHint stores nothing by itself, so the text must reach the model first.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void ResultsView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a cell is being typed in, Enter goes on to the base class.
    if (enter && state() != EditingState && event->modifiers() == Qt::NoModifier) {
        if (currentIndex().isValid())
            emit sendToMain(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace strivola::app
