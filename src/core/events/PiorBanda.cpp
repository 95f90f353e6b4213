#include "events/PiorBanda.h"

#include "trend/SeriesMaquina.h"

#include <cmath>

namespace qb::core {

namespace {

// How far a reading stands towards its critical limit: above 1 past it. A
// band without a critical limit ranks below every band with one.
double proximidade(const PontoSerie& p) {
    if (!(p.Alarme_2 > 0)) return -1;
    const double r = double(p.Valor) / double(p.Alarme_2);
    return std::isfinite(r) ? r : -1;
}

} // namespace

EstadoMaquina EstadoDaMaquina(const QString& maquina, EstadoAlarme estado,
                              const AmostrasMaquina& amostras, const DobraCaixa& dobra) {
    EstadoMaquina r;
    r.Estado = estado;
    bool achou = false;
    PontoSerie pior;
    ParaCadaSerie(amostras, dobra, [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
        if (pontos.empty()) return;
        const PontoSerie& ultimo = pontos.back();
        r.Data = std::max(r.Data, ultimo.Data);
        const QString caminho = CaminhoBanda(maquina, n.canal, n.norma, n.banda);
        bool melhor = !achou || ultimo.Estado > pior.Estado;
        if (achou && ultimo.Estado == pior.Estado) {
            const double a = proximidade(ultimo), b = proximidade(pior);
            melhor = a > b || (a == b && caminho < r.Banda.Caminho);
        }
        if (!melhor) return;
        achou = true;
        pior = ultimo;
        r.Banda = {caminho, ultimo.Valor, ultimo.Alarme_1, ultimo.Alarme_2};
    });
    return r;
}

} // namespace qb::core
