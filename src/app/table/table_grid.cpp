#include "app/table/table_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "app/table/busy_cursor.h"
#include "app/table/plain_table.h"
#include "app/table/qt_text.h"
#include "app/table/table_export.h"
#include "widgets/palette.h"

namespace strivola::app {

namespace {

constexpr int kRowsKept = 2000;
constexpr int kInputWidth = 90;     // at least
constexpr int kCornerMargins = 12;  // the header's text margins, both sides
constexpr int kResultWidth = 100;
constexpr int kRowHeight = 21;

// A refusal is drawn from the row's first cell on, each cell showing its
// part of the message, so that it reads across the row.
class Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(QTableView* view) : QStyledItemDelegate(view), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!index.data(TableModel::kRefusalRole).toBool()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell without its text, as the base class would draw it.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QString message = index.siblingAtColumn(0).data(Qt::DisplayRole).toString();
        const int x = view_->columnViewportPosition(0) + 4;
        painter->save();
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        painter->setPen(widgets::colours::kRefusalRed);
        painter->drawText(QRect(x, option.rect.top(), 100000, option.rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, message);
        painter->restore();
    }

private:
    QTableView* view_;
};

}  // namespace

TableModel::TableModel(QObject* parent) : QAbstractTableModel(parent), cache_(kRowsKept) {}

void TableModel::setTable(std::shared_ptr<const sheet::EquivalenceTable> table)
{
    beginResetModel();
    table_ = std::move(table);
    cache_.clear();
    computed_ = 0;
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->RowCount());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->Columns().size());
}

const sheet::TableRow& TableModel::rowAt(int row) const
{
    if (const sheet::TableRow* kept = cache_.object(row))
        return *kept;
    auto* fresh = new sheet::TableRow(table_->Row(row));
    ++computed_;
    cache_.insert(row, fresh);
    return *fresh;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !table_)
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != kRefusalRole)
        return {};
    const sheet::TableRow& row = rowAt(index.row());
    const bool refused = !row.outcome.answer;
    switch (role) {
        case kRefusalRole:
            return refused;
        case Qt::ToolTipRole:
            return refused ? QVariant(Text(row.outcome.message)) : QVariant();
        default:
            if (refused)
                return index.column() == 0 ? Text(row.outcome.message) : QString();
            const auto& column = table_->Columns()[static_cast<std::size_t>(index.column())];
            return Text(sheet::ResultOf(*row.outcome.answer, column).Text);
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !table_)
        return {};
    if (orientation == Qt::Horizontal)
        return Text(table_->Heading(static_cast<std::size_t>(section)));
    return Text(table_->InputText(section));
}

TableGrid::TableGrid(QWidget* parent) : OwnerGrid(parent), model_(new TableModel(this))
{
    setModel(model_);
    setItemDelegate(new Delegate(this));
    setFixedCols(1);
    // Fixed sizes: the view never measures its cells, so it never asks for
    // a row that is not shown.
    fixSections();
    horizontalHeader()->setDefaultSectionSize(kResultWidth);
    horizontalHeader()->setFixedHeight(kRowHeight + 2);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setFixedWidth(kInputWidth);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    watchCorner();
}

// The corner names the first column, the results of the range.
void TableGrid::paintCorner(QPainter& painter, QWidget& corner)
{
    QStyleOptionHeader opt;
    opt.initFrom(&corner);
    opt.rect = corner.rect();
    opt.state |= QStyle::State_Enabled;
    opt.palette.setCurrentColorGroup(QPalette::Active);
    opt.text = model_->table() ? Text(model_->table()->InputHeading()) : QString();
    opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    corner.style()->drawControl(QStyle::CE_Header, &opt, &painter, &corner);
}

void TableGrid::setTable(std::shared_ptr<const sheet::EquivalenceTable> table)
{
    model_->setTable(std::move(table));
    // The input column is as wide as its heading in the corner, "Ввод: "
    // and the row's name, so that the heading is read whole.
    const QString heading = model_->table() ? Text(model_->table()->InputHeading()) : QString();
    verticalHeader()->setFixedWidth(
        std::max(kInputWidth, fontMetrics().horizontalAdvance(heading) + kCornerMargins));
    // A result column is as wide as its event's heading where that is
    // longer than the common width ("Марафон (муж.)", the English names).
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString name = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        horizontalHeader()->resizeSection(
            c, std::max(kResultWidth, metrics.horizontalAdvance(name) + kCornerMargins));
    }
    updateCorner();
    // Accessibility asks for the current cell: give the view one.
    if (model_->rowCount() > 0 && model_->columnCount() > 0)
        setCurrentIndex(model_->index(0, 0));
}

QString TableGrid::toText() const
{
    if (!model_->table())
        return {};
    return TabSeparatedText(PlainTableOf(*model_->table()));
}

void TableGrid::copyToClipboard()
{
    // A long table takes a moment to work out whole.
    const BusyCursor busy;
    OwnerGrid::copyToClipboard();
}

}  // namespace strivola::app
