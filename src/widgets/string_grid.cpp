#include "widgets/string_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include <array>
#include <limits>
#include <vector>

#include "widgets/palette.h"
#include "widgets/table_text.h"

namespace strivola::widgets {

// Row 0 of the grid is the model's header; grid row r > 0 is model row r-1.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(QObject* parent) : QAbstractTableModel(parent), rows_(2) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size()) - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole) {
            // One text for the pointer and the screen reader.
            const QString tip = toolTip ? toolTip(index.column(), index.row() + 1) : QString();
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return rows_[index.row() + 1][index.column()];
    }

    std::function<QString(int col, int row)> toolTip;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
            return rows_[0][section];
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        set(index.column(), index.row() + 1, value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1)
            f |= Qt::ItemIsEditable;
        return f;
    }

    const QString& get(int col, int row) const { return rows_.at(row)[col]; }

    void set(int col, int row, const QString& text)
    {
        QString& cell = rows_.at(row)[col];
        if (cell == text)
            return;
        cell = text;
        if (row == 0) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        } else {
            const QModelIndex i = index(row - 1, col);
            emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
        }
    }

    int gridRows() const { return static_cast<int>(rows_.size()); }

    void setGridRows(int rows)
    {
        rows = std::max(rows, 1);
        const int now = gridRows();
        if (rows > now) {
            beginInsertRows({}, now - 1, rows - 2);
            rows_.resize(rows);
            endInsertRows();
        } else if (rows < now) {
            beginRemoveRows({}, rows - 1, now - 2);
            rows_.resize(rows);
            endRemoveRows();
        }
    }

private:
    std::vector<std::array<QString, 2>> rows_;
};

