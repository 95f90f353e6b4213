#pragma once

#include "model/EstadoAlarme.h"

namespace qb::core {

// Counts of one level (machines, points, techniques or bands) by alarm state.
struct TTotais {
    int Total = 0;
    int Alerta = 0;
    int Critico = 0;
    int Normal = 0;
    int SemAlarme = 0;

    // Adds one to the field of a state; false (nothing counted) for a code outside 0..3.
    // (Field names shadow the enumerators here, hence the qualified labels.)
    bool Conta(EstadoAlarme e) {
        switch (e) {
        case EstadoAlarme::SemAlarme:
            ++SemAlarme;
            return true;
        case EstadoAlarme::Normal:
            ++Normal;
            return true;
        case EstadoAlarme::Alerta:
            ++Alerta;
            return true;
        case EstadoAlarme::Critico:
            ++Critico;
            return true;
        }
        return false;
    }

    friend bool operator==(const TTotais&, const TTotais&) = default;
};

} // namespace qb::core
