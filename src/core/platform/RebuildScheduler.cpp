/*
 * Turns change reports and refresh requests into at most one rebuild at a time: requests share one
 * single-shot delay, and those that arrive during a rebuild are held until rebuildFinished.
 */
#include "platform/RebuildScheduler.h"

namespace qb::core {

RebuildScheduler::RebuildScheduler(QObject* parent, std::chrono::milliseconds delay)
    : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &RebuildScheduler::timerFired);
}

void RebuildScheduler::onContentsChanged() {
    // Watcher reports during a pause are dropped, not held; setPaused(false) makes up for them
    // with one refresh.
    if (!m_paused) requestRefresh();
}

void RebuildScheduler::onNamesChanged() {
    if (!m_paused) requestFullRefresh();
}

void RebuildScheduler::requestRefresh() {
    if (m_rebuilding) {
        m_held = true;
        return;
    }
    arm();
}

void RebuildScheduler::requestFullRefresh() {
    if (m_rebuilding) {
        // Emptying the trees now would pull them from under the running rebuild.
        m_held = m_heldFull = true;
        return;
    }
    m_full = true;
    Q_EMIT fullRefreshRequested();
    arm();
}

void RebuildScheduler::setPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (!paused) requestRefresh();
}

void RebuildScheduler::arm() {
    // Never restarted, so the delay runs from the first request of a burst.
    if (!m_timer.isActive()) m_timer.start();
}

void RebuildScheduler::timerFired() {
    if (m_rebuilding) { // armed before a rebuild begun by other means
        m_held = true;
        // A full rebuild that was armed is not lost: it becomes a held full request.
        m_heldFull = m_heldFull || m_full;
        m_full = false;
        return;
    }
    m_rebuilding = true;
    const bool full = m_full;
    m_full = false;
    Q_EMIT rebuildDue(full);
}

void RebuildScheduler::rebuildFinished() {
    // A rebuildFinished with no rebuild running changes nothing.
    if (!m_rebuilding) return;
    m_rebuilding = false;
    if (!m_held) return;
    const bool full = m_heldFull;
    // Cleared first, since the request below arms the timer anew.
    m_held = m_heldFull = false;
    if (full)
        requestFullRefresh();
    else
        requestRefresh();
}

} // namespace qb::core
