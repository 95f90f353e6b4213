#pragma once

#include "platform/FolderWatcher.h"

#include <QHash>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <memory>

namespace qb::core {

// Watches a folder tree by comparing snapshots (names, sizes and modification
// times of every entry) taken every interval. Meant for file systems that send
// no change events, such as network shares. The tree is walked on a thread
// left to the system (DetachedThread), so a slow or dead share never blocks
// the owner's thread, its destruction or the program's end; the next walk
// starts one interval after the previous one has ended.
//
// The first walk after setEnabled(true) is the baseline; every later walk is
// compared with the one before it. Entries that appear or disappear, turn from
// file to folder or change size report namesChanged; a file whose modification
// time changed reports contentsChanged.
class PollingWatcher : public FolderWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PollingWatcher)
public:
    struct Entry {
        bool folder = false;
        qint64 size = 0;
        qint64 modified = 0; // ms since the epoch
        bool operator==(const Entry&) const = default;
    };
    using Snapshot = QHash<QString, Entry>; // keyed by path below the root

    struct Difference {
        bool names = false;
        bool contents = false;
    };

    explicit PollingWatcher(QObject* parent = nullptr,
                            std::chrono::milliseconds interval = std::chrono::seconds(3));
    ~PollingWatcher() override;

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }

    bool setEnabled(bool on) override;
    bool isEnabled() const override { return m_enabled; }

    // Every entry below root, following links to folders once. Stops early,
    // with a partial result, when *cancel turns true.
    static Snapshot takeSnapshot(const QString& root, const std::atomic<bool>* cancel = nullptr);
    static Difference compare(const Snapshot& before, const Snapshot& after);

Q_SIGNALS:
    // After every walk, the baseline included, once its changes are reported.
    void scanned();

private:
    struct Target;

    void startWalk();
    void walkDone(quint64 generation, Snapshot snapshot);
    void stop();

    std::chrono::milliseconds m_interval;
    QTimer m_timer{this};
    std::shared_ptr<Target> m_target; // where walks report; cleared when this watcher goes
    std::shared_ptr<std::atomic<bool>> m_cancel;
    quint64 m_generation = 0; // a walk started for an older generation is ignored
    bool m_enabled = false;
    bool m_haveBaseline = false;
    Snapshot m_last;
    QString m_watched;
};

} // namespace qb::core
