/*
 * Runs one piece of work on a thread of its own and reports back through calls queued to this
 * object's thread. Those calls carry the generation number given at start, so what ended or
 * replaced work still sends is dropped. An atomic state settles the race between cancel and
 * pastCancel: whichever first moves it away from Running wins. Threads outlive cancelled work and
 * are deleted at a later start or in waitAll.
 */
#include "app/journal/journal_task.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace strivola::app {

void JournalTask::Control::progress(const QString& line, int percent)
{
    JournalTask* task = task_;
    const int generation = generation_;
    QMetaObject::invokeMethod(
        task,
        [task, generation, line, percent] {
            // Checked on delivery, not on sending: after work 3 is cancelled and work 4 started, a
            // late line of 3 finds generation 4 and is dropped.
            if (task->control_ && task->generation_ == generation)
                emit task->progress(line, percent);
        },
        Qt::QueuedConnection);
}

bool JournalTask::Control::pastCancel()
{
    int running = Running;
    if (!state_.compare_exchange_strong(running, Committing))
        return false;
    JournalTask* task = task_;
    const int generation = generation_;
    QMetaObject::invokeMethod(
        task,
        [task, generation] {
            if (task->control_ && task->generation_ == generation)
                emit task->committing();
        },
        Qt::QueuedConnection);
    return true;
}

JournalTask::JournalTask(QObject* parent) : QObject(parent) {}

JournalTask::~JournalTask()
{
    if (control_) {
        int running = Control::Running;
        control_->state_.compare_exchange_strong(running, Control::Cancelled);
    }
    waitAll();
}

bool JournalTask::start(const QString& line, Work work, std::function<void(bool cancelled)> done)
{
    if (control_)
        return false;
    reap();
    control_ = std::make_shared<Control>();
    control_->task_ = this;
    control_->generation_ = ++generation_;
    done_ = std::move(done);
    // The thread holds its own share of the control, as finish may drop control_ while the work
    // still reads it.
    std::shared_ptr<Control> control = control_;
    const int generation = generation_;
    QThread* thread = QThread::create([this, control, generation, work = std::move(work)] {
        work(*control);
        const bool cancelled = control->cancelled();
        QMetaObject::invokeMethod(
            this, [this, generation, cancelled] { finish(generation, cancelled); },
            Qt::QueuedConnection);
    });
    threads_.push_back(thread);
    thread->start();
    emit runningChanged(true);
    emit progress(line, -1);
    return true;
}

bool JournalTask::cancel()
{
    if (!control_)
        return false;
    int running = Control::Running;
    if (!control_->state_.compare_exchange_strong(running, Control::Cancelled))
        return false;
    finish(generation_, true);
    return true;
}

void JournalTask::finish(int generation, bool cancelled)
{
    if (!control_ || generation != generation_)
        return;  // cancelled before: told already
    // Cleared, and done_ moved out, before the signal and the callback, so that either may start
    // the next work.
    control_.reset();
    const std::function<void(bool)> done = std::move(done_);
    done_ = nullptr;
    emit runningChanged(false);
    if (done)
        done(cancelled);
}

void JournalTask::reap()
{
    const auto ended = std::remove_if(threads_.begin(), threads_.end(), [](QThread* t) {
        if (!t->isFinished())
            return false;
        t->wait();
        delete t;
        return true;
    });
    threads_.erase(ended, threads_.end());
}

void JournalTask::waitAll()
{
    for (QThread* t : threads_) {
        t->wait();
        delete t;
    }
    threads_.clear();
}

}  // namespace strivola::app
