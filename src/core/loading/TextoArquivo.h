#pragma once

#include "loading/MotivoIlegivel.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace qb::core {

// Decodes the bytes of a measurement or registry file:
//  - FF FE at the start: UTF-16 little-endian;
//  - EF BB BF at the start, or valid UTF-8 holding at least one multi-byte
//    sequence: UTF-8 (the byte-order mark dropped);
//  - anything else: one character per byte (Latin-1).
QString DecodificaTexto(const QByteArray& bytes);

// The length of the well-formed UTF-8 sequence at p (at most n bytes, the first
// one 0x80 or above), with its code point; 0 when the byte at p starts none
// (overlong forms, surrogates and code points above U+10FFFF are not UTF-8).
inline int SequenciaUtf8(const unsigned char* p, qsizetype n, char32_t& cp) {
    const unsigned c = p[0];
    int len;
    if (c >= 0xC2 && c <= 0xDF)
        len = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        len = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        len = 4, cp = c & 0x07;
    else
        return 0;
    if (n < len) return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return len;
}

// True when the bytes are well-formed UTF-8; multi tells whether a multi-byte
// sequence was met (pure ASCII decodes the same either way).
bool Utf8Valido(const char* bytes, qsizetype n, bool* multi);

// A file's status as the cache keys it: size, modification and status change
// times, identity, its number of names (hard links). tamanho -1: none known.
struct StatusArquivoLido {
    qint64 tamanho = -1;
    qint64 modificado = 0, alterado = 0; // nanoseconds
    quint64 identidade = 0;
    quint64 dispositivo = 0;
    quint64 nomes = 0;
    bool operator==(const StatusArquivoLido&) const = default;
};
// The status of a file as it was read, taken on the opened handle: when it was
// opened and once it was read to the end. Whatever happens to the path
// meanwhile (the file replaced or removed), both are the read file's; a file
// written while it was read differs in the two. Both stay unknown when the file
// did not open, and where the system gives no status by handle (see
// StatusPorDescritor).
struct StatusLido {
    StatusArquivoLido aberto, lido;
};
// Whether the readers below fill a StatusLido on this system.
#ifdef Q_OS_UNIX
inline constexpr bool StatusPorDescritor = true;
#else
inline constexpr bool StatusPorDescritor = false;
#endif

// Measurement files may be as large as this: a hundred times the largest real
// one (about 2.5 MiB), so that no real file comes near it and a file that is
// no measurement costs at most this much memory. Registry files (read whole
// into a document) a good deal smaller: real ones hold a few kilobytes.
inline constexpr qint64 kMaximoMedida = qint64(256) << 20;
inline constexpr qint64 kMaximoCadastro = qint64(16) << 20;

// Reads a whole file while others may read it too. The file is opened without
// blocking and checked on the opened handle to be a regular file: a named
// pipe, a device or a socket in a file's place (even one put there between a
// folder listing and the opening) is refused at once instead of stalling the
// reading. The file is read up to the size it had when opened, never further:
// what is written to it meanwhile is left for the next reading, and a file
// that grows without end costs no more than its size at opening. nullopt when
// the file cannot be read, is no regular file or holds more than maxBytes when
// opened; motivo, when given, gets the reason, and status the file's status as
// it was read.
std::optional<QByteArray> LeBytes(const QString& path, qint64 maxBytes = kMaximoMedida,
                                  MotivoIlegivel* motivo = nullptr, StatusLido* status = nullptr);
// The same into a buffer kept from file to file (no fresh memory per file): the
// file's n bytes come first, and the buffer keeps at least folga bytes after
// them (it never shrinks, so that growing it again costs nothing). Nenhum when
// the file was read.
MotivoIlegivel LeBytesEm(const QString& path, std::vector<char>& destino, qsizetype& n,
                         qsizetype folga, qint64 maxBytes = kMaximoMedida,
                         StatusLido* status = nullptr);
// The size of a regular file, opened and checked as LeBytes does it (and
// closed again); nullopt when it cannot be opened or is no regular file.
std::optional<qint64> TamanhoArquivoComum(const QString& path);

} // namespace qb::core
