#pragma once

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QWidget>

#include <benchmark/benchmark.h>

#include "support/platform_chatter.h"

// What every window benchmark program shares: the platform, the benchmark
// run, and the process's own memory as /proc/self/status tells it.
namespace strivola::bench {

// Offscreen unless the caller chose a platform (scripts/xcb-run does), without
// the platform's chatter in the output.
inline void PreparePlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::DropPlatformChatter();
}

inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak; 0 if
// it cannot be read.
inline long StatusKiB(const QByteArray& field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Starts the peak of StatusKiB("VmHWM") again from what the process holds now.
inline void ResetPeak()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Notes the first paint of a widget.
class PaintProbe : public QObject {
public:
    explicit PaintProbe(QWidget* w) : widget_(w) { w->installEventFilter(this); }
    ~PaintProbe() override { widget_->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QWidget* widget_;
};

// Shows `shown` (when given) and processes events until `probed` has been
// painted once.
inline void WaitPainted(QWidget* shown, QWidget* probed)
{
    PaintProbe probe(probed);
    if (shown)
        shown->show();
    while (!probe.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace strivola::bench
