#include "FileOutput.h"

#include <QDir>
#include <QFile>

namespace qb::demo {

QByteArray FileOutput::Encode(const std::string& utf8, Encoding e) {
    switch (e) {
    case Encoding::Utf8:
        return QByteArray(utf8.data(), qsizetype(utf8.size()));
    case Encoding::Utf16Le: {
        const QString s = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        QByteArray b;
        b.reserve(2 + 2 * s.size());
        b.append(char(0xFF)).append(char(0xFE));
        for (QChar c : s)
            b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return b;
    }
    case Encoding::Latin1:
        break;
    }
    // Every text of the plant lies within Latin-1, so a lead byte is C2 or C3.
    QByteArray b;
    b.reserve(qsizetype(utf8.size()));
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            b.append(char(c));
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
            b.append(char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F)));
        } else {
            b.append('?');
        }
    }
    return b;
}

bool FileOutput::MakeFolder(const QString& path) {
    if (Failed()) return false;
    if (QDir().mkpath(path)) return true;
    m_error = QStringLiteral("cannot create folder %1").arg(path);
    return false;
}

bool FileOutput::WriteText(const QString& path, const std::string& utf8, Encoding e) {
    return WriteBytes(path, Encode(utf8, e));
}

bool FileOutput::WriteBytes(const QString& path, const QByteArray& bytes) {
    if (Failed()) return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        m_error = QStringLiteral("cannot write %1: %2").arg(path, f.errorString());
        return false;
    }
    f.close();
    m_bytes += bytes.size();
    ++m_files;
    return true;
}

} // namespace qb::demo
