#pragma once

#include "model/Modelo.h"
#include "summary/ArvorePontos.h"
#include "summary/GradeEsta.h"
#include "summary/ListaMaquinas.h"
#include "summary/TTotais.h"

#include <functional>

namespace qb::core {

// Everything the "Resumo", "Lista de Máquinas" and "Lista de Pontos" tabs show
// after a rebuild, computed in one walk over the model.
struct Estatistica {
    TTotais TotaisMaquinas;
    TTotais TotaisPontos;
    TTotais TotaisNormas;
    TTotais TotaisBandas; // bands of each technique's measurement at position 0

    GradeEsta GridEsta = GradeEstaVazia();

    ListaMaquinas GridMaquAlarme2 = ListaMaquinas::Para(Critico);
    ListaMaquinas GridMaquAlarme1 = ListaMaquinas::Para(Alerta);
    ListaMaquinas GridMaquOk = ListaMaquinas::Para(Normal);
    ListaMaquinas GridMaquSemAlarme = ListaMaquinas::Para(SemAlarme);

    // Points at Critico, Alerta and SemAlarme; Normal points are only counted.
    ArvorePontos TreePontoAla2{QStringLiteral("Crítico"), CorEstado(Critico), {}};
    ArvorePontos TreePontoAla1{QStringLiteral("Alerta"), CorEstado(Alerta), {}};
    ArvorePontos TreePontoSemAla{QStringLiteral("Sem Alarme"), std::nullopt, {}};
};

// Called with the zero-based index of each machine before it is handled, and
// the machine count, so a caller can report progress.
using ProgressoEstatistica = std::function<void(int indice, int total)>;

// Counts the model by state and fills the grid texts, machine rows and point
// tree entries. A state code outside 0..3 counts as a failure of its item:
// the item is left out of the state fields and the rest of it (its row, tree
// entry or children) is skipped; counts already made, Totals included, stay.
Estatistica CriaEstatistica(const Modelo& modelo, const ProgressoEstatistica& progresso = {});

// Worst state at measurement position p (1 = the one before the current) over
// all techniques of the machine; -1 when no technique has a measurement there,
// and also when one of those measurements carries a code outside 0..3.
int EstadoAnterior(const TMaquina& maquina, int posicao);
int EstadoAnterior(const Modelo& modelo, int maquina, int posicao); // -1 for a bad index

// machine\point\digit, the backslash after the machine only when its name lacks one.
QString EntradaPonto(const QString& maquina, const QString& ponto, EstadoAlarme estado);

} // namespace qb::core
