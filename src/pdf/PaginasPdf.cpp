/*
 * Lays out a report's lines, headings and tables down the pages of a paged device, moving a cursor
 * m_y through the printable area less the footer band. Each step measures its height first, then
 * either calls reserva or checks the bottom itself before drawing. novaPagina draws the footer of
 * the page it leaves, and termina draws the last page's footer. Without a painter the same calls
 * only measure and count pages. That first pass gives the drawing pass the total it prints in each
 * footer.
 */
#include "PaginasPdf.h"

#include "export/TabelasVistas.h"
#include "model/EstadoAlarme.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace qb::pdf {

namespace {

constexpr double kFolga = 4; // text padding inside a cell
// Space above a heading, left out when the heading opens a page.
constexpr double kAntesTitulo = 10;

// The state a cell's whole text names, or -1.
int estadoDoTexto(const QString& texto) {
    // The cell must equal a state's full name exactly; the scan runs from SemAlarme through
    // Critico.
    for (int e = core::SemAlarme; e <= core::Critico; ++e)
        if (texto == core::EstadoPorExtenso(e)) return e;
    return -1;
}

// Natural widths fitted to `largura`: when they are too wide together, each
// column keeps up to an equal share and the columns that want more share the
// rest in proportion to what they want beyond it; when they fit, all grow in
// proportion.
QList<double> ajustaLarguras(QList<double> nat, double largura) {
    const double soma = std::accumulate(nat.begin(), nat.end(), 0.0);
    // With no columns or no width at all there is nothing to share out.
    if (nat.isEmpty() || soma <= 0) return nat;
    if (soma <= largura) {
        for (double& w : nat)
            w *= largura / soma;
        return nat;
    }
    // For example, largura 300 and widths {50, 200, 250} give a share of 100, resto 50 and excesso
    // 250, so the widths become 50, 120 and 130.
    const double parte = largura / double(nat.size());
    double resto = largura, excesso = 0;
    for (double w : nat) {
        resto -= std::min(w, parte);
        excesso += std::max(0.0, w - parte);
    }
    for (double& w : nat)
        w = std::min(w, parte) + (excesso > 0 ? std::max(0.0, w - parte) * resto / excesso : 0);
    return nat;
}

} // namespace

PaginasPdf::PaginasPdf(QPagedPaintDevice& dispositivo, QPainter* painter, int totalPaginas,
                       QString rodape)
    : m_dispositivo(dispositivo), m_painter(painter), m_total(totalPaginas),
      m_rodape(std::move(rodape)) {
    // The printable rect at the vertical DPI; m_area is moved to the origin, as the painter draws
    // relative to that rect.
    const QRectF pagina = dispositivo.pageLayout().paintRectPixels(dispositivo.logicalDpiY());
    // The footer band is two lines of 7-point text tall. Its drawing area is the lower three
    // quarters of it, leaving a gap above the rule.
    const double alturaRodape = metricas(fonte(7)).height() * 2;
    m_area = QRectF(0, 0, pagina.width(), pagina.height() - alturaRodape);
    m_areaRodape =
        QRectF(0, pagina.height() - alturaRodape * 0.75, pagina.width(), alturaRodape * 0.75);
    m_y = m_area.top();
}

