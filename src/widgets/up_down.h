#pragma once

#include <QWidget>

class QLineEdit;

namespace strivola::widgets {

// An up-down spinner bound to an edit: its arrows, and the arrow keys in
// the edit, step the number in the edit within a range. A screen reader
// sees a spin button with the increase and decrease actions and the value.
class UpDown : public QWidget {
    Q_OBJECT

public:
    UpDown(QLineEdit* buddy, int min, int max, QWidget* parent);
    void step(int by);
    // The number the edit holds, within the range; the last position when
    // the edit holds no number.
    int value() const;
    void setValue(int value);
    int minimum() const { return min_; }
    int maximum() const { return max_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* buddy_;
    int min_;
    int max_;
    int position_;
};

}  // namespace strivola::widgets
