#include "LargePages.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
#include <cstdlib>
#include <unistd.h>
#endif

namespace qb::cli {

void restartWithLargeHeapPages(char** argv) {
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
    // Set only by the restart: the started program knows it is the second.
    static constexpr char kRestarted[] = "QUELBRIM_LARGE_PAGES";
    if (std::getenv(kRestarted)) {
        ::unsetenv(kRestarted);
        ::unsetenv("GLIBC_TUNABLES");
        return;
    }
    if (std::getenv("GLIBC_TUNABLES") || std::getenv("LD_PRELOAD")) return;
    if (::setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1:glibc.malloc.top_pad=67108864", 1) ==
            0 &&
        ::setenv(kRestarted, "1", 1) == 0)
        ::execv("/proc/self/exe", argv);
    // Not restarted: run as started.
    ::unsetenv(kRestarted);
    ::unsetenv("GLIBC_TUNABLES");
#else
    (void)argv;
#endif
}

} // namespace qb::cli
