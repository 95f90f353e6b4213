#pragma once

#include "export/Tabela.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace qb::pdf {

// The flow of a printed report down its pages: a cursor that moves down the
// printable area of the current page and opens a new page when what comes
// next does not fit, with a footer (a text and "Página n de N") on each page.
//
// A report is laid out twice with the same calls: once without a painter,
// which only measures and counts the pages, then with one, which draws and
// knows the page count for the footers.
class PaginasPdf {
public:
    // painter: null for the measuring pass. totalPaginas: 0 when not yet known.
    PaginasPdf(QPagedPaintDevice& dispositivo, QPainter* painter, int totalPaginas, QString rodape);

    QPainter* painter() const { return m_painter; }
    const QRectF& area() const { return m_area; }
    double y() const { return m_y; }
    int pagina() const { return m_pagina; }

    QFont fonte(double pontos, bool negrito = false) const;
    QFontMetricsF metricas(const QFont& f) const;

    // Opens a new page unless `altura` still fits below the cursor (or the
    // cursor is at the top of a page, where nothing more can be done).
    void reserva(double altura);
    void avanca(double altura) { m_y += altura; }
    void novaPagina();
    // Draws the last page's footer; returns the number of pages.
    int termina();

    // One line of text at the cursor, then the cursor moves below it.
    void linha(const QString& texto, const QFont& fonte, double espacoDepois = 0);
    // A section heading, kept on one page with `junto` units of what follows.
    void titulo(const QString& texto, double junto);

    // A table under the heading "Título (n)": header row in bold on grey,
    // columns sized to their texts and fitted to the width, texts wrapped at
    // blanks. A row that does not fit goes to the next page under the
    // heading "Título (continuação)" and the header again. A cell holding
    // just a state word in any column but the first gets the state's flag
    // colour beside it. An empty table shows `vazia` under its header.
    void tabela(const core::Tabela& t, const QString& vazia);

private:
    void rodape();

    QPagedPaintDevice& m_dispositivo;
    QPainter* m_painter;
    int m_total;
    QString m_rodape;
    QRectF m_area; // printable area less the footer
    QRectF m_areaRodape;
    double m_y = 0;
    int m_pagina = 1;
};

} // namespace qb::pdf
