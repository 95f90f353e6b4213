/*
 * Decodes photo bytes strictly as JPEG, with format detection off so bytes of any other format
 * fail, and turns the image upright. readJpegPhoto decodes what core::LeFoto reads, or returns a
 * null image when that read gives nothing.
 */
#include "JpegPhoto.h"

#include "registry/ArquivosCadastro.h"

#include <QBuffer>
#include <QImageReader>

namespace qb {

QImage decodeJpegPhoto(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true); // cameras store the upright turn in EXIF
    return reader.read();
}

QImage readJpegPhoto(const QString& path) {
    const auto bytes = core::LeFoto(path);
    return bytes ? decodeJpegPhoto(*bytes) : QImage();
}

} // namespace qb
