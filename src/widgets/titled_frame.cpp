#include "widgets/titled_frame.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace strivola::widgets {

namespace {

// Fusion's gap between a group box's title band and its frame.
constexpr int kTitleGap = 3;

}  // namespace

TitledFrame::TitledFrame(const QString& title, QWidget* parent)
    : QFrame(parent), title_(new QLabel(title, this))
{
    setFrameShape(QFrame::StyledPanel);
    title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The buttons inside are named by the title, as in a group box.
    setAccessibleName(title.trimmed());
    place();
}

QString TitledFrame::title() const
{
    return title_->text();
}

void TitledFrame::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        place();
}

void TitledFrame::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    place();
}

void TitledFrame::place()
{
    QStyleOptionGroupBox option;
    option.initFrom(this);
    option.text = title_->text();
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    title_->setGeometry(
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this));
    // Below a band as tall as the title or an indicator, whichever is taller.
    const int band =
        std::max(style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                 fontMetrics().height());
    setFrameRect(rect().adjusted(0, band + kTitleGap, 0, 0));
}

}  // namespace strivola::widgets
