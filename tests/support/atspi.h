#pragma once

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include "support/atspi_find.h"

namespace strivola::testing {

// Whether a screen reader's view can be read: a real X server carries
// AT-SPI, and the reader here is Python's pyatspi.
inline bool ScreenReaderAvailable()
{
    return QCoreApplication::instance() && qApp->platformName() == QLatin1String("xcb") &&
           QFileInfo::exists("/usr/bin/python3");
}

// Runs a pyatspi script against this process, as a screen reader would
// talk to it, and returns what the script printed, one line per item. The
// script gets `me`, this process's accessible application, and `find(node,
// role, name)`, which searches below a node (not inside tables).
inline QStringList ScreenReader(const QString& body, int timeoutMs = 30000)
{
    static const char* const kPrelude = R"(
me = None
for app in pyatspi.Registry.getDesktop(0):
    try:
        if app is not None and app.get_process_id() == int(sys.argv[1]):
            me = app
    except Exception:
        pass
if me is None:
    print("no application")
    sys.exit(1)
)";
    QProcess reader;
    reader.start("/usr/bin/python3", {"-c", QString::fromUtf8(kAtspiFind) + kPrelude + body,
                                      QString::number(QCoreApplication::applicationPid())});
    // This process answers the reader's questions while it waits.
    if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, timeoutMs))
        reader.kill();
    const QString err = QString::fromUtf8(reader.readAllStandardError()).trimmed();
    if (!err.isEmpty())
        qWarning("screen reader: %s", qPrintable(err));
    return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace strivola::testing
