#pragma once

#include <QByteArray>
#include <QString>

namespace qb::core {

// Paths of the files and folders below the root, as the scan hands them on.
//
// On Unix a name is any sequence of bytes; names copied from old Windows shares
// hold Latin-1 bytes that are not UTF-8, which QFile::decodeName turns into
// U+FFFD for good, so that such a file could never be opened again. Here every
// name is kept whole in a QString: well-formed UTF-8 decodes as usual and each
// byte that is not part of it becomes the lone surrogate U+DC80 + (byte - 0x80)
// (no well-formed UTF-8 gives a lone surrogate, so the bytes come back exactly).
// Such a path opens only through the functions here and StatusArquivo, never
// through QFile or QFileInfo; it is shown through NomeExibido.
//
// On Windows names are UTF-16 already: the path is the name itself.

// The path for the bytes of a name or path (Unix).
QString CaminhoDeBytes(const char* bytes, qsizetype n);
inline QString CaminhoDeBytes(const QByteArray& b) {
    return CaminhoDeBytes(b.constData(), b.size());
}

// The bytes of a path, as the system takes them (Unix): the inverse of
// CaminhoDeBytes, and plain UTF-8 for any other text.
QByteArray BytesDoCaminho(QStringView caminho);

// The name as the user sees it: each kept byte shown as U+FFFD and, on Unix,
// a backslash inside the name as U+2216 ("∖"), since '\' separates the levels
// of machine names and paths shown.
QString NomeExibido(const QString& caminho);

// What lies at a path: links followed, and whether the path itself is a link.
struct TipoCaminho {
    bool existe = false;
    bool pasta = false;
    bool comum = false;   // a regular file
    bool ligacao = false; // a symbolic link, whether it leads anywhere or not
};
TipoCaminho TipoDe(const QString& caminho);

// The canonical form of an existing folder's path (links and "." and ".."
// resolved); empty when it cannot be resolved.
QString CaminhoCanonico(const QString& caminho);

} // namespace qb::core
