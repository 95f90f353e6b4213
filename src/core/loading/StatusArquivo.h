#pragma once

#include "loading/TextoArquivo.h"

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace qb::core {

// What the cache keys a file by, from its status.
StatusArquivoLido StatusDe(const struct stat& st);

// stat() on a path given as a QString (see CaminhoNativo.h), without an
// allocation: plain paths are encoded as UTF-8 into a buffer on the stack. The
// cache keys take one per file, many thousands per rebuild.
bool StatusArquivo(const QString& path, struct stat& st);

} // namespace qb::core
#endif
