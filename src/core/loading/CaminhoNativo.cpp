#include "loading/CaminhoNativo.h"

#include "loading/TextoArquivo.h"

#include <QFileInfo>

#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace qb::core {

namespace {

constexpr char16_t kPrimeiroGuardado = 0xDC80; // the byte 0x80 kept as it is
constexpr char16_t kUltimoGuardado = 0xDCFF;   // the byte 0xFF

bool guardado(QStringView s, qsizetype i) {
    const char16_t u = s[i].unicode();
    return u >= kPrimeiroGuardado && u <= kUltimoGuardado &&
           (i == 0 || !QChar::isHighSurrogate(s[i - 1].unicode()));
}

} // namespace

QString CaminhoDeBytes(const char* bytes, qsizetype n) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    if (i == n) return QString::fromLatin1(bytes, n); // ASCII: most names
    // Decoded here rather than by QString::fromUtf8, which also drops a leading
    // byte-order mark: a name's bytes must all come back.
    QString r = QString::fromLatin1(bytes, i);
    r.reserve(n);
    while (i < n) {
        if (p[i] < 0x80) {
            r.append(QChar(char16_t(p[i++])));
            continue;
        }
        char32_t cp = 0;
        if (const int len = SequenciaUtf8(p + i, n - i, cp)) {
            if (cp > 0xFFFF) {
                r.append(QChar(QChar::highSurrogate(cp)));
                r.append(QChar(QChar::lowSurrogate(cp)));
            } else {
                r.append(QChar(char16_t(cp)));
            }
            i += len;
        } else {
            r.append(QChar(char16_t(0xDC00 + p[i++])));
        }
    }
    return r;
}

QByteArray BytesDoCaminho(QStringView s) {
    QByteArray r;
    r.reserve(s.size() + s.size() / 2);
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u < 0x80) {
            r.append(char(u));
        } else if (u < 0x800) {
            r.append(char(0xC0 | (u >> 6)));
            r.append(char(0x80 | (u & 0x3F)));
        } else if (QChar::isHighSurrogate(u) && i + 1 < s.size() &&
                   QChar::isLowSurrogate(s[i + 1].unicode())) {
            const char32_t cp = QChar::surrogateToUcs4(u, s[++i].unicode());
            r.append(char(0xF0 | (cp >> 18)));
            r.append(char(0x80 | ((cp >> 12) & 0x3F)));
            r.append(char(0x80 | ((cp >> 6) & 0x3F)));
            r.append(char(0x80 | (cp & 0x3F)));
        } else if (u >= kPrimeiroGuardado && u <= kUltimoGuardado) {
            r.append(char(u - 0xDC00)); // a byte kept by CaminhoDeBytes
        } else if (QChar::isSurrogate(u)) {
            r.append("\xEF\xBF\xBD"); // no name decodes to it: U+FFFD, as QFile writes it
        } else {
            r.append(char(0xE0 | (u >> 12)));
            r.append(char(0x80 | ((u >> 6) & 0x3F)));
            r.append(char(0x80 | (u & 0x3F)));
        }
    }
    return r;
}

namespace {

// A backslash is any other character in a Unix name, but the level separator
// of every path the window shows: shown as U+2216 "∖", a folder "A\B" stays
// apart from the folder B inside A.
bool trocado(const QString& s, qsizetype i) {
#ifdef Q_OS_UNIX
    return s[i] == u'\\' || guardado(s, i);
#else
    return guardado(s, i);
#endif
}

} // namespace

QString NomeExibido(const QString& caminho) {
    qsizetype i = 0;
    while (i < caminho.size() && !trocado(caminho, i))
        ++i;
    if (i == caminho.size()) return caminho;
    QString r = caminho;
    for (; i < r.size(); ++i)
        if (trocado(caminho, i))
            r[i] = caminho[i] == u'\\' ? QChar(0x2216) : QChar(QChar::ReplacementCharacter);
    return r;
}

TipoCaminho TipoDe(const QString& caminho) {
    TipoCaminho t;
#ifdef Q_OS_UNIX
    const QByteArray b = BytesDoCaminho(caminho);
    struct stat st {};
    t.ligacao = ::lstat(b.constData(), &st) == 0 && S_ISLNK(st.st_mode);
    if (::stat(b.constData(), &st) == 0) {
        t.existe = true;
        t.pasta = S_ISDIR(st.st_mode);
        t.comum = S_ISREG(st.st_mode);
    }
#else
    const QFileInfo fi(caminho);
    t.existe = fi.exists();
    t.pasta = fi.isDir();
    t.comum = fi.isFile();
    t.ligacao = fi.isSymLink();
#endif
    return t;
}

QString CaminhoCanonico(const QString& caminho) {
#ifdef Q_OS_UNIX
    char* real = ::realpath(BytesDoCaminho(caminho).constData(), nullptr);
    if (!real) return {};
    const QString r = CaminhoDeBytes(real, qsizetype(std::strlen(real)));
    std::free(real);
    return r;
#else
    return QFileInfo(caminho).canonicalFilePath();
#endif
}

} // namespace qb::core
