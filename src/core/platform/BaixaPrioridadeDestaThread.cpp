#include "platform/BaixaPrioridadeDestaThread.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace qb::core {

void BaixaPrioridadeDestaThread() {
#ifdef Q_OS_LINUX
    // On Linux every thread has its own nice value.
    (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

} // namespace qb::core
