#pragma once

namespace qb::core {

// Hands the memory freed so far back to the system. The C library keeps freed
// blocks for reuse; after a large snapshot is replaced, that would leave the
// program's resident size at the peak of two snapshots for the rest of the
// session. It walks the whole heap: call it on a background thread, after a
// large structure was freed.
void DevolveMemoriaLivre();

} // namespace qb::core
