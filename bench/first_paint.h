#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>

// Writes, for scripts/bench-startup, the wall clock when the watched table
// is first painted ("painted") and when the last widget of that first
// picture is painted ("pictured": the picture is whole once the event loop
// turns again), then quits.
class FirstPaintClock : public QObject {
public:
    explicit FirstPaintClock(QObject* table) : table_(table) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || finished_)
            return false;
        last_ = Now();
        if (watched == table_ && painted_ == 0) {
            painted_ = last_;
            QTimer::singleShot(0, qApp, [this] {
                finished_ = true;
                std::printf("painted %lld\npictured %lld\n", painted_, last_);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    static long long Now()
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }

    QObject* table_;
    long long painted_ = 0;
    long long last_ = 0;
    bool finished_ = false;
};