QFont PaginasPdf::fonte(double pontos, bool negrito) const {
    // The same family and hint at every size, so the measuring and drawing passes get matching
    // metrics.
    QFont f(QStringLiteral("DejaVu Sans"));
    // No shaping for Latin text: a ligature ("fi" as one glyph) would come out
    // of a text search or copy as a different character.
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

QFontMetricsF PaginasPdf::metricas(const QFont& f) const {
    // Measured against the device, so widths follow its resolution.
    return QFontMetricsF(f, &m_dispositivo);
}

void PaginasPdf::reserva(double altura) {
    if (m_y > m_area.top() && m_y + altura > m_area.bottom()) novaPagina();
}

void PaginasPdf::novaPagina() {
    // The footer goes before the page change so it lands on the page being left. The measuring
    // pass only counts.
    rodape();
    if (m_painter) m_dispositivo.newPage();
    ++m_pagina;
    m_y = m_area.top();
}

int PaginasPdf::termina() {
    rodape();
    return m_pagina;
}

void PaginasPdf::rodape() {
    if (!m_painter) return;
    QPainter& p = *m_painter;
    p.save();
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.setFont(fonte(7));
    p.drawLine(m_areaRodape.topLeft(), m_areaRodape.topRight());
    p.drawText(
        m_areaRodape, Qt::AlignLeft | Qt::AlignBottom,
        metricas(p.font()).elidedText(m_rodape, Qt::ElideMiddle, m_areaRodape.width() * 0.7));
    // The total is shown only once the measuring pass has supplied it.
    const QString numero = m_total > 0
                               ? QStringLiteral("Página %1 de %2").arg(m_pagina).arg(m_total)
                               : QStringLiteral("Página %1").arg(m_pagina);
    p.drawText(m_areaRodape, Qt::AlignRight | Qt::AlignBottom, numero);
    p.restore();
}

void PaginasPdf::linha(const QString& texto, const QFont& f, double espacoDepois) {
    const QFontMetricsF fm = metricas(f);
    // A very tall box, so the wrapped height at the full width is never cut.
    const QRectF r = fm.boundingRect(QRectF(0, 0, m_area.width(), 1e6), Qt::TextWordWrap, texto);
    reserva(r.height());
    if (m_painter) {
        m_painter->setFont(f);
        m_painter->setPen(Qt::black);
        m_painter->drawText(QRectF(m_area.left(), m_y, m_area.width(), r.height()),
                            Qt::AlignLeft | Qt::TextWordWrap, texto);
    }
    m_y += r.height() + espacoDepois;
}

void PaginasPdf::titulo(const QString& texto, double junto) {
    const QFont f = fonte(11, true);
    const double h = metricas(f).height();
    // The heading is reserved together with `junto`, so it cannot end a page without what follows
    // it.
    if (m_y > m_area.top()) m_y += kAntesTitulo;
    reserva(h + 4 + junto);
    linha(texto, f, 4);
}

void PaginasPdf::tabela(const core::Tabela& t, const QString& vazia) {
    const QFont fCab = fonte(8, true), fCel = fonte(8);
    const QFontMetricsF mCab = metricas(fCab), mCel = metricas(fCel);
    const int n = std::max(1, t.Colunas());
    const double quadrado = mCel.height() * 0.7;

    // A column is at least its padding wide. Natural widths are each text on one line, header or
    // cell.
    QList<double> nat(n, 2 * kFolga);
    for (int c = 0; c < n; ++c)
        nat[c] = std::max(nat[c], mCab.horizontalAdvance(t.Cabecalho.value(c)) + 2 * kFolga);
    for (const QStringList& l : t.Linhas)
        for (int c = 0; c < n; ++c) {
            const QString& s = l.value(c);
            double w = mCel.horizontalAdvance(s) + 2 * kFolga;
            // Matches desenhaLinha, which draws the colour square only in columns after the first.
            if (c > 0 && estadoDoTexto(s) >= 0) w += quadrado + kFolga;
            nat[c] = std::max(nat[c], w);
        }
    const QList<double> larg = ajustaLarguras(nat, m_area.width());

    const auto altura = [&](const QStringList& l, const QFontMetricsF& fm) {
        double h = fm.height();
        for (int c = 0; c < n; ++c) {
            // The wrap width is the fitted column less its padding, at least 1 so the box never
            // collapses.
            const double w = std::max(1.0, larg[c] - 2 * kFolga);
            h = std::max(
                h, fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, l.value(c)).height());
        }
        return h + 2 * kFolga / 2;
    };
    const auto desenhaLinha = [&](const QStringList& l, bool cabecalho, double h) {
        if (!m_painter) return;
        QPainter& p = *m_painter;
        p.save();
        p.setFont(cabecalho ? fCab : fCel);
        double x = m_area.left();
        for (int c = 0; c < n; ++c) {
            const QRectF cel(x, m_y, larg[c], h);
            if (cabecalho) p.fillRect(cel, QColor(0xE4, 0xE4, 0xE4));
            p.setPen(QColor(0xB0, 0xB0, 0xB0));
            p.drawRect(cel);
            QRectF texto = cel.adjusted(kFolga, kFolga / 2, -kFolga, -kFolga / 2);
            const QString& s = l.value(c);
            const int estado = cabecalho || c == 0 ? -1 : estadoDoTexto(s);
            if (estado >= 0) {
                // The square is centred on the first text line, not on the whole cell.
                const QRectF q(texto.left(), texto.top() + (mCel.height() - quadrado) / 2, quadrado,
                               quadrado);
                p.fillRect(q, QColor::fromRgb(QRgb(core::CorEstado(core::EstadoAlarme(estado)))));
                p.setPen(Qt::black);
                p.drawRect(q);
                texto.setLeft(q.right() + kFolga);
            }
            p.setPen(Qt::black);
            p.save();
            // The clip keeps a word longer than the column inside its own cell.
            p.setClipRect(cel);
            p.drawText(texto, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, s);
            p.restore();
            x += larg[c];
        }
        p.restore();
    };

    const double hCab = altura(t.Cabecalho, mCab);
    const bool comCabecalho = !t.Cabecalho.isEmpty();
    const double hPrimeira = t.Linhas.isEmpty() ? mCel.height() : altura(t.Linhas.first(), mCel);
    // The reserve covers the header plus the first row, so the heading never stays alone at a
    // page's end.
    titulo(QStringLiteral("%1 (%2)").arg(t.Titulo).arg(t.Linhas.size()),
           (comCabecalho ? hCab : 0) + hPrimeira);
    if (comCabecalho) {
        desenhaLinha(t.Cabecalho, true, hCab);
        m_y += hCab;
    }
    // An empty table gets `vazia` as a plain line below the header.
    if (t.Linhas.isEmpty()) {
        linha(vazia, fonte(8, false), 0);
        return;
    }
    for (const QStringList& l : t.Linhas) {
        const double h = altura(l, mCel);
        // A row that would cross the bottom opens a page. The continuation heading and the header
        // are drawn there before the row.
        if (m_y + h > m_area.bottom()) {
            novaPagina();
            linha(QStringLiteral("%1 (continuação)").arg(t.Titulo), fonte(11, true), 4);
            if (comCabecalho) {
                desenhaLinha(t.Cabecalho, true, hCab);
                m_y += hCab;
            }
        }
        desenhaLinha(l, false, h);
        m_y += h;
    }
}

} // namespace qb::pdf
