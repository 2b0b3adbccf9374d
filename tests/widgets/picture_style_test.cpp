// The picture style draws exactly what the style under it draws; only when
// the bars' arrows are read changes.
#include "widgets/picture_style.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "support/qtest_main.h"

using strivola::widgets::PictureStyle;

namespace {

// The ratio multiplies the pixels asked for: size 16 at ratio 1.5 asks for 24 pixels a side. Both
// sides of a comparison get one format, since QImage equality looks at the format too.
QImage Drawn(const QIcon& icon, int size, qreal ratio)
{
    return icon.pixmap(QSize(size, size), ratio).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Linux lists in this file each library mapped into the process with its path, and Qt keeps its
// picture plugins in a folder of this name, so a loaded plugin shows there.
bool ImagePluginsLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Counts the arrows the style under the picture style is asked for.
class CountingStyle : public QProxyStyle {
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        // Just the menu bar's arrow is counted; requests for other icons pass through without a
        // trace.
        if (icon == SP_ToolBarHorizontalExtensionButton)
            ++arrows;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Mutable because standardIcon is const and still has to count.
    mutable int arrows = 0;
};

}  // namespace

// QTest runs the slots in the order they are declared, and a plugin once loaded stays mapped. A
// new slot that draws icons therefore goes after the first one, or the first would fail for a
// reason of its neighbour's.
class PictureStyleTest : public QObject {
    Q_OBJECT

private slots:
    // First, before anything else in this program reads a picture.
    void aMenuBarIsDrawnWithoutTheImagePlugins()
    {
        // Checked before the drawing as well as after, so that a plugin loaded at startup is not
        // blamed on the menu bar.
        QVERIFY(!ImagePluginsLoaded());
        QApplication::setStyle(new PictureStyle(QStyleFactory::create("Fusion")));
        QWidget window;
        auto* bar = new QMenuBar(&window);
        bar->addMenu("Прогнозы");
        window.resize(240, 100);
        // Grabbing lays the window out and paints it without showing it.
        QVERIFY(!window.grab().isNull());
        QVERIFY(!ImagePluginsLoaded());
    }

    void iconsLookAsTheStyleUnderItDrawsThem_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        const int menuArrow = QStyle::SP_ToolBarHorizontalExtensionButton;
        QTest::newRow("menu bar arrow 16") << menuArrow << 16 << 1.0;
        QTest::newRow("menu bar arrow 32") << menuArrow << 32 << 1.0;
        // At a fractional ratio a picture has to be scaled or chosen for 24 pixels, where rounding
        // could make the two styles differ.
        QTest::newRow("menu bar arrow, a screen at 1.5") << menuArrow << 16 << 1.5;
        QTest::newRow("menu bar arrow, a screen at 2") << menuArrow << 16 << 2.0;
        QTest::newRow("tool bar arrow")
            << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16 << 1.0;
        QTest::newRow("an ordinary icon") << int(QStyle::SP_DialogOkButton) << 16 << 1.0;
    }
    void iconsLookAsTheStyleUnderItDrawsThem()
    {
        QFETCH(int, which);
        QFETCH(int, size);
        QFETCH(qreal, ratio);
        const auto icon = static_cast<QStyle::StandardPixmap>(which);
        std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
        PictureStyle style(QStyleFactory::create("Fusion"));
        const QIcon expected = plain->standardIcon(icon);
        const QIcon got = style.standardIcon(icon, nullptr, nullptr);
        // Two null icons would pass the comparisons that follow.
        QVERIFY(!got.isNull());
        QCOMPARE(got.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        QCOMPARE(got.availableSizes(), expected.availableSizes());
        QCOMPARE(Drawn(got, size, ratio), Drawn(expected, size, ratio));
        // Copies of a QIcon share one engine, so drawing through a copy must not depend on which
        // of them was drawn first.
        const QIcon copy = got;
        QCOMPARE(Drawn(copy, size, ratio), Drawn(expected, size, ratio));
    }

    void aMenuBarAsksForItsArrowOnlyWhenItShowsIt()
    {
        // The pointer is kept to read the count at the end, so the picture style has to keep the
        // style under it alive until then.
        auto* counting = new CountingStyle;
        QApplication::setStyle(new PictureStyle(counting));
        QWidget window;
        auto* bar = new QMenuBar(&window);
        // A bar that has no menus yet must not have asked for the arrow merely by being made.
        QCOMPARE(counting->arrows, 0);
        for (int i = 0; i < 12; ++i)
            bar->addMenu(QString("Меню %1").arg(i))->addAction("Пункт");
        bar->setGeometry(0, 0, 120, bar->sizeHint().height());
        window.resize(120, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QToolButton* arrow = nullptr;
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisible())
                arrow = b;
        QVERIFY(arrow);
        // The reference icon comes from a separate Fusion style, so asking for it does not add to
        // the count checked below.
        std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
        QCOMPARE(Drawn(arrow->icon(), 16, 1.0),
                 Drawn(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16, 1.0));
        QVERIFY(counting->arrows > 0);
    }
};

STRIVOLA_TEST_MAIN(PictureStyleTest)
#include "picture_style_test.moc"
