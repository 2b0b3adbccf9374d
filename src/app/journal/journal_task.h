#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace strivola::app {

// Long work on the journal (a ranking over everyone, an import of a
// million rows) on a thread of its own, with a journal connection of its
// own, while the window keeps answering. One piece of work at a time; its
// end is told on the window's thread.
class JournalTask : public QObject {
    Q_OBJECT

public:
    // How the work sees the window: whether it was cancelled, a line of
    // progress to show (from any thread), and the point after which it can
    // no longer be cancelled (a commit under way): false when cancelled
    // first.
    class Control {
    public:
        bool cancelled() const { return state_.load() == Cancelled; }
        void progress(const QString& line, int percent = -1);
        bool pastCancel();

    private:
        friend class JournalTask;
        enum State { Running, Cancelled, Committing };
        std::atomic<int> state_{Running};
        JournalTask* task_ = nullptr;
        int generation_ = 0;
    };
    using Work = std::function<void(Control&)>;

    explicit JournalTask(QObject* parent = nullptr);
    // Cancels the work running and waits for its thread.
    ~JournalTask() override;

    bool running() const { return control_ != nullptr; }
    // Starts work on its thread; done runs on this object's thread once it
    // ends, with cancelled true when the user cancelled it first (then what
    // it produced is to be dropped). False when other work is running.
    bool start(const QString& line, Work work, std::function<void(bool cancelled)> done);
    // Asks the running work to stop and ends it for the window at once:
    // done is told cancelled; the thread ends on its own. False when the
    // work is past the point of cancelling, or none runs.
    bool cancel();
    // Waits for every thread this object started (for a window closing).
    void waitAll();

signals:
    // A line (with a percentage, -1 when unknown) to show while work runs.
    void progress(const QString& line, int percent);
    // The work can no longer be cancelled.
    void committing();
    void runningChanged(bool running);

private:
    void finish(int generation, bool cancelled);
    void reap();

    std::shared_ptr<Control> control_;
    std::function<void(bool)> done_;
    int generation_ = 0;
    std::vector<QThread*> threads_;
};

}  // namespace strivola::app
