/*
 * The shared base behaviour: a background enable that does all the work at once, and the choice of
 * concrete watcher for the platform.
 */
#include "platform/FolderWatcher.h"

#include "platform/PollingWatcher.h"

#if defined(__linux__)
#include "platform/InotifyWatcher.h"
#endif

namespace qb::core {

void FolderWatcher::enableInBackground() {
    const bool ok = setEnabled(true);
    // The signal is queued, so enabled(ok) reaches receivers only after this call has returned.
    QMetaObject::invokeMethod(
        this, [this, ok] { Q_EMIT enabled(ok); }, Qt::QueuedConnection);
}

FolderWatcher* FolderWatcher::create(QObject* parent) {
#if defined(__linux__)
    return new InotifyWatcher(parent);
#else
    // No event-based watcher here yet: compare snapshots.
    return new PollingWatcher(parent);
#endif
}

} // namespace qb::core
