#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace qb::test {

// What is at path, as lstat sees it: its kind, size and a link's target. Two
// equal descriptions say that nothing replaced or wrote into the entry.
inline QString DescreveCaminho(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("<missing>");
    return QStringLiteral("mode %1 size %2 -> %3")
        .arg(st.st_mode & S_IFMT, 0, 8)
        .arg(st.st_size)
        .arg(QFileInfo(path).symLinkTarget());
}

} // namespace qb::test
