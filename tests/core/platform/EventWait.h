#pragma once

// Helpers for tests that drive timers and watchers through the event loop.

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace qb::test {

// Runs the event loop until done() holds or timeoutMs pass; returns done().
template <class Pred> bool WaitUntil(Pred done, int timeoutMs = 5000) {
    if (done()) return true;
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(2);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired()) loop.quit();
    });
    tick.start();
    loop.exec();
    return done();
}

// Runs the event loop for ms milliseconds.
inline void Spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace qb::test
