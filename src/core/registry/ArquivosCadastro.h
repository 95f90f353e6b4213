#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace qb::core {

// The files the registry window loads for one requested registry file path.
struct ArquivosCadastro {
    QString Cadastro; // native path of the registry file to read; empty: the window stays cleared
    QString Foto;     // native path of a non-empty, readable photo; empty when none
    QString Legenda;  // window caption (machine folder below the root, '\' between levels)
    bool Movido = false; // the old-style "Cadastro.CDT1" was renamed to the registry file
};

// Resolves the registry file path nome (built from the root folder and clicked
// texts: '\' and '/' both separate levels) below the root folder raiz.
//  - Folder levels, the registry file, "Cadastro.CDT1" and the photo (the
//    registry path with ".jpg") are found ignoring letter case, the exact
//    spelling winning. A name whose bytes are not UTF-8 is found by the text
//    that shows them as U+FFFD (as machine names do); the paths returned keep
//    the real bytes (see CaminhoNativo.h), and an old-style file moved into
//    such a folder takes the folder's own name.
//  - Nothing outside the root folder is read or moved: a path whose text leaves
//    the root ("..") or whose folder or files lead outside it through links
//    counts as a file that does not exist.
//  - When no entry of the registry file's name is in the folder and an
//    old-style "Cadastro.CDT1" file is, that file is renamed to the requested
//    name, in the same folder, in one rename that never replaces an entry
//    (a failed rename is ignored).
//  - The photo is looked for only when the registry file exists, and given
//    only when it is a regular file that is not empty.
ArquivosCadastro ResolveCadastro(const QString& nome, const QString& raiz);

// A photo may be as large as this (a camera's JPEG is a few megabytes).
inline constexpr qint64 kMaximoFoto = qint64(64) << 20;

// The bytes of a photo file (ArquivosCadastro::Foto), for the window to decode:
// read as every file below the root is (see LeBytes), so that a named pipe put
// in its place cannot stall the window. nullopt when it cannot be read, is no
// regular file, is empty or larger than kMaximoFoto.
std::optional<QByteArray> LeFoto(const QString& foto);

// Renames a file within the file system without ever replacing an existing
// entry at the new name. False when it did not happen.
bool MoveSemSubstituir(const QString& de, const QString& para);

} // namespace qb::core
