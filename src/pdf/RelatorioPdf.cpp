/*
 * Lays out the plant report page after page through PaginasPdf, in a fixed order: the title block,
 * the statistics grid, the summary pies, the defect pies and then the report tables. compoe runs
 * twice over the same inputs: first with a null painter only to count pages, then painting with
 * that total so every footer can state it. EscreveRelatorioPdf runs both passes on QPdfWriters
 * that write into memory buffers and hands the finished bytes to core::GravaArquivo.
 * DesenhaRelatorio runs the same two passes on a device whose painter the caller has already
 * begun. Both passes must use the same device settings, or the counted total would not match the
 * pages drawn.
 */
#include "RelatorioPdf.h"

#include "PaginasPdf.h"

#include "charts/PieColors.h"
#include "charts/PieLayout.h"
#include "charts/PiePainter.h"
#include "export/Csv.h"
#include "export/TabelasVistas.h"
#include "registry/TextoData.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace qb::pdf {

namespace {

// Device units per inch: the pies are laid out in the units they have on screen.
constexpr int kResolucao = kResolucaoRelatorio;

// Both the measuring writer and the real one go through this, so they break pages at the same
// places.
void configura(QPdfWriter& w) {
    w.setResolution(kResolucao);
    w.setPageLayout(LayoutRelatorio());
    w.setCreator(QStringLiteral("Quelbrim"));
    w.setTitle(QStringLiteral("Relatório da Planta"));
}

void capa(PaginasPdf& pg, const core::Vistas& v, const CapaRelatorio& c, const QLocale& locale) {
    const core::Estatistica& e = v.estatistica;
    pg.linha(QStringLiteral("Relatório da Planta"), pg.fonte(18, true), 6);
    const QFont f = pg.fonte(9);
    pg.linha(QStringLiteral("Pasta raiz: %1").arg(QDir::toNativeSeparators(c.raiz)), f, 2);
    pg.linha(QStringLiteral("Leitura: %1").arg(core::TextoDataHora(c.leitura, locale)), f, 2);
    pg.linha(QStringLiteral("Máquinas: %1   Pontos: %2   Técnicas: %3   Bandas: %4")
                 .arg(e.TotaisMaquinas.Total)
                 .arg(e.TotaisPontos.Total)
                 .arg(e.TotaisNormas.Total)
                 .arg(e.TotaisBandas.Total),
             f, 2);
    // The overdue count is the number of rows in the overdue list, the same rows its table shows
    // later.
    pg.linha(QStringLiteral("Máquinas em alarme: Crítico = %1 / Alerta = %2   Coletas em "
                            "atraso: %3")
                 .arg(e.TotaisMaquinas.Critico)
                 .arg(e.TotaisMaquinas.Alerta)
                 .arg(v.atraso.Linhas.size()),
             f, 0);
}

// The statistics grid as the "Resumo" tab shows it: captions with their flag,
// counts and percentages centred, column 3 and row 5 as gaps.
void gradeEstatistica(PaginasPdf& pg, const core::GradeEsta& g) {
    const QFont f = pg.fonte(8), fb = pg.fonte(8, true);
    // The row height is the 8-point font's height plus 4 device units, and it is used for every
    // row of the grid.
    const double h = pg.metricas(f).height() + 4;
    // The title is given the grid's full height together with its own, so the flow can treat the
    // two as one block.
    pg.titulo(QStringLiteral("Estatística"), h * core::GradeEsta::Linhas);
    const double w = pg.area().width();
    // The fractions add up to 0.91 of the text width, so the grid stops short of the right margin.
    // For example, on a width of 680 units column 0 is 170 units and column 3 is 34.
    const double larg[core::GradeEsta::Colunas] = {0.25, 0.09, 0.09, 0.05, 0.25, 0.09, 0.09};
    // In the counting pass there is no painter; only the avanca below runs, so the page flow still
    // moves by the grid's height.
    if (QPainter* p = pg.painter()) {
        p->save();
        double y = pg.y();
        for (int r = 0; r < core::GradeEsta::Linhas; ++r, y += h) {
            double x = pg.area().left();
            for (int c = 0; c < core::GradeEsta::Colunas; ++c) {
                const QRectF cel(x, y, larg[c] * w, h);
                x += larg[c] * w;
                // x has already moved past the cell, so gap column 3 keeps its width and row 5
                // keeps its height, though nothing is drawn in them.
                if (c == 3 || r == 5) continue;
                p->setPen(QColor(0xB0, 0xB0, 0xB0));
                p->drawRect(cel);
                QRectF texto = cel.adjusted(4, 2, -4, -2);
                // A negative icon index means the cell has no flag. Otherwise a square 0.55 of the
                // row height, filled with the alarm state's colour, goes before the text, and the
                // text starts 4 units to its right.
                if (const int ic = g.Icone[r][c]; ic >= 0) {
                    const double q = h * 0.55;
                    const QRectF quad(texto.left(), cel.center().y() - q / 2, q, q);
                    p->fillRect(quad,
                                QColor::fromRgb(QRgb(core::CorEstado(core::EstadoAlarme(ic)))));
                    p->setPen(Qt::black);
                    p->drawRect(quad);
                    texto.setLeft(quad.right() + 4);
                }
                p->setPen(Qt::black);
                // The caption columns 0 and 4 are bold only in rows 0 and 6; every other cell uses
                // the regular font.
                p->setFont((c == 0 || c == 4) && (r == 0 || r == 6) ? fb : f);
                p->drawText(texto,
                            core::GradeEsta::Centrada(c) ? Qt::AlignCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter,
                            g.Texto[r][c]);
            }
        }
        p->restore();
    }
    pg.avanca(h * core::GradeEsta::Linhas);
}

// A pie to draw, and whether it gets the defect styling (legend, value marks) instead of the
// percentage marks.
struct PizzaNaPagina {
    const core::Pizza* pizza;
    bool defeitos; // hatched slices, legend, marks with values
};

// Pies side by side, `porLinha` to a row of height `altura`.
void pizzas(PaginasPdf& pg, const QString& titulo, const QList<PizzaNaPagina>& lista, int porLinha,
            double altura) {
    pg.titulo(titulo, altura);
    // Each pie gets an equal share of the width. With porLinha 2 every pie is half the text width;
    // with 1 it is the whole width.
    const double w = pg.area().width() / porLinha;
    // The pies go in rows of porLinha, and the last row may be partial. For example, 3 pies at 2
    // per row make two rows, the second holding one pie.
    for (int i = 0; i < lista.size(); i += porLinha) {
        // The row's height is asked of the flow before any pie in it is drawn, so all pies of a
        // row land on the same page.
        pg.reserva(altura);
        for (int j = 0; j < porLinha && i + j < lista.size(); ++j) {
            QPainter* p = pg.painter();
            // In the counting pass there is no painter, so nothing is laid out, but avanca below
            // still moves the flow row by row.
            if (!p) continue;
            const PizzaNaPagina& pz = lista[i + j];
            app::PieLayoutInput in;
            in.slices = app::pieSlices(*pz.pizza, pz.defeitos);
            in.title = pz.pizza->Titulo;
            in.subFooter = pz.pizza->Rodape;
            in.legend = pz.defeitos;
            in.markStyle =
                pz.defeitos ? app::PieMarkStyle::LabelValue : app::PieMarkStyle::LabelPercent;
            in.explodePercent = pz.pizza->Explosao;
            in.softLight = false;
            in.textFont = pg.fonte(7);
            in.titleFont = pg.fonte(8, true);
            in.markFont = pg.fonte(6.5);
            const QRectF r(pg.area().left() + j * w, pg.y(), w, altura);
            // The layout is computed on the cell inset by 3 units on each side, and the painter is
            // given that same inset rectangle, so the two agree.
            const app::PieLayout layout = app::PieLayout::compute(in, r.adjusted(3, 3, -3, -3));
            p->save();
            app::PiePainter(*p, in, layout).paint(r.adjusted(3, 3, -3, -3));
            p->restore();
        }
        pg.avanca(altura);
    }
}

// The whole report through one page flow; returns the page count.
int compoe(PaginasPdf& pg, const core::Vistas& v, const CapaRelatorio& c, const QLocale& locale) {
    const core::Graficos& g = v.graficos;
    capa(pg, v, c, locale);
    gradeEstatistica(pg, v.estatistica.GridEsta);
    pizzas(pg, QStringLiteral("Resumo"),
           {{&g.ChartMaq, false},
            {&g.ChartPonto, false},
            {&g.ChartNorma, false},
            {&g.ChartBandas, false}},
           2, 230);
    // Many defect names need the legend's room: then each pie takes the width.
    const bool largas = std::max(g.ChartDefAla1.Fatias.size(), g.ChartDefAla2.Fatias.size()) > 6;
    pizzas(pg, QStringLiteral("Defeitos"), {{&g.ChartDefAla1, true}, {&g.ChartDefAla2, true}},
           largas ? 1 : 2, largas ? 280 : 250);
    // The tables come from the same call with the cover's horizon and least R². "Nenhuma." is
    // passed as each table's text for when it has nothing to list.
    for (const core::Tabela& t : core::TabelasRelatorio(v, locale, c.horizonte, c.r2Minimo))
        pg.tabela(t, QStringLiteral("Nenhuma."));
    // termina gives the page count; the counting pass uses it as the total, and the painting pass
    // ignores it.
    return pg.termina();
}

} // namespace

