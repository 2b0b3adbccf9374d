/*
 * Shows the men's or the women's forecast as a table, events down and years across. ForecastModel
 * serves Qt's indexes, which count data cells only, while the grid's own calls count the names as
 * column 0 and the years as row 0; text() is where both meet. The texts come from a
 * ForecastColumns held by reference and are worked out as cells are asked for. After its years
 * change, reload() must follow, so that the view takes up the new number of columns.
 */
#include "forecast/forecast_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "forecast/columns.h"
#include "model/event_notation.h"
#include "model/events.h"
#include "widgets/palette.h"

namespace strivola::forecast {

namespace colours = widgets::colours;

using widgets::gdFocused;

// Keeps no texts of its own, only a reference to the columns, which must outlive it. Index (0, 0)
// is the first event in the first year, column 1 and row 1 for text().
class ForecastModel : public QAbstractTableModel {
public:
    ForecastModel(ForecastColumns& columns, ForecastGrid::Table table, QObject* parent)
        : QAbstractTableModel(parent), columns_(columns), table_(table)
    {
    }

    ForecastGrid::Table table() const { return table_; }
    int rows() const
    {
        return table_ == ForecastGrid::Table::Men ? model::kMenEvents : model::kWomenEvents;
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The cells of a table have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : rows();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : columns_.count();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return text(index.column() + 1, index.row() + 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? text(section + 1, 0) : text(0, section + 1);
    }

    // Column 3, row 2 asks for year column 2 and event row 2, because ForecastColumns counts years
    // from 0 but rows from 1. The headers come through here too, with row or column 0.
    QString text(int col, int row) const
    {
        if (col == 0) {
            if (row == 0)
                return QCoreApplication::translate("strivola::forecast::ForecastGrid", "Вид");
            const std::string_view name = table_ == ForecastGrid::Table::Men
                                              ? model::MenEventName(row)
                                              : model::WomenEventName(row);
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        if (row == 0)
            return QString::number(columns_.sequence().YearAt(col - 1));
        return table_ == ForecastGrid::Table::Men ? columns_.men(col - 1, row)
                                                  : columns_.women(col - 1, row);
    }

    // The years have already changed in ForecastColumns by now; the reset makes the view ask for
    // everything again. It also drops the current cell, so ForecastGrid::reload() notes that
    // beforehand.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

private:
    ForecastColumns& columns_;
    ForecastGrid::Table table_;
};

namespace {

constexpr int kNameWidth = 90;
constexpr int kYearWidth = 63;
constexpr int kRowHeight = 20;

}  // namespace

ForecastGrid::ForecastGrid(ForecastColumns& columns, Table table, QWidget* parent)
    : OwnerGrid(parent),
      columns_(columns),
      model_(new ForecastModel(columns, table, this)),
      table_(table)
{
    paintFixedByOwner(Fixed::RowAndColumn);
    setModel(model_);
    setItemDelegate(new widgets::OwnerDelegate(this));
    fixSections();
    // The style's own minimum could otherwise be larger than the sizes set below and win over
    // them.
    for (QHeaderView* h : {horizontalHeader(), verticalHeader()})
        h->setMinimumSectionSize(1);
    // Our widths are the cells'; the view's sections hold their grid line too.
    horizontalHeader()->setDefaultSectionSize(kYearWidth + 1);
    horizontalHeader()->setFixedHeight(kRowHeight + 1);
    verticalHeader()->setDefaultSectionSize(kRowHeight + 1);
    fitNames();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void ForecastGrid::fitNames()
{
    // A cell's text starts 6 pixels in; as much room again on its right.
    constexpr int kTextMargins = 12;
    int widest = 0;
    const int rows = table_ == Table::Men ? model::kMenEvents : model::kWomenEvents;
    for (int r = 1; r <= rows; ++r) {
        const std::string_view name =
            table_ == Table::Men ? model::MenEventName(r) : model::WomenEventName(r);
        widest = std::max(widest, fontMetrics().horizontalAdvance(QString::fromUtf8(
                                      name.data(), static_cast<qsizetype>(name.size()))));
    }
    // Never narrower than kNameWidth: a widest name of 70 pixels gives 90, one of 100 gives 112,
    // and the grid line adds 1.
    verticalHeader()->setFixedWidth(std::max(kNameWidth, widest + kTextMargins) + 1);
}

void ForecastGrid::changeEvent(QEvent* event)
{
    OwnerGrid::changeEvent(event);
    // The name column was measured in the old font, so long names could be cut off.
    if (event->type() == QEvent::FontChange)
        fitNames();
}

// Keeps the current cell by its number, not by its year. If the span got shorter, the last column
// takes over: column 30 with 10 years left becomes column 10, index 9 in the model. With no years
// the index is invalid and no cell is current.
void ForecastGrid::reload()
{
    const int c = std::max(col(), 1);
    const int r = std::max(row(), 1);
    model_->reload();
    const int cols = colCount();
    setCurrentIndex(model_->index(r - 1, std::min(c, cols - 1) - 1));
}

QString ForecastGrid::cell(int col, int row) const
{
    return model_->text(col, row);
}

int ForecastGrid::colCount() const
{
    return model_->columnCount() + 1;
}

int ForecastGrid::rowCount() const
{
    return model_->rows() + 1;
}

// Without a current cell this gives 1, the first year, not the column of names; row() does
// likewise.
int ForecastGrid::col() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : 1;
}

int ForecastGrid::row() const
{
    return currentIndex().isValid() ? currentIndex().row() + 1 : 1;
}

QString ForecastGrid::toText() const
{
    // Column by column, each year worked out once and dropped: a walk row
    // by row would work out every column once per row, since the span can
    // be far wider than the columns kept for the view. The rows gather in
    // UTF-8, as the records come, half the size of the text they make.
    const int rows = rowCount();
    const int cols = colCount();
    std::vector<std::string> lines(rows);
    // Each line opens with the event's name, the first one with the corner text, and the years are
    // then added behind tabs.
    for (int r = 0; r < rows; ++r)
        lines[r] = cell(0, r).toStdString();
    const bool men = model_->table() == Table::Men;
    for (int c = 1; c < cols; ++c) {
        const model::ForecastRows column = columns_.workOut(c - 1);
        lines[0] += '\t';
        lines[0] += cell(c, 0).toStdString();
        for (int r = 1; r < rows; ++r) {
            lines[r] += '\t';
            lines[r] += men ? column.men[r].Text : column.women[r].Text;
        }
    }
    // Counts UTF-8 bytes, which are never fewer than the UTF-16 units of the same text, so the
    // reserved room is enough and the text is not moved while it fills.
    qsizetype size = 0;
    for (const std::string& line : lines)
        size += static_cast<qsizetype>(line.size()) + 1;
    QString text;
    text.reserve(size);
    for (std::string& line : lines) {
        text += QString::fromStdString(line);
        text += QLatin1Char('\n');
        // Swapping with an empty string gives the row's memory back at once, where clear() could
        // keep it until the end.
        std::string().swap(line);
    }
    return text;
}

void ForecastGrid::wheelEvent(QWheelEvent* event)
{
    // With every row in view there is nothing to scroll up or down, so
    // the wheel goes through the years instead.
    const QScrollBar* vertical = verticalScrollBar();
    // Rows that do not all fit, a held modifier key or a purely sideways turn get the usual
    // scrolling, and wheelRest_ stays as it was.
    if (vertical->maximum() > vertical->minimum() || event->modifiers() != Qt::NoModifier ||
        event->angleDelta().y() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // A notch is 120; finer wheels and touchpads send parts of one.
    wheelRest_ += event->angleDelta().y();
    // The division drops the fraction toward zero, so the rest keeps its sign: three parts of 50
    // make 150, one notch with 30 left over, and -150 makes -1 with -30 left.
    const int notches = wheelRest_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRest_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    QScrollBar* years = horizontalScrollBar();
    // Turning the wheel up gives positive notches and goes back to earlier years. With 3 scroll
    // lines and a step of 1, a notch moves the bar by 3; setValue() stops at either end.
    years->setValue(years->value() -
                    notches * QApplication::wheelScrollLines() * years->singleStep());
    event->accept();
}

void ForecastDrawCell(ForecastGrid& sender, QPainter& painter, int ACol, int ARow,
                      const QRect& Rect, int State)
{
    const QString text = sender.cell(ACol, ARow);
    const QFontMetrics metrics(sender.font());
    painter.save();
    painter.setFont(sender.font());
    // Keeps a text wider than its cell from running into the neighbours.
    painter.setClipRect(Rect);
    painter.setPen(sender.palette().color(QPalette::WindowText));
    if (ARow == 0) {
        painter.fillRect(Rect, ACol == 0 ? colours::kHeaderBlue : colours::kForecastHeaderOrange);
        // Centred by halves in whole pixels: in a cell 63 wide a text of 30 starts 31 - 15 = 16
        // from the left edge.
        const int x = Rect.left() + Rect.width() / 2 - metrics.horizontalAdvance(text) / 2;
        painter.drawText(x, Rect.top() + 2 + metrics.ascent(), text);
    } else {
        QColor fill = colours::kResultWhite;
        // Focus is tested before the column, so a cell of column 0 drawn as focused is yellow too.
        if (State & gdFocused)
            fill = colours::kNameYellow;
        else if (ACol == 0)
            fill = colours::kSkyBlue;  // the fixed colour
        painter.fillRect(Rect, fill);
        painter.drawText(Rect.left() + 6, Rect.top() + 2 + metrics.ascent(), text);
    }
    // The font, clip and pen set above must not carry over to whatever the painter draws next.
    painter.restore();
}

}  // namespace strivola::forecast
