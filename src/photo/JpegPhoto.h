#pragma once

#include <QImage>
#include <QString>

namespace qb {

// Reads a machine photo as the registry window shows it: JPEG only (a file of
// another format counts as unreadable, whatever its name), turned upright as
// its EXIF data says. A null image when the file cannot be opened or decoded.
// A file cut short inside its picture data still decodes, the missing part
// grey, and is shown so; one cut short before the picture data does not.
QImage readJpegPhoto(const QString& path);

} // namespace qb
