#pragma once

#include <QString>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

namespace qb::core {

// stat() on a path given as a QString, without the allocation of
// QFile::encodeName: plain paths are encoded as UTF-8 (what encodeName gives on
// Unix) into a buffer on the stack. The cache keys take one per file, many
// thousands per rebuild.
bool StatusArquivo(const QString& path, struct stat& st);

} // namespace qb::core
#endif
