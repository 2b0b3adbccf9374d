#pragma once

// The main of every QtTest program: its tests run without the platform's chatter.

#include <QApplication>
#include <QTest>

#include "support/platform_chatter.h"

namespace strivola::testing {

// QTest::qExec without the chatter: QtTest puts its log's handler in place as it
// starts, in front of any installed before, so the filter goes in front of it then.
inline int RunTests(QObject* test, int argc, char** argv)
{
    const QtMessageHandler behind = HandlerBehindFilter();
    QTest::qInit(test, argc, argv);
    DropPlatformChatter();
    const int failed = QTest::qRun();
    QTest::qCleanup();  // puts back the handler from before QtTest's
    HandlerBehindFilter() = behind;
    return failed;
}

}  // namespace strivola::testing

// QTEST_MAIN, with the tests run through RunTests.
#define STRIVOLA_TEST_MAIN(TestObject)                         \
    int main(int argc, char** argv)                            \
    {                                                          \
        QApplication app(argc, argv);                          \
        app.setAttribute(Qt::AA_Use96Dpi, true);               \
        TestObject test;                                       \
        return strivola::testing::RunTests(&test, argc, argv); \
    }

// The main of a window test: offscreen unless a platform is chosen (the
// xcb runs choose one), at the screen's own resolution.
#define STRIVOLA_WINDOW_TEST_MAIN(TestObject)                  \
    int main(int argc, char** argv)                            \
    {                                                          \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))    \
            qputenv("QT_QPA_PLATFORM", "offscreen");           \
        QApplication app(argc, argv);                          \
        TestObject test;                                       \
        return strivola::testing::RunTests(&test, argc, argv); \
    }
