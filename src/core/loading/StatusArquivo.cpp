/*
 * Converts a file's stat() result into the status key the cache compares, and runs stat() on a
 * QString path, encoding plain paths as UTF-8 in a buffer on the stack.
 */
#include "loading/StatusArquivo.h"

#ifdef Q_OS_UNIX
#include "loading/CaminhoNativo.h"

namespace qb::core {

StatusArquivoLido StatusDe(const struct stat& st) {
    StatusArquivoLido s;
    s.tamanho = st.st_size;
    // Seconds and nanoseconds are folded into one count, so two changes within the same second
    // still give different keys.
    s.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.alterado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    s.identidade = quint64(st.st_ino);
    s.dispositivo = quint64(st.st_dev);
    s.nomes = quint64(st.st_nlink);
    return s;
}

bool StatusArquivo(const QString& path, struct stat& st) {
    char buf[1024];
    std::size_t n = 0;
    for (const QChar c : path) {
        const char16_t u = c.unicode();
        // Surrogates (bytes kept from names that are not UTF-8), NULs and long
        // paths: the general way.
        if (n + 4 >= sizeof buf || u == 0 || (u >= 0xD800 && u <= 0xDFFF))
            return ::stat(BytesDoCaminho(path).constData(), &st) == 0;
        // Each unit takes at most three bytes, and the check above also keeps room for the closing
        // NUL: from n = 1020 on, the general way is taken.
        if (u < 0x80) {
            buf[n++] = char(u);
        } else if (u < 0x800) {
            buf[n++] = char(0xC0 | (u >> 6));
            buf[n++] = char(0x80 | (u & 0x3F));
        } else {
            buf[n++] = char(0xE0 | (u >> 12));
            buf[n++] = char(0x80 | ((u >> 6) & 0x3F));
            buf[n++] = char(0x80 | (u & 0x3F));
        }
    }
    buf[n] = '\0';
    return ::stat(buf, &st) == 0;
}

} // namespace qb::core
#endif
