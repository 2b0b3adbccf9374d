#pragma once

#include "widgets/owner_grid.h"

namespace strivola::forecast {

class ForecastColumns;
class ForecastModel;

// A read-only forecast table: a fixed header row with the years, a fixed
// column with the event names, one column per year. Cells are addressed
// as the grid shows them: (0, 0) the corner, (k, 0) the k-th year, (0, r)
// the r-th event. Texts come from the shared columns when shown.
class ForecastGrid : public widgets::OwnerGrid {
    Q_OBJECT

public:
    enum class Table { Men, Women };
    ForecastGrid(ForecastColumns& columns, Table table, QWidget* parent = nullptr);

    QString cell(int col, int row) const;
    int colCount() const;  // the name column included
    int rowCount() const;  // the header row included
    int col() const;
    int row() const;
    // After the columns changed: new years, same rows.
    void reload();
    QString toText() const override;

protected:
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The name column is as wide as its longest name, and never narrower than of old.
    void fitNames();

    ForecastColumns& columns_;
    ForecastModel* model_;
    Table table_;
    int wheelRest_ = 0;  // the part of a wheel notch not yet scrolled
};

// The painter of both forecast grids.
void ForecastDrawCell(ForecastGrid& sender, QPainter& painter, int ACol, int ARow,
                      const QRect& Rect, int State);

}  // namespace strivola::forecast
