#pragma once

#include "model/ListaTexto.h"
#include "model/Registros.h"

#include <QHash>

namespace qb::core {

// The result of one rebuild: the model and the lists the views read.
// A plain value: the worker builds one, the window takes it whole.
struct Modelo {
    explicit Modelo(const QLocale& locale = QLocale::system());

    QList<TMaquina> Maquinas;
    ListaTexto ListaDetalhe;
    ListaTexto ListaDefeitos;
    ListaTexto MaquinasAtrasadas;
    ListaTexto ListaAtraso;
    ListaTexto DefeitosAlerta;
    ListaTexto ContagemAlerta;
    ListaTexto DefeitosCritico;
    ListaTexto ContagemCritico;

    // Exact (case-sensitive) lookups by name; -1 when absent.
    int IndiceMaquina(const QString& nome) const;
    int IndicePonto(int maquina, const QString& nome) const;
    int IndiceNorma(int maquina, int ponto, const QString& nome) const;

    // Appends keep the lookup indexes in step; use them instead of touching the arrays.
    int AdicionaMaquina(const QString& nome);
    int AdicionaPonto(int maquina, const QString& nome);
    int AdicionaNorma(int maquina, int ponto, const QString& nome);

    void Limpa();

private:
    // Names are unique per level, so a hash gives the same answer as the first
    // match of a linear search.
    QHash<QString, int> m_maquinas;
    QHash<QString, int> m_pontos; // key: machine index, '\x1', point name
    QHash<QString, int> m_normas; // key: machine, point, '\x1', technique name
};

} // namespace qb::core
