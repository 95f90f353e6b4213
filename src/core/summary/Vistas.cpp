#include "summary/Vistas.h"

namespace qb::core {

Vistas CalculaVistas(std::shared_ptr<const Modelo> modelo, double inicio, double fim, double agora,
                     const QLocale& locale) {
    Vistas v;
    const Modelo& m = *modelo;
    v.atraso = MontaGradeAtraso(m.ListaAtraso, locale);
    v.estatistica = CriaEstatistica(m);
    v.graficos = CriaGraficos(v.estatistica, m);
    v.periodo = MontaGradesPeriodo(m, inicio, fim, locale, agora);
    v.modelo = std::move(modelo);
    return v;
}

} // namespace qb::core
