/*
 * Watches a folder tree by walking it again and again on detached threads and comparing each walk
 * with the one before. setEnabled stops any earlier run, checks the root and starts a walk. Each
 * walk posts its snapshot back through the shared Target, and walkDone, on the owner's thread,
 * compares it with the last one, restarts the single-shot timer and emits the signals. The
 * generation counter and the cancel flag keep walks started before a stop from being reported.
 */
#include "platform/PollingWatcher.h"

#include "platform/DetachedThread.h"
#include "platform/PlatformLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <mutex>

namespace qb::core {

// Shared by the watcher and every walk in flight. The mutex keeps the destructor from clearing
// watcher while a walk is posting its result to it.
struct PollingWatcher::Target {
    std::mutex mtx;
    PollingWatcher* watcher = nullptr;
};

PollingWatcher::PollingWatcher(QObject* parent, std::chrono::milliseconds interval)
    : FolderWatcher(parent), m_interval(interval), m_target(std::make_shared<Target>()) {
    m_target->watcher = this;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PollingWatcher::startWalk);
}

PollingWatcher::~PollingWatcher() {
    stop();
    // Cleared under the lock, so a walk that ends after this point posts nothing.
    std::lock_guard lk(m_target->mtx);
    m_target->watcher = nullptr;
}

void PollingWatcher::stop() {
    // A walk still running keeps the old generation and the old cancel flag. The flag makes it
    // stop early, and the generation makes walkDone drop whatever it sends.
    ++m_generation;
    if (m_cancel) m_cancel->store(true);
    m_cancel.reset();
    m_timer.stop();
    m_enabled = false;
    m_haveBaseline = false;
    m_last.clear();
}

bool PollingWatcher::setEnabled(bool on) {
    stop();
    m_error.clear();
    if (!on) return true;
    const QFileInfo fi(root());
    // An empty or missing root leaves the watcher off, with the message kept in m_error.
    if (root().isEmpty() || !fi.isDir()) {
        m_error = QStringLiteral(
                      "Não é possível monitorar a pasta %1: ela não existe ou está inacessível.")
                      .arg(QDir::toNativeSeparators(root()));
        qCWarning(lcWatch).noquote()
            << "cannot poll" << QDir::toNativeSeparators(root()) << "- not a folder";
        return false;
    }
    m_watched = QDir::cleanPath(fi.absoluteFilePath());
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_enabled = true;
    qCDebug(lcWatch).noquote() << "polling" << QDir::toNativeSeparators(m_watched) << "every"
                               << m_interval.count() << "ms";
    startWalk();
    return true;
}

void PollingWatcher::startWalk() {
    if (!m_enabled) return;
    DetachedThread::start(
        [target = m_target, cancel = m_cancel, root = m_watched, generation = m_generation] {
            Snapshot s = takeSnapshot(root, cancel.get());
            // A cancelled walk holds only part of the tree, so it is not posted at all.
            if (cancel->load()) return;
            std::lock_guard lk(target->mtx);
            if (PollingWatcher* w = target->watcher)
                QMetaObject::invokeMethod(
                    w,
                    [w, generation, s = std::move(s)]() mutable {
                        w->walkDone(generation, std::move(s));
                    },
                    Qt::QueuedConnection);
        });
}

void PollingWatcher::walkDone(quint64 walked, Snapshot snapshot) {
    const quint64 generation = m_generation;
    if (!m_enabled || walked != generation) return;

    Difference d;
    // The first walk after enabling only sets the baseline: d stays all false, and only scanned is
    // emitted.
    if (m_haveBaseline) d = compare(m_last, snapshot);
    m_last = std::move(snapshot);
    m_haveBaseline = true;
    // The next walk starts one interval after this one ended, not after it began.
    m_timer.start(m_interval);

    // A receiver may switch this watcher off or on again; then the rest is stale.
    if (d.contents) Q_EMIT contentsChanged();
    if (d.names && generation == m_generation) Q_EMIT namesChanged();
    if (generation == m_generation) Q_EMIT scanned();
}

PollingWatcher::Snapshot PollingWatcher::takeSnapshot(const QString& root,
                                                      const std::atomic<bool>* cancel) {
    Snapshot s;
    const QString base = QDir::cleanPath(root);
    // For example, base "/srv/plant" (10 characters) gives skip 11, so "/srv/plant/a/b.txt" is
    // keyed "a/b.txt". A base that ends in a slash, such as "/", needs no extra character.
    const qsizetype skip = base.size() + (base.endsWith(u'/') ? 0 : 1);
    // Linked folders are not walked: inside the root they are walked where
    // they lie, and outside it they are none of the plant's (a link to "/"
    // would have the whole disk walked at every poll).
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (cancel && cancel->load(std::memory_order_relaxed)) break;
        it.next();
        const QFileInfo fi = it.fileInfo();
        Entry e;
        e.folder = fi.isDir();
        // Folders keep size and time 0, so a folder's own time never reports a change; only
        // entries added or removed below it do.
        if (!e.folder) {
            e.size = fi.size();
            e.modified = fi.lastModified().toMSecsSinceEpoch();
        }
        s.insert(it.filePath().mid(skip), e);
    }
    return s;
}

PollingWatcher::Difference PollingWatcher::compare(const Snapshot& before, const Snapshot& after) {
    Difference d;
    // A different count already means the names changed. With equal counts, every new key implies
    // a key of before that is missing from after, which the loop finds. For example, {a, b} then
    // {a, c}: the counts are equal, b is not found, and names is set.
    d.names = after.size() != before.size();
    for (auto a = before.cbegin(); a != before.cend(); ++a) {
        const auto b = after.constFind(a.key());
        if (b == after.cend() || b->folder != a->folder) {
            d.names = true;
            continue;
        }
        if (b->size != a->size) d.names = true;
        if (b->modified != a->modified) d.contents = true;
        // Once both flags are set, nothing further can change the result.
        if (d.names && d.contents) break;
    }
    return d;
}

} // namespace qb::core
