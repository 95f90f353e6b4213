// Writes a picture of each tab of the registry window, loaded with a realistic
// registry file and photo, for the documentation. Runs only when QB_SCREENSHOTS
// names the folder to write to, e.g.
//   QB_SCREENSHOTS=docs/screenshots quelbrim-app-tests --gtest_filter='RegistroScreenshots.*'
#include "app/registry/PastaCadastro.h"
#include "registry/FrmCadMaquina.h"

#include <QApplication>
#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

// Registry file content. Its 14 "Linhas" rows each have one matching "Bold" entry. "Historico"
// holds parallel lists: "Data", "Titulo" and "Descritivo" each have six entries, matched by
// position. The "Data" values are not given in ascending order.
const char* const kRegistro = R"({
  "Cadastro": {
    "Linhas": [
      ["Máquina", "BOMBA 02 - Água de resfriamento"],
      ["Tag", "BB-1102-A"],
      ["Área", "AREA1 - Casa de bombas"],
      ["Localização", "Nível 0, junto ao poço de sucção\nAcesso pela escada norte"],
      ["Fabricante", "KSB"],
      ["Modelo", "Meganorm 80-250"],
      ["Motor", "WEG W22 IR3 75 cv, 4 polos, 380 V"],
      ["Rotação", "1780 rpm"],
      ["Rolamento LA", "6314 C3"],
      ["Rolamento LOA", "6312 C3"],
      ["Acoplamento", "Elástico de pinos"],
      ["Lubrificação", "Graxa a base de lítio, 25 g a cada 2000 h"],
      ["Criticidade", "A"],
      ["Em operação desde", "15/03/2009"]
    ],
    "Bold": [[true], [true], [true], [true], [true], [true], [true], [true], [true], [true],
             [true], [true], [true], [true]]
  },
  "PeriodoColeta": 30,
  "Diagnostico": "Vibração elevada em 1x rotação nas direções radiais do mancal LA do motor, com fase estável e amplitude crescente nas três últimas coletas (de 3,1 para 6,8 mm/s RMS).\n\nO quadro é típico de desbalanceamento do rotor da bomba; não há sinais de falha nos rolamentos (envelope de aceleração normal).",
  "DataDiagnostico": 45531,
  "Providencias": "1. Programar balanceamento em campo do rotor da bomba na próxima parada.\n2. Verificar o estado do acoplamento e o aperto dos chumbadores da base.\n3. Repetir a coleta após a intervenção para confirmar o resultado.",
  "DataProvidencias": 45533,
  "Historico": {
    "Data": [45531.4375, 40617, 42995.625, 44211, 43713.5, 45170.375],
    "Titulo": ["Desbalanceamento", "Instalação", "Troca de rolamentos", "Alinhamento a laser",
               "Troca do acoplamento", "Inspeção sensitiva"],
    "Descritivo": [
      "Amplitude em 1x acima do alerta; balanceamento programado",
      "Partida inicial e coleta de referência",
      "Rolamentos LA e LOA do motor substituídos",
      "Desvio angular corrigido de 0,12 para 0,02 mm/100 mm",
      "Elementos elásticos gastos substituídos",
      "Ruído normal, temperatura do mancal 52 °C"
    ]
  }
})";

