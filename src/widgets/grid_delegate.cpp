#include "widgets/grid_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "widgets/dialogs.h"
#include "widgets/palette.h"
#include "widgets/string_grid.h"

namespace strivola::widgets {

GridDelegate::GridDelegate(StringGrid* grid) : OwnerDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    KeepWholePastes(*edit);
    edit->setFrame(false);
    edit->setFont(grid_->font());
    edit->setTextMargins(4, 0, 0, 0);
    // Every keystroke reaches the cell at once.
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit] { emit const_cast<GridDelegate*>(this)->commitData(edit); });
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The cell already holds what was typed; rewriting would move the cursor.
    if (edit->text() == text && edit->property("opened").toBool())
        return;
    const bool opening = !edit->property("opened").toBool();
    edit->setText(text);
    if (opening) {
        edit->setProperty("opened", true);
        edit->setProperty("original", text);
        edit->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    // The view's cell rectangle already leaves out the grid line.
    OwnerDelegate::paint(painter, option, index);
    if (CellState(*grid_, index) & gdFocused) {
        QPen pen(colours::kLightInk, 1, Qt::DotLine);
        painter->save();
        painter->setPen(pen);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* editor = qobject_cast<QLineEdit*>(object);
        // Ctrl+C copies the grid, unless the person selected text in the
        // editor to copy that.
        if (editor && key->matches(QKeySequence::Copy) && !editor->hasSelectedText()) {
            grid_->copyToClipboard();
            return true;
        }
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                grid_->toggleEditorByEnter();
                return true;
            case Qt::Key_Escape:
                // The cell gets back what it held when the editing began;
                // every keystroke was already written into it.
                if (editor) {
                    grid_->revertEdit(editor->property("original").toString());
                    emit closeEditor(editor, NoHint);
                }
                return true;
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // Tab leaves the grid; it never walks its cells.
                if (editor) {
                    emit commitData(editor);
                    emit closeEditor(editor, NoHint);
                }
                grid_->moveFocus(key->key() == Qt::Key_Tab &&
                                 !(key->modifiers() & Qt::ShiftModifier));
                return true;
            default:
                grid_->raiseKeyPress(key->text());
                break;
        }
    }
    return OwnerDelegate::eventFilter(object, event);
}

}  // namespace strivola::widgets
