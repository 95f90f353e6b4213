#pragma once

namespace qb::core {

// Lowers the calling thread's scheduling priority (where the system allows it),
// so background work on shared cores leaves the window answering. Meant for
// pool and worker threads; the change lasts as long as the thread.
void BaixaPrioridadeDestaThread();

} // namespace qb::core
