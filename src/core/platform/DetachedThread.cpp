/*
 * One process-wide atomic counts the detached threads still running. start raises it before the
 * thread exists, and a guard inside the thread lowers it once work returns.
 */
#include "platform/DetachedThread.h"

#include <atomic>
#include <thread>

namespace qb::core {

namespace {
std::atomic<int> g_running{0};
} // namespace

void DetachedThread::start(std::function<void()> work) {
    ++g_running;
    try {
        std::thread([work = std::move(work)] {
            struct Count {
                ~Count() { --g_running; }
            } count;
            work();
        }).detach();
    } catch (...) {
        // If the thread cannot be created, the count taken for it is given back before the error
        // propagates.
        --g_running;
        throw;
    }
}

int DetachedThread::running() {
    return g_running.load();
}

} // namespace qb::core
