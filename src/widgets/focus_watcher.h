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
    // Raises at once what the focus the window records calls for. A press on
    // a window that is not active yet only records the focus it gives; the
    // activation that moves it comes after the press, or never.
    void followRecordedFocus();

private:
    void focusChanged(QWidget* old, QWidget* now);
    StringGrid* gridOf(QWidget* w) const;

    QWidget* window_;
    QList<StringGrid*> grids_;
    StringGrid* active_ = nullptr;
    bool busy_ = false;
};

// Whether a mouse press on w is the user's to act on. The press has given w
// the focus; it stays dead only when the focus did not stay there, because
// leaving a grid was refused. On a window not yet active (without a window
// manager the server activates it after the press) the grids' Exit and Enter
// are raised first, as the activation would raise them, so that the pending
// text is committed before the press acts and a refusal still drops it.
bool PressLands(QWidget& w);

}  // namespace strivola::widgets
