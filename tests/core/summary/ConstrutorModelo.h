/*
 * Helpers for summary tests that build a Modelo through its own Adiciona* calls. Medida makes a
 * measurement with band states, Codigo turns any int into an EstadoAlarme, including codes outside
 * the named states, and ConstrutorModelo chains machine, point and technique additions. The
 * builder remembers the latest machine and point, so Ponto needs a Maquina first and Norma a
 * Ponto, each attaching to the latest parent.
 */
#pragma once

#include "model/Modelo.h"

#include <QList>

namespace qb::test {

using namespace qb::core;

// A measurement with its own state and the states of its bands.
inline TData_Medida Medida(EstadoAlarme estado, QList<EstadoAlarme> bandas = {},
                           const QString& data = {}) {
    TData_Medida md;
    md.Estado = estado;
    md.Data = data;
    for (EstadoAlarme b : bandas)
        md.Banda.append(TBanda{QStringLiteral("B"), b});
    return md;
}

inline EstadoAlarme Codigo(int c) {
    return static_cast<EstadoAlarme>(c);
}

// Small fluent builder over Modelo's own appends.
class ConstrutorModelo {
public:
    ConstrutorModelo& Maquina(const QString& nome, EstadoAlarme e) {
        m_m = m_modelo.AdicionaMaquina(nome);
        m_modelo.Maquinas[m_m].Estado = e;
        return *this;
    }
    ConstrutorModelo& Ponto(const QString& nome, EstadoAlarme e) {
        m_p = m_modelo.AdicionaPonto(m_m, nome);
        m_modelo.Maquinas[m_m].Ponto[m_p].Estado = e;
        return *this;
    }
    ConstrutorModelo& Norma(const QString& nome, EstadoAlarme e, QList<TData_Medida> medidas = {}) {
        const int n = m_modelo.AdicionaNorma(m_m, m_p, nome);
        TNorma& norma = m_modelo.Maquinas[m_m].Ponto[m_p].Norma[n];
        norma.Estado = e;
        norma.Data_Medida = std::move(medidas);
        return *this;
    }
    const Modelo& Pronto() const { return m_modelo; }

private:
    Modelo m_modelo;
    // Index of the latest machine, -1 until Maquina is called; Ponto and Norma use it as their
    // parent.
    int m_m = -1;
    int m_p = -1;
};

} // namespace qb::test
