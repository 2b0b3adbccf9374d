#include "widgets/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "widgets/focus_watcher.h"
#include "widgets/grid_delegate.h"
#include "widgets/grid_model.h"
#include "widgets/grid_selection.h"
#include "widgets/palette.h"
#include "widgets/table_text.h"

namespace strivola::widgets {

StringGrid::StringGrid(QWidget* parent) : OwnerGrid(parent), model_(new GridModel(this))
{
    // The headers are settled before the model comes, so that the view
    // lays out its sections once.
    paintFixedByOwner(Fixed::Row);
    verticalHeader()->hide();
    setRowHeight(22);
    setModel(model_);
    model_->toolTip = [this](int col, int row) {
        return onToolTip ? onToolTip(col, row) : QString();
    };
    auto* selection = new GridSelectionModel(model_, this);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(selection);
    delete old;
    setItemDelegate(new GridDelegate(this));
    fixSections();
    horizontalHeader()->setStretchLastSection(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setDragEnabled(false);
    setAutoScroll(false);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The grid's first current cell, as a new grid has it: column 0, row 1.
    selection->place(model_->index(0, 0));
}

StringGrid::~StringGrid() = default;

QString StringGrid::cell(int col, int row) const
{
    return model_->get(col, row);
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    model_->set(col, row, text);
}

int StringGrid::rowCount() const
{
    return model_->gridRows();
}

void StringGrid::setRowCount(int rows)
{
    if (std::max(rows, 1) != rowCount())
        forgetAccessibleCells();
    model_->setGridRows(rows);
}

void StringGrid::setColWidth(int col, int width)
{
    // Our width is the cell's; the view's section holds its grid line too.
    setColumnWidth(col, width + 1);
}

void StringGrid::beginUpdate()
{
    model_->beginUpdate();
}

void StringGrid::endUpdate()
{
    model_->endUpdate();
}

void StringGrid::setRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height + 1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setFixedHeight(height + 1);
}

int StringGrid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

int StringGrid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

void StringGrid::setCurrentCell(int col, int row)
{
    if (row < 1 || row >= rowCount() || col < 0 || col > 1)
        return;
    selectionModel()->setCurrentIndex(model_->index(row - 1, col),
                                      QItemSelectionModel::ClearAndSelect);
}

bool StringGrid::isEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

QLineEdit* StringGrid::editor() const
{
    if (!isEditing())
        return nullptr;
    for (QLineEdit* e : viewport()->findChildren<QLineEdit*>()) {
        if (e->isVisible())
            return e;
    }
    return nullptr;
}

bool StringGrid::allowMove(const QModelIndex& to)
{
    bool can = true;
    if (onSelectCell)
        onSelectCell(to.column(), to.row() + 1, can);
    return can;
}

void StringGrid::raiseKeyPress(const QString& text)
{
    if (text.size() == 1 && onKeyPress) {
        const QChar c = text.front();
        // The sheet looks only at carriage returns; other characters pass as
        // themselves when they fit one byte.
        onKeyPress(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\0');
    }
}

void StringGrid::toggleEditorByEnter()
{
    const bool wasEditing = isEditing();
    if (onKeyPress)
        onKeyPress('\r');
    if (wasEditing) {
        if (QWidget* w = QApplication::focusWidget(); w && isAncestorOf(w) && isEditing()) {
            commitData(w);
            closeEditor(w, QAbstractItemDelegate::NoHint);
        }
    } else if (hasFocus() && currentIndex().isValid()) {
        QTableView::edit(currentIndex(), QAbstractItemView::EditKeyPressed, nullptr);
    }
}

void StringGrid::moveFocus(bool next)
{
    focusNextPrevChild(next);
}

void StringGrid::paintFixedCell(QPainter& painter, int col, int row, const QRect& section)
{
    const QRect cell = section.adjusted(0, 0, -1, -1);
    drawCell(painter, col, row, cell, gdFixed);
    // A raised edge, then the grid line on the right and bottom.
    painter.setPen(colours::kLightInk);
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.setPen(colours::kShadow);
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.setPen(gridStyle() == Qt::NoPen ? Qt::NoPen : QPen(colours::kGridLine));
    painter.drawLine(section.topRight(), section.bottomRight());
    painter.drawLine(section.bottomLeft(), section.bottomRight());
}

QString StringGrid::toText() const
{
    return TableText(rowCount(), 2, [this](int c, int r) { return cell(c, r); });
}

void StringGrid::copyToClipboard()
{
    // What is copied is always a consistent sheet: the pending edit is
    // committed as leaving the cell would commit it, and a refusal copies
    // nothing.
    if (onCommit && !onCommit())
        return;
    OwnerGrid::copyToClipboard();
}

bool StringGrid::revertEdit(const QString& opened)
{
    if (!currentIndex().isValid())
        return false;
    // After a refusal the cell holds the refused text, and an editor opened
    // on it takes that as its first text: only the owner knows the last
    // accepted one.
    const std::optional<QString> accepted = onAcceptedText ? onAcceptedText(col(), row()) : opened;
    const QString text = accepted.value_or(opened);
    if (cell(col(), row()) == text)
        return false;
    setCell(col(), row(), text);
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (gridKey(event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        toggleEditorByEnter();
        return;
    }
    // Esc with the editor closed, as after a refusal: the cell's own text
    // goes back too.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        revertEdit(cell(col(), row()))) {
        event->accept();
        return;
    }
    raiseKeyPress(event->text());
    QTableView::keyPressEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    // The press gave the grid the focus first; if leaving the old control
    // was refused, the focus is elsewhere and the click selects nothing.
    pressDead_ = !PressLands(*this);
    if (pressDead_) {
        event->accept();
        return;
    }
    dragStopped_ = false;
    QTableView::mousePressEvent(event);
    // A press on a cell that the selection check refused ends the drag
    // there: the refusal is told once, not again at every cell crossed.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at.column() != 0 && currentIndex() != at)
        dragStopped_ = true;
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The release of a dead press is as dead as the press: the view would
    // select (and so commit) the cell under it.
    if (std::exchange(pressDead_, false)) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag moves the current cell with the pointer, each step through the
    // selection check; a refused commit ends the drag where it stands.
    if (!(event->buttons() & Qt::LeftButton) || pressDead_ || dragStopped_ || isEditing()) {
        event->accept();
        return;
    }
    const QModelIndex to = indexAt(event->position().toPoint());
    if (!to.isValid() || to == currentIndex() || to.column() == 0) {
        event->accept();
        return;
    }
    setCurrentCell(to.column(), to.row() + 1);
    if (currentIndex() != to)
        dragStopped_ = true;
    event->accept();
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Only the current cell is ever edited.
    if (index != currentIndex())
        return false;
    return QTableView::edit(index, trigger, event);
}

}  // namespace strivola::widgets
