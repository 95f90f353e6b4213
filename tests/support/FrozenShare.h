#pragma once

// A network share that stops answering, for tests: lagfs (a read-only FUSE view
// of a folder, built with the tests when libfuse3 is there) run in the
// foreground and stopped with SIGSTOP. Every call into the view then blocks
// until the share is thawed, as calls into a dead share do.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace qb::test {

class FrozenShare {
public:
    // Mounts a view of backing on mountPoint (made if missing); whyNot() says
    // why it could not.
    FrozenShare(const QString& backing, const QString& mountPoint) : m_mountPoint(mountPoint) {
#ifndef QB_LAGFS
        Q_UNUSED(backing);
        m_whyNot = QStringLiteral("built without libfuse3");
#else
        if (const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC); fd < 0) {
            m_whyNot = QStringLiteral("/dev/fuse cannot be opened here");
            return;
        } else {
            ::close(fd);
        }
        m_fusermount = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (m_fusermount.isEmpty()) {
            m_whyNot = QStringLiteral("no fusermount3 (package fuse3)");
            return;
        }
        QDir().mkpath(mountPoint);
        // A test killed while the share is frozen takes lagfs with it.
        m_lagfs.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_lagfs.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_lagfs.start(QStringLiteral(QB_LAGFS), {backing, mountPoint, QStringLiteral("-f"),
                                                 QStringLiteral("-o"), QStringLiteral("lag_us=0")});
        if (!m_lagfs.waitForStarted(5000)) {
            m_whyNot = QStringLiteral("lagfs does not start: ") + m_lagfs.errorString();
            return;
        }
        const QDeadlineTimer limit(5000);
        while (!mounted()) {
            if (m_lagfs.state() == QProcess::NotRunning || limit.hasExpired()) {
                m_whyNot = QStringLiteral("lagfs cannot mount here");
                return;
            }
            QTest::qWait(20);
        }
#endif
    }

    ~FrozenShare() {
        thaw();
        if (m_lagfs.state() == QProcess::NotRunning) return;
        QProcess::execute(m_fusermount, {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
        if (!m_lagfs.waitForFinished(5000)) {
            m_lagfs.kill();
            m_lagfs.waitForFinished(5000);
        }
    }

    FrozenShare(const FrozenShare&) = delete;
    FrozenShare& operator=(const FrozenShare&) = delete;

    const QString& whyNot() const {
        return m_whyNot;
    }

    // The share stops answering until thaw(), or until limit has passed: a
    // test that would hang on it fails instead.
    void freeze(std::chrono::milliseconds limit) {
        const pid_t pid = pid_t(m_lagfs.processId());
        ::kill(pid, SIGSTOP);
        // The stop reaches lagfs's threads one by one: until all have stopped,
        // one may still answer a request.
        QDeadlineTimer prazo(5000);
        while (!stopped(pid) && !prazo.hasExpired())
            QTest::qWait(5);
        m_frozen = true;
        m_watchdog = std::thread([this, pid, limit] {
            std::unique_lock lk(m_mtx);
            m_cv.wait_for(lk, limit, [this] { return !m_frozen; });
            ::kill(pid, SIGCONT);
        });
    }

    void thaw() {
        {
            std::lock_guard lk(m_mtx);
            m_frozen = false;
        }
        m_cv.notify_all();
        if (m_watchdog.joinable()) m_watchdog.join();
        if (m_lagfs.state() != QProcess::NotRunning) ::kill(pid_t(m_lagfs.processId()), SIGCONT);
    }

    // Some thread of this process waits in the kernel for a FUSE answer.
    static bool aThreadWaits() {
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile f(tasks.filePath(t + QStringLiteral("/wchan")));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray onde = f.readAll();
            if (onde.contains("fuse") || onde.contains("request_wait_answer")) return true;
        }
        return false;
    }

private:
    // Every thread of the process is stopped.
    static bool stopped(pid_t pid) {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        const QStringList ts = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (ts.isEmpty()) return false;
        for (const QString& t : ts) {
            QFile f(tasks.filePath(t + QStringLiteral("/stat")));
            if (!f.open(QIODevice::ReadOnly)) return false;
            const QByteArray stat = f.readAll();
            const qsizetype fim = stat.lastIndexOf(')'); // the name may hold spaces
            if (fim < 0 || fim + 2 >= stat.size()) return false;
            const char estado = stat[fim + 2];
            if (estado != 'T' && estado != 't') return false;
        }
        return true;
    }

    bool mounted() const {
        struct statfs st {};
        return ::statfs(QFile::encodeName(m_mountPoint).constData(), &st) == 0 &&
               st.f_type == 0x65735546; // FUSE
    }

    QString m_mountPoint;
    QString m_fusermount;
    QString m_whyNot;
    QProcess m_lagfs;
    std::mutex m_mtx;
    std::condition_variable m_cv;
    bool m_frozen = false;
    std::thread m_watchdog;
};

} // namespace qb::test
