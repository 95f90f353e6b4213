#include "JpegPhoto.h"

#include <QImageReader>

namespace qb {

QImage readJpegPhoto(const QString& path) {
    QImageReader reader(path, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true); // cameras store the upright turn in EXIF
    return reader.read();
}

} // namespace qb
