#pragma once

#include "model/ListaTexto.h"
#include "summary/Estatistica.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace qb::core {

struct FatiaPizza {
    QString Rotulo;
    double Valor = 0;
    std::optional<std::uint32_t> Cor; // 0xRRGGBB; none: the chart picks one
    // The share its mark shows, as the statistics grid writes it for the same
    // count (truncated: "7%" for 1 of 13); empty for the defect pies, whose
    // marks show values, and when the total is 0.
    QString Percentual{};
    friend bool operator==(const FatiaPizza&, const FatiaPizza&) = default;
};

// Texts and slices of one pie chart; slices in the order they are drawn.
struct Pizza {
    QString TituloSerie;
    QString Titulo;    // above the pie; empty for the defect pies
    QString Rodape;    // sub-footer
    int Explosao = 10; // how far the biggest slice is moved out, in percent of the radius
    QList<FatiaPizza> Fatias;
};

struct Graficos {
    Pizza ChartMaq;
    Pizza ChartPonto;
    Pizza ChartNorma;
    Pizza ChartBandas;
    Pizza ChartDefAla1; // defects at Alerta
    Pizza ChartDefAla2; // defects at Critico
};

// Summary pies: slices Normal, Alerta, Crítico, "Sem Alarme " of a counter record,
// each with the percentage the statistics grid shows for it.
// Defect pies: one slice per defect name in list order, the count read as an
// integer (0 when a count is missing or not a number).
Graficos CriaGraficos(const Estatistica& estatistica, const ListaTexto& defeitosAlerta,
                      const ListaTexto& contagemAlerta, const ListaTexto& defeitosCritico,
                      const ListaTexto& contagemCritico);
Graficos CriaGraficos(const Estatistica& estatistica, const Modelo& modelo);

} // namespace qb::core
