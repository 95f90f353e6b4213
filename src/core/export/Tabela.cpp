/*
 * Computes the column count of a Tabela, drops its empty columns, and builds a table with one row
 * per tree leaf, which the view exports build on.
 */
#include "export/Tabela.h"

#include "export/TabelasVistas.h"

#include <algorithm>

namespace qb::core {

// The widest of the header and the rows, so short rows never lower it. An empty table gives 0.
int Tabela::Colunas() const {
    qsizetype n = Cabecalho.size();
    for (const QStringList& l : Linhas)
        n = std::max(n, l.size());
    return int(n);
}

Tabela SemColunasVazias(Tabela t) {
    const int n = t.Colunas();
    QList<int> manter;
    for (int c = 0; c < n; ++c) {
        // A column is kept when its header or any row has text there. The scan stops at the first
        // such cell.
        bool usada = !t.Cabecalho.value(c).isEmpty();
        for (qsizetype r = 0; !usada && r < t.Linhas.size(); ++r)
            usada = !t.Linhas[r].value(c).isEmpty();
        if (usada) manter.append(c);
    }
    QList<bool> numerica;
    for (int c : manter)
        numerica.append(t.Numerica.value(c));
    // Trailing false flags mean nothing, since value() past the end already gives false, so they
    // are dropped.
    while (!numerica.isEmpty() && !numerica.back())
        numerica.removeLast(); // text past the end, as anywhere
    t.Numerica = std::move(numerica);
    // When no column is dropped, only the flags change and the rows are returned as they were.
    if (manter.size() == n) return t;
    const auto filtra = [&](const QStringList& l) {
        QStringList r;
        r.reserve(manter.size());
        for (int c : manter)
            r.append(l.value(c));
        return r;
    };
    // An empty header stays empty rather than becoming a row of blank cells.
    if (!t.Cabecalho.isEmpty()) t.Cabecalho = filtra(t.Cabecalho);
    for (QStringList& l : t.Linhas)
        l = filtra(l);
    return t;
}

Tabela TabelaFolhas(const QList<Folha>& folhas) {
    qsizetype niveis = 0;
    for (const Folha& f : folhas)
        niveis = std::max(niveis, f.Caminho.size());
    Tabela t;
    // Example: paths of two and three levels give "Nível 1".."Nível 3" and "Estado". The two-level
    // row gets an empty third level before its state word.
    for (qsizetype i = 1; i <= niveis; ++i)
        t.Cabecalho.append(QStringLiteral("Nível %1").arg(i));
    t.Cabecalho.append(QStringLiteral("Estado"));
    t.Linhas.reserve(folhas.size());
    for (const Folha& f : folhas) {
        QStringList l = f.Caminho;
        while (l.size() < niveis)
            l.append(QString());
        l.append(EstadoPorExtenso(f.Estado));
        t.Linhas.append(std::move(l));
    }
    return t;
}

} // namespace qb::core