// A drawing of a motor and pump set on its base, standing in for a photo.
QImage fotoBomba() {
    // The wall fills rows 0 to 430 and the floor fills the remaining 210 rows (430 + 210 = 640),
    // so every pixel of the RGB32 image is painted before any parts are drawn.
    QImage img(960, 640, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient parede(0, 0, 0, 430);
    parede.setColorAt(0, QColor(196, 204, 210));
    parede.setColorAt(1, QColor(150, 160, 168));
    p.fillRect(0, 0, 960, 430, parede);
    QLinearGradient piso(0, 430, 0, 640);
    piso.setColorAt(0, QColor(120, 124, 118));
    piso.setColorAt(1, QColor(82, 86, 80));
    p.fillRect(0, 430, 960, 210, piso);
    p.setPen(QPen(QColor(230, 190, 40), 10));
    p.drawLine(0, 600, 960, 600);

    // Draws each part as a rounded box with a vertical dark, light, dark gradient. It leaves the
    // pen at NoPen and the brush at the gradient, so later drawing that needs an outline or a
    // plain fill must set its own.
    const auto cilindro = [&](const QRectF& r, const QColor& cor) {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0, cor.darker(160));
        g.setColorAt(0.3, cor.lighter(130));
        g.setColorAt(1, cor.darker(200));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, 14, 14);
    };
    // base plate
    cilindro(QRectF(90, 470, 800, 46), QColor(70, 74, 78));
    // motor with cooling fins, fan cover and terminal box
    cilindro(QRectF(120, 250, 330, 220), QColor(30, 90, 160));
    // The pen is reset here because the motor's cilindro call left NoPen. Starting at y = 270 and
    // stepping by 18 while below 460 draws 11 fins, from 270 to 450.
    p.setPen(QPen(QColor(20, 60, 110), 3));
    for (int y = 270; y < 460; y += 18)
        p.drawLine(140, y, 430, y);
    // Drawn after the base plate, so the feet at rows 455 to 480 sit over the plate's top edge.
    cilindro(QRectF(80, 275, 60, 170), QColor(40, 100, 170));
    cilindro(QRectF(240, 205, 110, 50), QColor(30, 90, 160));
    cilindro(QRectF(180, 455, 40, 25), QColor(60, 64, 68));
    cilindro(QRectF(360, 455, 40, 25), QColor(60, 64, 68));
    // coupling guard
    cilindro(QRectF(450, 315, 120, 90), QColor(235, 180, 20));
    // pump volute and pipes
    cilindro(QRectF(570, 325, 70, 70), QColor(140, 150, 155));
    // The focal point sits up and left of the centre, which puts the light spot toward the upper
    // left of the volute.
    QRadialGradient voluta(QPointF(720, 350), 130, QPointF(690, 310));
    voluta.setColorAt(0, QColor(120, 190, 120));
    voluta.setColorAt(1, QColor(30, 100, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(voluta);
    p.drawEllipse(QPointF(730, 365), 120, 105);
    cilindro(QRectF(810, 330, 150, 70), QColor(150, 150, 150));
    // A vertical pipe from row 90 to 280, with flanges at its top (90) and near its bottom (250).
    cilindro(QRectF(690, 90, 80, 190), QColor(150, 150, 150));
    cilindro(QRectF(665, 90, 130, 24), QColor(120, 120, 120));
    cilindro(QRectF(665, 250, 130, 24), QColor(120, 120, 120));
    // measuring point label on the motor bearing
    p.setBrush(QColor(250, 250, 250));
    // The brush is set again above because cilindro left a gradient brush. The label box and its
    // text share one rectangle, so the text is centred in the box.
    p.setPen(QPen(Qt::black, 2));
    p.drawRoundedRect(QRectF(380, 280, 54, 34), 6, 6);
    QFont f;
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(380, 280, 54, 34), Qt::AlignCenter, QStringLiteral("LA"));
    return img;
}

TEST(RegistroScreenshots, WritesOnePictureForEachTab) {
    const QString destino = qEnvironmentVariable("QB_SCREENSHOTS");
    // Skips the test, rather than failing it, when no output folder is named.
    if (destino.isEmpty()) GTEST_SKIP() << "QB_SCREENSHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(destino));

    // Declared before the window, so the window is destroyed first and the temporary folder is
    // removed last.
    teste::PastaCadastro pasta;
    // Written as "AREA1/BOMBA 02/BOMBA 02.CDT1" plus "BOMBA 02.jpg" under the temporary root.
    const QString maquina = QStringLiteral("AREA1\\BOMBA 02");
    pasta.escreveCadastro(maquina, QString::fromUtf8(kRegistro));
    pasta.escreveFoto(maquina, fotoBomba());

    FrmCadMaquina w(nullptr);
    w.setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The lambda captures pasta by reference; this holds because pasta outlives w.
    w.setRaizProvider([&] { return pasta.raiz(); });
    w.show();
    // Waits until the window is on screen before the registry is opened and grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Abre_Cadastro(pasta.cadastro(maquina));

    // Names in tab order. The loop's count of 4 must match this array and the window's tabs.
    const char* const nomes[] = {"cadastro", "historico", "analista", "foto"};
    for (int i = 0; i < 4; ++i) {
        w.PageControlCadastro()->setCurrentIndex(i);
        // Lets the newly selected tab lay out and paint before it is grabbed.
        QApplication::processEvents();
        // For example, i = 1 gives "<destino>/registro-historico.png".
        const QString arquivo = destino + QStringLiteral("/registro-") +
                                QString::fromLatin1(nomes[i]) + QStringLiteral(".png");
        // EXPECT rather than ASSERT, so one failed save still lets the remaining tabs be written.
        // The failing path is printed.
        EXPECT_TRUE(w.grab().save(arquivo)) << arquivo.toStdString();
    }
}

} // namespace
} // namespace qb::app
