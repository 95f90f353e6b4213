#include "platform/DevolveMemoria.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qb::core {

void DevolveMemoriaLivre() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

} // namespace qb::core
