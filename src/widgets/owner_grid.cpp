#include "widgets/owner_grid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "widgets/palette.h"

namespace strivola::widgets {

namespace {

// A header painted by the owner like any other cell.
class OwnerHeader : public QHeaderView {
public:
    OwnerHeader(Qt::Orientation orientation, OwnerGrid* grid)
        : QHeaderView(orientation, grid), grid_(grid)
    {
    }

    // The owner fixes the header's thickness (a grid's row height), so the
    // view never needs the style's measure of the header texts; measuring
    // them anyway would lay out every label in a font of its own.
    QSize sizeHint() const override
    {
        if (orientation() == Qt::Horizontal && minimumHeight() == maximumHeight())
            return {length(), maximumHeight()};
        if (orientation() == Qt::Vertical && minimumWidth() == maximumWidth())
            return {maximumWidth(), length()};
        return QHeaderView::sizeHint();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        painter->save();
        if (orientation() == Qt::Horizontal)
            grid_->paintFixedCell(*painter, section + grid_->fixedCols(), 0, rect);
        else
            grid_->paintFixedCell(*painter, 0, section + 1, rect);
        painter->restore();
    }

private:
    OwnerGrid* grid_;
};

}  // namespace

void OwnerGrid::forgetAccessibleCells()
{
    // The toolkit's accessible table keeps an interface for every cell a
    // screen reader has asked about, and at each insertion or removal of
    // rows walks all of them to renumber them: with a reader following a
    // growing grid, every new row cost as much as all the cells read so
    // far. Told a reset, it lets them go at once, and the insertion that
    // follows walks none. The reader asks again for what it wants to read.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

int CellState(const QAbstractItemView& view, const QModelIndex& index)
{
    if (index != view.currentIndex())
        return 0;
    return view.hasFocus() ? gdSelected | gdFocused : gdSelected;
}

OwnerGrid::OwnerGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
}

QRect OwnerGrid::cellRect(int col, int row) const
{
    const int fixed = fixedCols();
    if (row == 0 && col >= fixed) {
        const QHeaderView* h = horizontalHeader();
        const int section = col - fixed;
        return QRect(h->sectionViewportPosition(section), 0, h->sectionSize(section), h->height());
    }
    return visualRect(model()->index(row - 1, col - fixed));
}

void OwnerGrid::drawCell(QPainter& painter, int col, int row, const QRect& rect, int state)
{
    if (onDrawCell)
        onDrawCell(painter, col, row, rect, state);
}

void OwnerGrid::paintFixedByOwner(Fixed fixed)
{
    setHorizontalHeader(new OwnerHeader(Qt::Horizontal, this));
    if (fixed == Fixed::Row)
        return;
    setVerticalHeader(new OwnerHeader(Qt::Vertical, this));
    setFixedCols(1);
    watchCorner();
}

void OwnerGrid::watchCorner()
{
    if (auto* corner = findChild<QAbstractButton*>()) {
        corner_ = corner;
        corner->installEventFilter(this);
    }
}

void OwnerGrid::paintCorner(QPainter& painter, QWidget& corner)
{
    paintFixedCell(painter, 0, 0, corner.rect());  // like any other fixed cell
}

void OwnerGrid::updateCorner()
{
    if (corner_)
        corner_->update();
}

void OwnerGrid::fixSections()
{
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()}) {
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setSectionsClickable(false);
        h->setHighlightSections(false);
    }
}

void OwnerGrid::paintFixedCell(QPainter& painter, int col, int row, const QRect& section)
{
    drawCell(painter, col, row, section.adjusted(0, 0, -1, -1), gdFixed);
    painter.setPen(colours::kShadow);
    painter.drawLine(section.topRight(), section.bottomRight());
    painter.drawLine(section.bottomLeft(), section.bottomRight());
}

void OwnerGrid::copyToClipboard()
{
    QApplication::clipboard()->setText(toText());
}

bool OwnerGrid::gridKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        return true;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        event->ignore();  // the window moves the focus
        return true;
    }
    return false;
}

void OwnerGrid::keyPressEvent(QKeyEvent* event)
{
    if (!gridKey(event))
        QTableView::keyPressEvent(event);
}

bool OwnerGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter p(corner_);
        paintCorner(p, *corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void OwnerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    owner_->drawCell(*painter, index.column() + owner_->fixedCols(), index.row() + 1, option.rect,
                     CellState(*owner_, index));
}

}  // namespace strivola::widgets
