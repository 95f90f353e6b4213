#pragma once

// Keeps a test from hanging on a named pipe: should something block reading
// the pipe at path (waiting in open() for a writer, as a plain QFile does),
// then after a grace period this opens the pipe for writing and closes it
// again, over and over until it goes, so that every such reading ends (at
// once, with no bytes) and the test fails instead of waiting forever. A
// reading that does not block never notices it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace qb::test {

class PipeWatchdog {
public:
    explicit PipeWatchdog(const QString& path,
                          std::chrono::milliseconds grace = std::chrono::seconds(5))
        : m_path(QFile::encodeName(path)), m_thread([this, grace] { run(grace); }) {}
    ~PipeWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

private:
    void run(std::chrono::milliseconds grace) {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, grace, [this] { return m_done; })) return;
        // O_NONBLOCK: opening for writing fails at once unless a reader waits.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done; }))
            if (const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread; // last: starts once the rest is ready
};

} // namespace qb::test
