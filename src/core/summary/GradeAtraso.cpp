/*
 * Turns "days,machine" texts into overdue grid rows. Entries are parsed into day count and name,
 * the malformed ones are dropped, and the rest are sorted before being moved into the grid.
 */
#include "summary/GradeAtraso.h"

#include <QCollator>
#include <algorithm>

namespace qb::core {

namespace {
struct Entrada {
    qint64 dias;
    LinhaAtraso linha;
};
} // namespace

GradeAtraso MontaGradeAtraso(const ListaTexto& listaAtraso, const QLocale& locale) {
    QList<Entrada> entradas;
    entradas.reserve(listaAtraso.Count());
    for (const QString& e : listaAtraso.Itens()) {
        const qsizetype virgula = e.indexOf(u',');
        if (virgula < 0) continue;
        bool ok = false;
        // The count is parsed as a number and written back with QString::number, so "0045" shows
        // as "45".
        const qint64 dias = e.left(virgula).toLongLong(&ok);
        if (!ok) continue;
        entradas.append(Entrada{dias, LinhaAtraso{QString::number(dias), e.mid(virgula + 1)}});
    }

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The comparator is descending on both keys, so 10000 sorts above 9999; entries equal on both
    // keep their input order.
    std::stable_sort(entradas.begin(), entradas.end(), [&](const Entrada& a, const Entrada& b) {
        if (a.dias != b.dias) return a.dias > b.dias;
        return collator.compare(a.linha.Maquina, b.linha.Maquina) > 0;
    });

    GradeAtraso g;
    g.Linhas.reserve(entradas.size());
    for (Entrada& e : entradas)
        g.Linhas.append(std::move(e.linha));
    return g;
}

} // namespace qb::core
