#pragma once

#include <functional>

namespace qb::core {

// Work that calls into the plant's folders runs on a thread of its own that
// nobody joins. A call into a dead network share blocks until the share
// answers, and nothing can interrupt it: a pool or a join would hold whoever
// waits for it (a destructor, the program's end) for just as long. The owner
// hands its work a shared target to report to, and clears the target when it
// goes; the work then ends without a word whenever its call returns.
//
// running() counts these threads in this process: the program's end, once the
// settings are written, leaves the process without the usual teardown while
// one is still there.
class DetachedThread {
public:
    static void start(std::function<void()> work);
    static int running();
};

} // namespace qb::core
