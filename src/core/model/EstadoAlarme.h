#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>

namespace qb::core {

// Alarm state of a band and, by taking the maximum, of everything above it.
// The code doubles as the index of the state's flag in the image list.
enum EstadoAlarme : std::uint8_t { SemAlarme = 0, Normal = 1, Alerta = 2, Critico = 3 };

inline EstadoAlarme Pior(EstadoAlarme a, EstadoAlarme b) { return std::max(a, b); }

// Word shown for a state in pie legends ("Sem Alarme " keeps its trailing blank).
QString PalavraEstado(EstadoAlarme e);

// Colour of a state as 0xRRGGBB (white, green, yellow, red).
std::uint32_t CorEstado(EstadoAlarme e);

} // namespace qb::core
