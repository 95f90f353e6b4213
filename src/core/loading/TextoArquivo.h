#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qb::core {

// Decodes the bytes of a measurement or registry file:
//  - FF FE at the start: UTF-16 little-endian;
//  - EF BB BF at the start, or valid UTF-8 holding at least one multi-byte
//    sequence: UTF-8 (the byte-order mark dropped);
//  - anything else: one character per byte (Latin-1).
QString DecodificaTexto(const QByteArray& bytes);

// Reads a whole file while others may read it too. nullopt when it cannot be
// opened or read, or when it exceeds maxBytes.
std::optional<QByteArray> LeBytes(const QString& path, qint64 maxBytes = qint64(1) << 31);

} // namespace qb::core
