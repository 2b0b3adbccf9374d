// The lazy style draws exactly what the style under it draws; only the
// moment the arrows' pictures are read changes.
#include "widgets/lazy_icon_style.h"

#include <QApplication>
#include <QMenuBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <memory>

using strivola::widgets::LazyIconStyle;

namespace {

// QImage equality takes the pixel format into account as well as the colours, so both sides of a
// comparison are brought to one format first.
QImage Drawn(const QIcon& icon, int size)
{
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class LazyIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    void iconsLookAsTheStyleUnderItDrawsThem_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("size");
        QTest::newRow("menu bar arrow 16")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
        QTest::newRow("menu bar arrow 32")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 32;
        QTest::newRow("tool bar arrow") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16;
        QTest::newRow("an ordinary icon") << int(QStyle::SP_DialogOkButton) << 16;
    }
    void iconsLookAsTheStyleUnderItDrawsThem()
    {
        QFETCH(int, which);
        QFETCH(int, size);
        const auto icon = static_cast<QStyle::StandardPixmap>(which);
        // This second Fusion style is never wrapped, so its icons serve as the reference for the
        // wrapped one.
        std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
        LazyIconStyle lazy(QStyleFactory::create("Fusion"));
        const QIcon expected = plain->standardIcon(icon);
        const QIcon got = lazy.standardIcon(icon, nullptr, nullptr);
        // Two null icons would agree in every comparison below, so a null one is ruled out first.
        QVERIFY(!got.isNull());
        // A caller can ask an icon for its sizes without drawing it, so these answers have to
        // match as well as the pixels.
        QCOMPARE(got.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        QCOMPARE(got.availableSizes(), expected.availableSizes());
        QCOMPARE(Drawn(got, size), Drawn(expected, size));
        // A copy draws the same.
        const QIcon copy = got;
        QCOMPARE(Drawn(copy, size), Drawn(expected, size));
    }

    // Menus that do not fit still get their arrow, drawn.
    void aCrowdedMenuBarShowsItsArrow()
    {
        // The application takes ownership of the style. It is set before the window and the bar
        // are made, so both are built with it.
        QApplication::setStyle(new LazyIconStyle(QStyleFactory::create("Fusion")));
        QWidget window;
        auto* bar = new QMenuBar(&window);
        for (int i = 0; i < 12; ++i)
            bar->addMenu(QString("Меню %1").arg(i))->addAction("Пункт");
        // Twelve menus do not fit in 120 pixels, which forces the bar to put the rest behind its
        // arrow.
        bar->setGeometry(0, 0, 120, bar->sizeHint().height());
        window.resize(120, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QMenuBar offers no accessor for its arrow; it is a tool button among the bar's children,
        // hidden while every menu fits, so the visible one is taken.
        QToolButton* arrow = nullptr;
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisible())
                arrow = b;
        QVERIFY(arrow);
        const QImage drawn = Drawn(arrow->icon(), 16);
        QVERIFY(!drawn.isNull());
        std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
        QCOMPARE(drawn,
                 Drawn(plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16));
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included below it.
QTEST_MAIN(LazyIconStyleTest)
#include "lazy_icon_style_test.moc"
