// A titled frame reads no picture, and its title stands where Fusion puts a
// group box's, to the pixel.
#include "widgets/titled_frame.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <memory>

#include "support/qtest_main.h"

using strivola::widgets::TitledFrame;

namespace {

// The kernel lists each file mapped into the process in /proc/self/maps, so a loaded plugin shows
// up by its directory name. A failed open also gives false.
bool ImagePluginsLoaded()
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// A pixel size, unlike a point size, does not vary with the screen's DPI.
QFont Font(int pixels)
{
    QFont font;
    font.setFamilies({QString("DejaVu Sans")});
    font.setPixelSize(pixels);
    return font;
}

// The band above the frame, where the title is: both draw it alike.
QImage TitleBand(QWidget& widget, QStyle* style, int pixels, QSize size)
{
    // setStyle does not take ownership, so the caller must keep the style alive as long as the
    // widget uses it.
    widget.setStyle(style);
    widget.setFont(Font(pixels));
    widget.resize(size);
    // The band is as tall as the radio indicator or a line of text, whichever is taller; the copy
    // below adds three rows under it.
    const int band = std::max(style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight),
                              QFontMetrics(widget.font()).height());
    return widget.grab().toImage().copy(0, 0, size.width(), band + 3);
}

}  // namespace

class TitledFrameTest : public QObject {
    Q_OBJECT

private slots:
    // First, before anything else in this program reads a picture.
    void isDrawnWithoutTheImagePlugins()
    {
        // A plugin loaded earlier would still be mapped, and the check after the grab would then
        // say nothing about the frame.
        QVERIFY(!ImagePluginsLoaded());
        TitledFrame frame(" Дистанции ");
        frame.resize(233, 57);
        QVERIFY(!frame.grab().isNull());
        QVERIFY(!ImagePluginsLoaded());
    }

    // Qt Test pairs this with the slot of the same name less "_data" and runs that once per row;
    // column names and types must match its QFETCH lines.
    void theTitleStandsWhereAGroupBoxHasIt_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QSize>("size");
        QTest::newRow("the main window's") << "Fusion"
                                           << " Дистанции " << 13 << QSize(233, 57);
        QTest::newRow("a bigger font") << "Fusion"
                                       << " Дистанции " << 20 << QSize(233, 80);
        QTest::newRow("a title wider than the frame") << "Fusion"
                                                      << " Дистанции " << 13 << QSize(40, 57);
        QTest::newRow("another title") << "Fusion"
                                       << " Годы " << 13 << QSize(137, 97);
    }
    void theTitleStandsWhereAGroupBoxHasIt()
    {
        QFETCH(QString, style);
        QFETCH(QString, title);
        QFETCH(int, pixels);
        QFETCH(QSize, size);
        // Each widget gets its own style instance. Both are declared before the widgets, so they
        // are destroyed after them.
        std::unique_ptr<QStyle> a(QStyleFactory::create(style));
        std::unique_ptr<QStyle> b(QStyleFactory::create(style));
        QVERIFY(a && b);
        QGroupBox box(title);
        TitledFrame frame(title);
        QCOMPARE(frame.title(), title);
        QCOMPARE(TitleBand(frame, b.get(), pixels, size), TitleBand(box, a.get(), pixels, size));
    }

    // The frame stays below the title band when the frame is resized.
    void theFrameFollowsTheSize()
    {
        TitledFrame frame(" Дистанции ");
        frame.setFont(Font(13));
        frame.resize(233, 57);
        // The font stays the same, so the top must too: if it were 16, the resized frame would be
        // QRect(0, 16, 300, 74).
        const int top = frame.frameRect().top();
        QVERIFY(top > frame.titleLabel()->geometry().top());
        frame.resize(300, 90);
        QCOMPARE(frame.frameRect(), QRect(0, top, 300, 90 - top));
    }
};

STRIVOLA_TEST_MAIN(TitledFrameTest)
#include "titled_frame_test.moc"
