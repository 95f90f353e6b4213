#include "loading/TextoArquivo.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qb::core {

bool Utf8Valido(const char* bytes, qsizetype n, bool* multi) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    *multi = false;
    for (qsizetype i = 0; i < n;) {
        // Runs of ASCII eight bytes at a time: most of a file is.
        std::uint64_t w;
        while (i + 8 <= n && (std::memcpy(&w, p + i, 8), (w & 0x8080808080808080u) == 0))
            i += 8;
        if (i >= n) break;
        unsigned c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        unsigned cp;
        if (c >= 0xC2 && c <= 0xDF)
            len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            len = 4, cp = c & 0x07;
        else
            return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            unsigned cc = p[i + k];
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        *multi = true;
        i += len;
    }
    return true;
}

QString DecodificaTexto(const QByteArray& b) {
    if (b.size() >= 2 && uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE) {
        const qsizetype units = (b.size() - 2) / 2;
        QString s(units, Qt::Uninitialized);
        const auto* src = reinterpret_cast<const uchar*>(b.constData() + 2);
        auto* dst = reinterpret_cast<char16_t*>(s.data());
        for (qsizetype i = 0; i < units; ++i)
            dst[i] = char16_t(src[2 * i] | (src[2 * i + 1] << 8));
        return s;
    }
    if (b.size() >= 3 && uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF)
        return QString::fromUtf8(b.constData() + 3, b.size() - 3);
    bool multi = false;
    if (Utf8Valido(b.constData(), b.size(), &multi) && multi) return QString::fromUtf8(b);
    return QString::fromLatin1(b);
}

std::optional<QByteArray> LeBytes(const QString& path, qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = f.size();
    if (size > maxBytes) return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) return std::nullopt;
    return data;
}

bool LeBytesEm(const QString& path, std::vector<char>& destino, qsizetype& n, qsizetype folga,
               qint64 maxBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 size = f.size();
    if (size > maxBytes) return false;
    auto cabe = [&](qint64 bytes) {
        if (qint64(destino.size()) < bytes) destino.resize(size_t(bytes));
    };
    // Read to the end, not just the size seen at opening, as readAll does.
    qint64 lidos = 0;
    for (qint64 quer = size + 1;; quer = std::max<qint64>(quer, 65536)) {
        cabe(lidos + quer + folga);
        const qint64 r = f.read(destino.data() + lidos, quer);
        if (r < 0) return false;
        lidos += r;
        if (r < quer) break;
    }
    n = qsizetype(lidos);
    return f.error() == QFileDevice::NoError;
}

} // namespace qb::core
