/*
 * Maps each alarm state to the word its legends show and to its colour, each by a switch over the
 * four codes.
 */
#include "model/EstadoAlarme.h"

namespace qb::core {

QString PalavraEstado(EstadoAlarme e) {
    switch (e) {
    case SemAlarme: return QStringLiteral("Sem Alarme ");
    case Normal: return QStringLiteral("Normal");
    case Alerta: return QStringLiteral("Alerta");
    case Critico: return QStringLiteral("Crítico");
    }
    // Reached only by a value outside the four codes: it gets an empty word, and CorEstado gives
    // it the same colour as SemAlarme.
    return {};
}

std::uint32_t CorEstado(EstadoAlarme e) {
    switch (e) {
    case SemAlarme: return 0xFFFFFF;
    case Normal: return 0x008000;
    case Alerta: return 0xFFFF00;
    case Critico: return 0xFF0000;
    }
    return 0xFFFFFF;
}

} // namespace qb::core
