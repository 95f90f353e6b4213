#pragma once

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

// True when the bytes are well-formed UTF-8; multi tells whether a multi-byte
// sequence was met (pure ASCII decodes the same either way).
bool Utf8Valido(const char* bytes, qsizetype n, bool* multi);

// Reads a whole file while others may read it too. nullopt when it cannot be
// opened or read, or when it exceeds maxBytes.
std::optional<QByteArray> LeBytes(const QString& path, qint64 maxBytes = qint64(1) << 31);
// The same into a buffer kept from file to file (no fresh memory per file): the
// file's n bytes come first, and the buffer keeps at least folga bytes after
// them (it never shrinks, so that growing it again costs nothing).
bool LeBytesEm(const QString& path, std::vector<char>& destino, qsizetype& n, qsizetype folga,
               qint64 maxBytes = qint64(1) << 31);

} // namespace qb::core
