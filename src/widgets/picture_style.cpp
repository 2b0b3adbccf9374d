#include "widgets/picture_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <qdrawutil.h>

#include "widgets/pictures.h"

namespace strivola::widgets {

namespace {

// Fusion frames a group box with this picture, nine-patched with 6-pixel
// edges, below a band as tall as the title or an indicator, whichever is
// taller, and 3 pixels more.
const QString kFusionGroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
constexpr int kFusionGroupBoxEdge = 6;
constexpr int kFusionGroupBoxTitleGap = 3;

// A standard icon that asks the style for itself when first used.
class LazyStandardIcon : public QIconEngine {
public:
    LazyStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(const_cast<QStyle*>(style)), which_(which), widget_(const_cast<QWidget*>(widget))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The engine is asked in device pixels, so the icon is asked at a ratio
    // of 1: QIcon would scale by the screens' ratio once more.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(QSizeF(QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style's own pictures of these arrows are never missing: asking
    // must not read them.
    bool isNull() override { return read_ && icon_.isNull(); }
    QString key() const override { return QStringLiteral("strivola-lazy-standard-icon"); }
    QIconEngine* clone() const override { return new LazyStandardIcon(*this); }

private:
    const QIcon& icon()
    {
        if (!read_) {
            read_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_, nullptr, widget_.data());
        }
        return icon_;
    }

    // Watched only, never changed: the toolkit's weak pointer wants them mutable.
    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool read_ = false;
    QIcon icon_;
};

}  // namespace

PictureStyle::PictureStyle(QStyle* style)
    : QProxyStyle(style), fusion_(baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0)
{
}

QIcon PictureStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    const bool arrow =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // An option lives only as long as the call: such an icon is read now.
    if (!arrow || option)
        return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new LazyStandardIcon(baseStyle(), icon, widget));
}

void PictureStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    // Only a titled or checkable box is framed below its title band.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    if (element == PE_FrameGroupBox && fusion_ && box &&
        (box->isCheckable() || !box->title().isEmpty())) {
        if (groupBoxFrame_.isNull())
            groupBoxFrame_ = Picture(kFusionGroupBoxFrame);
        if (!groupBoxFrame_.isNull()) {
            const int band = std::max(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                                      option->fontMetrics.height());
            const QMargins edges(kFusionGroupBoxEdge, kFusionGroupBoxEdge, kFusionGroupBoxEdge,
                                 kFusionGroupBoxEdge);
            qDrawBorderPixmap(painter,
                              option->rect.adjusted(0, band + kFusionGroupBoxTitleGap, 0, 0), edges,
                              groupBoxFrame_);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void UsePictureStyle()
{
    QApplication::setStyle(new PictureStyle(QApplication::style()));
}

}  // namespace strivola::widgets
