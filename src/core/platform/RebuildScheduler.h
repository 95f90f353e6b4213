#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace qb::core {

// Decides when the rebuild runs. Every request arms a one-shot delay timer;
// arming a timer that is already on does not restart it, so a burst of
// requests costs one rebuild, one delay after the first of them.
//
// Requests:
//  - onContentsChanged (a watcher report of written contents): a rebuild that
//    keeps the trees; ignored while paused;
//  - onNamesChanged (a watcher report of names or sizes): a full refresh;
//    ignored while paused;
//  - requestFullRefresh (the refresh button, a new root folder): the trees are
//    emptied at once (fullRefreshRequested), then the timer is armed; pausing
//    does not stop it;
//  - requestRefresh: arms the timer, keeping the trees;
//  - setPaused(false) after a pause: requestRefresh. Pausing cancels nothing
//    already armed.
//
// The rebuild is never entered twice: from rebuildDue until rebuildFinished
// every request is held back, and when the rebuild ends the held requests make
// one request of their own (a full refresh if any of them was one), which goes
// through the delay like any other. Every rebuildDue must be answered by one
// rebuildFinished, also when the rebuild fails.
class RebuildScheduler : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RebuildScheduler)
public:
    explicit RebuildScheduler(QObject* parent = nullptr,
                              std::chrono::milliseconds delay = std::chrono::seconds(1));

    void onContentsChanged();
    void onNamesChanged();
    void requestRefresh();
    void requestFullRefresh();

    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // rebuildDue already marks the rebuild as running; rebuildStarted is for a
    // rebuild begun by other means. rebuildFinished ends either.
    void rebuildStarted() { m_rebuilding = true; }
    void rebuildFinished();
    bool isRebuilding() const { return m_rebuilding; }
    bool isPending() const { return m_timer.isActive(); }

Q_SIGNALS:
    // Empty the trees now: a full refresh was accepted.
    void fullRefreshRequested();
    // Run the rebuild now. full: a full refresh was asked for since the last
    // one, so the rebuild starts from empty trees.
    void rebuildDue(bool full);

private:
    void arm();
    void timerFired();

    QTimer m_timer{this};
    bool m_paused = false;
    bool m_full = false; // the armed rebuild is a full refresh
    bool m_rebuilding = false;
    bool m_held = false;     // a request came during the rebuild
    bool m_heldFull = false; // and one of them was a full refresh
};

} // namespace qb::core
