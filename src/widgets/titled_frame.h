#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace strivola::widgets {

// A frame with a title above it, made of a frame and a label, the title
// where Fusion (the style the windows are drawn with) puts a group box's: a
// group box would have the style read its picture of the frame, and with it
// every image-format plugin, before the first window can be drawn.
class TitledFrame : public QFrame {
public:
    TitledFrame(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    QLabel* titleLabel() const { return title_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    QLabel* title_;
};

}  // namespace strivola::widgets
