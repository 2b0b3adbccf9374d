#include "widgets/picture_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace strivola::widgets {

namespace {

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

PictureStyle::PictureStyle(QStyle* style) : QProxyStyle(style) {}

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

void UsePictureStyle()
{
    QApplication::setStyle(new PictureStyle(QApplication::style()));
}

}  // namespace strivola::widgets
