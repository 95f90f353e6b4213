#include "JpegPhoto.h"
#include "registry/ArquivosCadastro.h"
#include "registry/ScaledPhoto.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

TEST(JpegPhoto, OnlyWhatDecodesAsJpegIsAPhoto) {
    const struct {
        const char* arquivo;
        bool foto;
    } casos[] = {
        {"Boa/BOA.jpg", true},           // written by the demo plant
        {"MeiaFoto/MEIAFOTO.jpg", true}, // cut inside the picture data: the rest is grey
        {"Cortada/CORTADA.jpg", false},  // cut before the picture data
        {"Ruido/RUIDO.jpg", false},      // noise
        {"Png/PNG.jpg", false},          // a picture, but no JPEG
        {"Nenhuma/NENHUMA.jpg", false},  // no file
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString path = QStringLiteral(QB_FIXTURES "/fotos/") + QString::fromUtf8(c.arquivo);
        const QImage foto = readJpegPhoto(path);
        EXPECT_EQ(!foto.isNull(), c.foto);
        if (c.foto) {
            EXPECT_EQ(foto.size(), QSize(320, 240));
        }
        app::ScaledPhoto janela;
        EXPECT_EQ(janela.loadJpeg(core::LeFoto(path).value_or(QByteArray())), c.foto);
    }
}

} // namespace
} // namespace qb