// Every change of the current cell passes here, whether it comes from the
// mouse, the keys or the program: the grid may refuse it, and then nothing
// moves and nothing is selected.
class GridSelectionModel : public QItemSelectionModel {
public:
    GridSelectionModel(QAbstractItemModel* model, StringGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid)
    {
    }

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        if (index.isValid() && index != currentIndex() && !grid_->allowMove(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    // The one-index form is how a screen reader's action selects a cell: a
    // cell other than the current one is a request to move there, through
    // the check like any other move. The current cell is never deselected.
    void select(const QModelIndex& index, SelectionFlags command) override
    {
        if (index.isValid() && index != currentIndex() && (command & Select)) {
            grid_->setCurrentCell(index.column(), index.row() + 1);
            return;
        }
        select(QItemSelection(index, index), command);
    }

    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        // The selection is the current cell, always: a click on the empty part
        // of the grid or a drag over other cells must not clear or widen it.
        const QModelIndexList indexes = selection.indexes();
        if (currentIndex().isValid() && indexes.isEmpty())
            return;
        for (const QModelIndex& i : indexes) {
            if (i != currentIndex())
                return;
        }
        if (currentIndex().isValid() && !(command & Select))
            return;
        QItemSelectionModel::select(selection, command);
    }

    // The grid's own moves that no check precedes (its initial cell).
    void place(const QModelIndex& index)
    {
        QItemSelectionModel::setCurrentIndex(index, ClearAndSelect);
    }

private:
    StringGrid* grid_;
};

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        // A paste must reach the commit whole, however long: a cut text
        // could read as another, valid result.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setFrame(false);
        edit->setFont(grid_->font());
        edit->setTextMargins(4, 0, 0, 0);
        // Every keystroke reaches the cell at once.
        connect(edit, &QLineEdit::textEdited, this,
                [this, edit] { emit const_cast<GridDelegate*>(this)->commitData(edit); });
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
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

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const int state = CellState(*grid_, index);
        // The view's cell rectangle already leaves out the grid line.
        const QRect rect = option.rect;
        grid_->drawCell(*painter, index.column(), index.row() + 1, rect, state);
        if (state & gdFocused) {
            QPen pen(colours::kLightInk, 1, Qt::DotLine);
            painter->save();
            painter->setPen(pen);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* editor = qobject_cast<QLineEdit*>(object);
            // Ctrl+C copies the grid, unless the person selected text in the
            // editor to copy that.
            if (editor && key->matches(QKeySequence::Copy) && !editor->hasSelectedText()) {
                grid_->commitAndCopy();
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
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    StringGrid* grid_;
};

// The fixed header row, painted by the owner like any other cell.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const QRect cell = rect.adjusted(0, 0, -1, -1);
        painter->save();
        grid_->drawCell(*painter, section, 0, cell, gdFixed);
        // A raised edge, then the grid line on the right and bottom.
        painter->setPen(colours::kLightInk);
        painter->drawLine(cell.topLeft(), cell.topRight());
        painter->drawLine(cell.topLeft(), cell.bottomLeft());
        painter->setPen(colours::kShadow);
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->setPen(grid_->gridStyle() == Qt::NoPen ? Qt::NoPen : QPen(colours::kGridLine));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    StringGrid* grid_;
};

int CellState(const QAbstractItemView& view, const QModelIndex& index)
{
    if (index != view.currentIndex())
        return 0;
    return view.hasFocus() ? gdSelected | gdFocused : gdSelected;
}

StringGrid::StringGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), delegate_(new GridDelegate(this))
{
    setModel(model_);
    model_->toolTip = [this](int col, int row) { return onToolTip ? onToolTip(col, row) : QString(); };
    selection_ = new GridSelectionModel(model_, this);
    QItemSelectionModel* old = selectionModel();
    setSelectionModel(selection_);
    delete old;
    setItemDelegate(delegate_);
    setHorizontalHeader(new GridHeader(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setDragEnabled(false);
    setAutoScroll(false);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setRowHeight(22);
    // The grid's first current cell, as a new grid has it: column 0, row 1.
    selection_->place(model_->index(0, 0));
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
    model_->setGridRows(rows);
}

void StringGrid::setColWidth(int col, int width)
{
    // Our width is the cell's; the view's section holds its grid line too.
    setColumnWidth(col, width + 1);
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

QRect StringGrid::cellRect(int col, int row) const
{
    if (row == 0) {
        const QHeaderView* h = horizontalHeader();
        return QRect(h->sectionViewportPosition(col), 0, h->sectionSize(col), h->height());
    }
    return visualRect(model_->index(row - 1, col));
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

void StringGrid::drawCell(QPainter& painter, int col, int row, const QRect& rect, int state)
{
    if (onDrawCell)
        onDrawCell(painter, col, row, rect, state);
}

QString StringGrid::toText() const
{
    return TableText(rowCount(), 2, [this](int c, int r) { return cell(c, r); });
}

void StringGrid::commitAndCopy()
{
    // What is copied is always a consistent sheet: the pending edit is
    // committed as leaving the cell would commit it, and a refusal copies
    // nothing.
    if (onCommit && !onCommit())
        return;
    QApplication::clipboard()->setText(toText());
}

void StringGrid::revertEdit(const QString& text)
{
    if (currentIndex().isValid())
        setCell(col(), row(), text);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        commitAndCopy();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            toggleEditorByEnter();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();  // the window moves the focus
            return;
        default:
            break;
    }
    raiseKeyPress(event->text());
    QTableView::keyPressEvent(event);
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    // The press gave the grid the focus first; if leaving the old control
    // was refused, the focus is elsewhere and the click selects nothing.
    if (!hasFocus()) {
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
    // The release of a press that got no focus is as dead as the press:
    // the view would select (and so commit) the cell under it.
    if (!hasFocus()) {
        event->accept();
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag moves the current cell with the pointer, each step through the
    // selection check; a refused commit ends the drag where it stands.
    if (!(event->buttons() & Qt::LeftButton) || !hasFocus() || dragStopped_ || isEditing()) {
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

FocusWatcher::FocusWatcher(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::focusChanged);
}

void FocusWatcher::watch(StringGrid* grid)
{
    grids_.append(grid);
}

StringGrid* FocusWatcher::gridOf(QWidget* w) const
{
    for (StringGrid* g : grids_) {
        if (w == g || g->isAncestorOf(w))
            return g;
    }
    return nullptr;
}

void FocusWatcher::focusChanged(QWidget*, QWidget* now)
{
    // While an Exit or Enter handler runs, the focus moves are its own (it
    // gives the focus back) or the window's losing and regaining activation
    // around a message box. On a real X server that activation comes later
    // and in any order, so these moves are never read as the user's.
    if (busy_)
        return;
    if (!now || now->window() != window_)
        return;  // another window, a menu or a dialog: no control of ours changed
    StringGrid* next = gridOf(now);
    if (next == active_)
        return;
    StringGrid* prev = active_;
    active_ = next;
    busy_ = true;
    if (prev && prev->onExit) {
        prev->onExit();
        // Whether the handler gave the focus back is told by the window's own
        // focus widget: a window that is not active at that moment records
        // the focus there and reports no change.
        if (StringGrid* landed = gridOf(window_->focusWidget()); landed != next) {
            active_ = landed;
            busy_ = false;
            return;
        }
    }
    if (next && next->onEnter)
        next->onEnter();
    active_ = gridOf(window_->focusWidget());
    busy_ = false;
}

}  // namespace strivola::widgets
