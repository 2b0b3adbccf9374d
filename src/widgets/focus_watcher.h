#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace strivola::widgets {

class StringGrid;

// Raises Enter and Exit for the grids of one window. The grid's editor
// counts as the grid, and a focus that leaves the window (a menu, a modal
// dialog) or comes back to it raises nothing. Exit of the old grid comes
// before Enter of the new one; when Exit gives the focus back, the new
// grid is not entered.
class FocusWatcher : public QObject {
    Q_OBJECT

public:
    explicit FocusWatcher(QWidget* window);
    void watch(StringGrid* grid);

private:
    void focusChanged(QWidget* old, QWidget* now);
    StringGrid* gridOf(QWidget* w) const;

    QWidget* window_;
    QList<StringGrid*> grids_;
    StringGrid* active_ = nullptr;
    bool busy_ = false;
};

}  // namespace strivola::widgets