QPageLayout LayoutRelatorio() {
    // A4 portrait with margins of 15 mm left and right and 12 mm top and bottom, the same for the
    // PDF and as the printer's margins.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 12, 15, 12),
                       QPageLayout::Millimeter);
}

QString RodapeRelatorio(const CapaRelatorio& capa) {
    return QStringLiteral("Quelbrim · %1").arg(QDir::toNativeSeparators(capa.raiz));
}

void DesenhaRelatorio(QPagedPaintDevice& dispositivo, QPainter& painter,
                      const core::Vistas& vistas, const CapaRelatorio& capa,
                      const QLocale& locale) {
    const QString rodape = RodapeRelatorio(capa);
    // First pass: measure only, to know the page count the footers tell.
    PaginasPdf contagem(dispositivo, nullptr, 0, rodape);
    // The counting pass runs on the same device that will be painted, so its page breaks match the
    // second pass.
    const int total = compoe(contagem, vistas, capa, locale);
    PaginasPdf paginas(dispositivo, &painter, total, rodape);
    compoe(paginas, vistas, capa, locale);
}

QString EscreveRelatorioPdf(const QString& arquivo, const core::Vistas& vistas,
                            const CapaRelatorio& capaRelatorio, const QLocale& locale) {
    const QString rodape = RodapeRelatorio(capaRelatorio);
    // First pass: measure only, to know the page count the footers tell.
    QBuffer medida;
    medida.open(QIODevice::WriteOnly);
    QPdfWriter medidor(&medida);
    configura(medidor);
    PaginasPdf contagem(medidor, nullptr, 0, rodape);
    const int total = compoe(contagem, vistas, capaRelatorio, locale);

    // The real PDF is built in memory, and the file on disk is untouched until GravaArquivo gets
    // the finished bytes.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer lives in this inner scope so it is destroyed, finishing its output into the
        // buffer, before pdf.data() is read.
        QPdfWriter w(&pdf);
        configura(w);
        QPainter p;
        // If the painter cannot begin, the error names the target file and no file is written.
        if (!p.begin(&w))
            return QStringLiteral("Não foi possível gravar %1: o PDF não pôde ser iniciado")
                .arg(QDir::toNativeSeparators(arquivo));
        PaginasPdf paginas(w, &p, total, rodape);
        compoe(paginas, vistas, capaRelatorio, locale);
        p.end();
    }
    return core::GravaArquivo(arquivo, pdf.data());
}

} // namespace qb::pdf
