#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qb {

// Decodes a machine photo as the registry window shows it: JPEG only (a file of
// another format counts as unreadable, whatever its name), turned upright as
// its EXIF data says. A null image when the bytes do not decode. A file cut
// short inside its picture data still decodes, the missing part grey, and is
// shown so; one cut short before the picture data does not.
QImage decodeJpegPhoto(const QByteArray& bytes);

// The same from the file, opened as every outside file is (core::LeFoto: never
// blocking, regular files only). A null image when it cannot be read.
QImage readJpegPhoto(const QString& path);

} // namespace qb
