/*
 * Writes the summary views as members of an object the caller holds open: totals at four levels,
 * the statistics grid, machine lists per alarm state, five path trees, the overdue grid, and the
 * period grids with their bounds. Each helper writes one key and its value, so the order of the
 * calls here is the order of the members in the output.
 */
#include "report/RelatorioVistas.h"

#include "summary/Estatistica.h"
#include "summary/GradeAtraso.h"
#include "summary/GradesPeriodo.h"
#include "trees/ArvoreCaminhos.h"
#include "trees/ArvoreJson.h"

namespace qb::core {

namespace {

// One object of five counts under the given key.
void totais(JsonEscrita& w, const QString& chave, const TTotais& t) {
    w.Chave(chave).AbreObjeto();
    w.Chave(QStringLiteral("Total")).Inteiro(t.Total);
    w.Chave(QStringLiteral("Alerta")).Inteiro(t.Alerta);
    w.Chave(QStringLiteral("Critico")).Inteiro(t.Critico);
    w.Chave(QStringLiteral("Normal")).Inteiro(t.Normal);
    w.Chave(QStringLiteral("SemAlarme")).Inteiro(t.SemAlarme);
    w.FechaObjeto();
}

void maquinas(JsonEscrita& w, const QString& chave, const ListaMaquinas& l) {
    w.Chave(chave).AbreLista();
    // Each machine row is {Nome, Icones}, with the icons as a list of integers.
    for (const LinhaMaquina& m : l.Linhas) {
        w.AbreObjeto().Chave(QStringLiteral("Nome")).Texto(m.Nome);
        w.Chave(QStringLiteral("Icones")).AbreLista();
        for (int i : m.Icones)
            w.Inteiro(i);
        w.FechaLista().FechaObjeto();
    }
    w.FechaLista();
}

void arvore(JsonEscrita& w, const QString& chave, const std::shared_ptr<const ArvoreCaminhos>& a) {
    // A missing tree is written as an empty one, so every tree key is present; the static default
    // is built once and shared.
    static const ArvoreCaminhos vazia;
    w.Chave(chave);
    EscreveArvore(w, a ? *a : vazia);
}

void grade(JsonEscrita& w, const QString& chave, const QList<QStringList>& linhas) {
    w.Chave(chave).AbreLista();
    for (const QStringList& l : linhas) {
        w.AbreLista();
        for (const QString& s : l)
            w.Texto(s);
        w.FechaLista();
    }
    w.FechaLista();
}

} // namespace

void EscreveVistasJson(const Vistas& v, double inicio, double fim, JsonEscrita& w) {
    const Estatistica& e = v.estatistica;
    // Totais wraps the four per-level objects: Maquinas, Pontos, Normas, Bandas.
    w.Chave(QStringLiteral("Totais")).AbreObjeto();
    totais(w, QStringLiteral("Maquinas"), e.TotaisMaquinas);
    totais(w, QStringLiteral("Pontos"), e.TotaisPontos);
    totais(w, QStringLiteral("Normas"), e.TotaisNormas);
    totais(w, QStringLiteral("Bandas"), e.TotaisBandas);
    w.FechaObjeto();

    w.Chave(QStringLiteral("GridEsta")).AbreLista();
    for (const auto& linha : e.GridEsta.Texto) {
        w.AbreLista();
        for (const QString& s : linha)
            w.Texto(s);
        w.FechaLista();
    }
    w.FechaLista();

    maquinas(w, QStringLiteral("GridMaquAlarme2"), e.GridMaquAlarme2);
    maquinas(w, QStringLiteral("GridMaquAlarme1"), e.GridMaquAlarme1);
    maquinas(w, QStringLiteral("GridMaquOk"), e.GridMaquOk);
    // Machines without alarm go out as bare names, with their icons left out.
    w.Chave(QStringLiteral("GridMaquSemAlarme")).AbreLista();
    for (const LinhaMaquina& l : e.GridMaquSemAlarme.Linhas)
        w.Texto(l.Nome);
    w.FechaLista();

    arvore(w, QStringLiteral("TreePontoAla2"), v.TreePontoAla2);
    arvore(w, QStringLiteral("TreePontoAla1"), v.TreePontoAla1);
    arvore(w, QStringLiteral("TreePontoSemAla"), v.TreePontoSemAla);
    arvore(w, QStringLiteral("TreeListDetalhe"), v.TreeListDetalhe);
    arvore(w, QStringLiteral("TreeListDefeitos"), v.TreeListDefeitos);

    const GradeAtraso& atraso = v.atraso;
    QList<QStringList> linhas;
    // Each overdue row becomes a two-cell text row, days first, then the machine.
    for (const LinhaAtraso& l : atraso.Linhas)
        linhas.append({l.Dias, l.Maquina});
    grade(w, QStringLiteral("GridAtraso"), linhas);

    const GradesPeriodo& p = v.periodo;
    w.Chave(QStringLiteral("Periodo")).AbreObjeto();
    // inicio and fim are written as given, ahead of the three period grids.
    w.Chave(QStringLiteral("Inicio")).Numero(inicio);
    w.Chave(QStringLiteral("Fim")).Numero(fim);
    grade(w, QStringLiteral("GridAntesData"), p.GridAntesData.Linhas);
    grade(w, QStringLiteral("GridAposData"), p.GridAposData.Linhas);
    grade(w, QStringLiteral("GridDentroData"), p.GridDentroData.Linhas);
    w.FechaObjeto();
}

} // namespace qb::core
