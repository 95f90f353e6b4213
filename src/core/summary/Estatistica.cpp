/*
 * Counts the model by alarm state in one walk. CriaEstatistica passes each machine to
 * contaMaquina, which files it into a machine grid and descends to contaPonto. contaPonto adds
 * tree entries and descends to contaNorma, which counts the bands of the first measurement. Each
 * level adds its children's number to the next Total before counting them one by one, and a
 * refused state stops the descent for that item. The grid text is built last, from the finished
 * totals.
 */
#include "summary/Estatistica.h"

namespace qb::core {

namespace {

bool valido(EstadoAlarme e) {
    return e <= Critico;
}

void contaNorma(Estatistica& r, const TNorma& norma) {
    // When Conta refuses the state, the technique's bands are neither added to Total nor counted.
    if (!r.TotaisNormas.Conta(norma.Estado)) return;
    if (norma.Data_Medida.isEmpty()) return;
    const auto& bandas = norma.Data_Medida.front().Banda;
    r.TotaisBandas.Total += int(bandas.size());
    for (const TBanda& b : bandas)
        r.TotaisBandas.Conta(b.Estado);
}

void contaPonto(Estatistica& r, const TMaquina& maquina, const TPonto& ponto) {
    if (!r.TotaisPontos.Conta(ponto.Estado)) return;
    switch (ponto.Estado) {
    case SemAlarme:
        r.TreePontoSemAla.Entradas.append(EntradaPonto(maquina.Nome, ponto.Nome, SemAlarme));
        break;
    case Alerta:
        r.TreePontoAla1.Entradas.append(EntradaPonto(maquina.Nome, ponto.Nome, Alerta));
        break;
    case Critico:
        r.TreePontoAla2.Entradas.append(EntradaPonto(maquina.Nome, ponto.Nome, Critico));
        break;
    default:
        break;
    }
    // Total grows by every technique before each is counted, so a technique whose state is refused
    // still counts in Total.
    r.TotaisNormas.Total += int(ponto.Norma.size());
    for (const TNorma& n : ponto.Norma)
        contaNorma(r, n);
}

void contaMaquina(Estatistica& r, const TMaquina& maquina) {
    if (!r.TotaisMaquinas.Conta(maquina.Estado)) return;
    if (maquina.Estado == SemAlarme) {
        // Rows without an alarm carry -1 in all four state columns, with no history looked up.
        r.GridMaquSemAlarme.Linhas.append(LinhaMaquina{maquina.Nome, {-1, -1, -1, -1}});
    } else {
        // Any accepted state other than Critico and Alerta lands in GridMaquOk.
        ListaMaquinas& lista = maquina.Estado == Critico  ? r.GridMaquAlarme2
                               : maquina.Estado == Alerta ? r.GridMaquAlarme1
                                                          : r.GridMaquOk;
        // Columns: the current state, then the worst state one, two and three measurements back.
        lista.Linhas.append(LinhaMaquina{maquina.Nome,
                                         {int(maquina.Estado), EstadoAnterior(maquina, 1),
                                          EstadoAnterior(maquina, 2), EstadoAnterior(maquina, 3)}});
    }
    r.TotaisPontos.Total += int(maquina.Ponto.size());
    for (const TPonto& p : maquina.Ponto)
        contaPonto(r, maquina, p);
}

} // namespace

QString EntradaPonto(const QString& maquina, const QString& ponto, EstadoAlarme estado) {
    QString e = maquina;
    // "GRUPO" and ponto "P1" at state 2 give "GRUPO\P1\2"; "GRUPO\" gets no second backslash.
    if (!e.endsWith(u'\\')) e += u'\\';
    return e + ponto + u'\\' + QString::number(int(estado));
}

int EstadoAnterior(const TMaquina& maquina, int posicao) {
    if (posicao < 0) return -1;
    int pior = -1;
    for (const TPonto& p : maquina.Ponto) {
        for (const TNorma& n : p.Norma) {
            // A technique with too few measurements is skipped, so pior stays -1 when no technique
            // reaches posicao.
            if (posicao >= n.Data_Medida.size()) continue;
            const EstadoAlarme e = n.Data_Medida[posicao].Estado;
            // One bad code ends the search with -1, even after a valid worse state was found.
            if (!valido(e)) return -1;
            if (int(e) > pior) pior = int(e);
        }
    }
    return pior;
}

int EstadoAnterior(const Modelo& modelo, int maquina, int posicao) {
    if (maquina < 0 || maquina >= modelo.Maquinas.size()) return -1;
    return EstadoAnterior(modelo.Maquinas[maquina], posicao);
}

Estatistica CriaEstatistica(const Modelo& modelo, const ProgressoEstatistica& progresso) {
    Estatistica r;
    const int total = int(modelo.Maquinas.size());
    r.TotaisMaquinas.Total = total;
    for (int i = 0; i < total; ++i) {
        // The callback runs before machine i is handled, so the last call is (total - 1, total);
        // an empty function is skipped.
        if (progresso) progresso(i, total);
        contaMaquina(r, modelo.Maquinas[i]);
    }
    r.GridEsta = MontaGradeEsta(r.TotaisMaquinas, r.TotaisPontos, r.TotaisNormas, r.TotaisBandas);
    return r;
}

} // namespace qb::core
