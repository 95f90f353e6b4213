#include "platform/IdentidadePasta.h"

#include <QFile>
#include <QFileInfo>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace qb::core {

std::optional<IdentidadePasta> IdentificaPasta(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
#if defined(Q_OS_UNIX)
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return IdentidadePasta{quint64(st.st_dev), quint64(st.st_ino)};
#else
    // No inode numbers through QtCore here: the creation time tells a folder
    // made again from the old one well enough.
    const QFileInfo fi(path);
    if (!fi.isDir()) return std::nullopt;
    return IdentidadePasta{0, quint64(fi.birthTime().toMSecsSinceEpoch())};
#endif
}

} // namespace qb::core
