/*
 * Fills the 11 x 7 statistics grid. There are four groups of five rows: machines in rows 0-4 and
 * techniques in rows 6-10, each with captions in column 0, and points and bands beside them with
 * captions in column 4. GradeEstaVazia writes only captions and icons. MontaGradeEsta starts from
 * that grid and adds each group's counts and percentages with escreveGrupo.
 */
#include "summary/GradeEsta.h"

namespace qb::core {

namespace {

// icone is the state whose flag is drawn, or -1 for the total row.
struct Legenda {
    const char16_t* texto;
    int icone;
};

// Per group: the "Monitorad..." row, then OK, Alerta, Críticas, sem Alarme.
constexpr Legenda kMaquinas[5] = {{u"Máquinas Monitoradas", -1},
                                  {u"Máquinas OK", Normal},
                                  {u"Máquinas Alerta", Alerta},
                                  {u"Máquinas Críticas", Critico},
                                  {u"Máquinas sem Alarme ", SemAlarme}};
constexpr Legenda kPontos[5] = {{u"Pontos Monitorados", -1},
                                {u"Pontos OK", Normal},
                                {u"Pontos Alerta", Alerta},
                                {u"Pontos Críticos", Critico},
                                {u"Pontos sem Alarme", SemAlarme}};
constexpr Legenda kNormas[5] = {{u"Técnicas Monitoradas", -1},
                                {u"Técnicas OK", Normal},
                                {u"Técnicas Alerta", Alerta},
                                {u"Técnicas Críticas", Critico},
                                {u"Técnicas sem Alarme", SemAlarme}};
constexpr Legenda kBandas[5] = {{u"Bandas Monitoradas", -1},
                                {u"Bandas OK", Normal},
                                {u"Bandas Alerta", Alerta},
                                {u"Bandas Críticas", Critico},
                                {u"Bandas sem Alarme", SemAlarme}};

// linha0 is the group's first row; the five captions fill rows linha0 to linha0 + 4 of one column.
void escreveLegendas(GradeEsta& g, const Legenda (&l)[5], int linha0, int coluna) {
    for (int k = 0; k < 5; ++k) {
        g.Texto[linha0 + k][coluna] = QString::fromUtf16(l[k].texto);
        g.Icone[linha0 + k][coluna] = l[k].icone;
    }
}

void escreveGrupo(GradeEsta& g, const TTotais& t, int linha0, int coluna) {
    // This order matches the caption rows: Total, then Normal, Alerta, Critico, SemAlarme.
    const int valores[5] = {t.Total, t.Normal, t.Alerta, t.Critico, t.SemAlarme};
    for (int k = 0; k < 5; ++k)
        g.Texto[linha0 + k][coluna] = QString::number(valores[k]);
    // The total row never has a percentage; no division when there is nothing to divide.
    for (int k = 1; k < 5; ++k)
        g.Texto[linha0 + k][coluna + 1] =
            t.Total >= 1 ? Percentual(valores[k], t.Total) : QString();
}

} // namespace

QString Percentual(int contagem, int total) {
    // The product is formed in 64 bits so large counts cannot overflow int; the division
    // truncates, so 2 of 3 gives "66%".
    return QString::number(qint64(contagem) * 100 / total) + u'%';
}

GradeEsta GradeEstaVazia() {
    GradeEsta g;
    // Icone holds plain ints that start out indeterminate, so every cell is set to -1 before the
    // captions write their icons; column 3 and row 5 keep that -1.
    for (auto& linha : g.Icone)
        linha.fill(-1);
    escreveLegendas(g, kMaquinas, 0, 0);
    escreveLegendas(g, kPontos, 0, 4);
    escreveLegendas(g, kNormas, 6, 0);
    escreveLegendas(g, kBandas, 6, 4);
    return g;
}

GradeEsta MontaGradeEsta(const TTotais& maquinas, const TTotais& pontos, const TTotais& normas,
                         const TTotais& bandas) {
    // Starting from the empty grid brings the captions and icons, and cells never written stay
    // empty strings.
    GradeEsta g = GradeEstaVazia();
    escreveGrupo(g, maquinas, 0, 1);
    escreveGrupo(g, pontos, 0, 5);
    escreveGrupo(g, normas, 6, 1);
    escreveGrupo(g, bandas, 6, 5);
    return g;
}

} // namespace qb::core
