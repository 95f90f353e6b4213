/*
 * Builds the empty grid for one alarm state. Each of the three known states gets a caption, an
 * empty second column, the four icon column headers and its colours. Any other code falls to a
 * one-column grid with no colours at all.
 */
#include "summary/ListaMaquinas.h"

namespace qb::core {

namespace {
// A fixed colour for the "Ok" label. It takes the place of a state colour, and the Normal header
// gets no title colour.
constexpr std::uint32_t kLima = 0x00FF00;
}

ListaMaquinas ListaMaquinas::Para(EstadoAlarme e) {
    ListaMaquinas l;
    const QStringList icones = {QStringLiteral("Estado Atual"), QStringLiteral("Anterior"),
                                QStringLiteral("Anterior -1"), QStringLiteral("Anterior -2")};
    switch (e) {
    case Critico:
        l.Cabecalho = QStringList{QStringLiteral("Máquinas em Alarme 2"), QString()} + icones;
        l.CorTitulo = CorEstado(Critico);
        l.Rotulo = QStringLiteral("Crítico");
        l.CorRotulo = CorEstado(Critico);
        break;
    case Alerta:
        l.Cabecalho = QStringList{QStringLiteral("Máquinas em Alarme 1"), QString()} + icones;
        l.CorTitulo = CorEstado(Alerta);
        l.Rotulo = QStringLiteral("Alerta");
        l.CorRotulo = CorEstado(Alerta);
        break;
    case Normal:
        l.Cabecalho = QStringList{QStringLiteral("Máquinas OK"), QString()} + icones;
        l.Rotulo = QStringLiteral("Ok");
        l.CorRotulo = kLima;
        break;
    // Covers SemAlarme and any code outside the enum. The single header text matches Colunas 1,
    // and both colours stay unset, so the panel keeps its own.
    default:
        l.Colunas = 1;
        l.Cabecalho = QStringList{QStringLiteral("Máquinas Sem Alarme Definido")};
        l.Rotulo = QStringLiteral("Sem Alarme");
        break;
    }
    return l;
}

} // namespace qb::core
