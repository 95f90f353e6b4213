#include "trend/PrevisaoPlanta.h"

#include "trend/SeriesMaquina.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qb::core {

namespace {

void previsaoDaMaquina(const TMaquina& maquina, const AmostrasMaquina& amostras,
                       MontadorSeries& montador, std::vector<ItemPrevisao>& saida) {
    montador.ParaCadaSerie(amostras,
                           [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
                               if (pontos.empty() || pontos.back().Estado == Critico) return;
                               const auto p = CalculaPrevisao(pontos);
                               if (!p) return;
                               ItemPrevisao item;
                               item.Maquina = maquina.Nome;
                               item.Ponto = n.canal;
                               item.Norma = n.norma;
                               item.Banda = n.banda;
                               item.DiasParaCritico = p->DiasParaCritico;
                               item.DataCruzamento = p->DataCruzamento;
                               item.Ultimo = pontos.back();
                               saida.push_back(std::move(item));
                           });
}

} // namespace

QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale,
                                          int threads) {
    const qsizetype n = std::min(modelo.Maquinas.size(), modelo.Amostras.size());
    std::vector<std::vector<ItemPrevisao>> porMaquina(static_cast<size_t>(n));
    std::atomic<qsizetype> proxima{0};
    auto trabalha = [&] {
        MontadorSeries montador(locale);
        for (qsizetype i; (i = proxima.fetch_add(1)) < n;)
            previsaoDaMaquina(modelo.Maquinas[i], modelo.Amostras[i], montador,
                              porMaquina[size_t(i)]);
    };
    const int nThreads =
        int(std::min<qsizetype>(threads > 0 ? threads : std::max(1, QThread::idealThreadCount()),
                                std::max<qsizetype>(1, n)));
    std::vector<std::thread> pool;
    for (int t = 1; t < nThreads; ++t)
        pool.emplace_back(trabalha);
    trabalha();
    for (auto& t : pool)
        t.join();

    // Sorted by reference and built once in its final order: the rows are
    // many and large, so they are moved exactly once.
    struct Ref {
        double dias;
        ItemPrevisao* item;
    };
    std::vector<Ref> refs;
    size_t total = 0;
    for (const auto& v : porMaquina)
        total += v.size();
    refs.reserve(total);
    for (auto& v : porMaquina)
        for (ItemPrevisao& item : v)
            refs.push_back({item.DiasParaCritico, &item});
    std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
        if (a.dias != b.dias) return a.dias < b.dias;
        return a.item->Caminho() < b.item->Caminho();
    });
    QList<ItemPrevisao> todos;
    todos.reserve(qsizetype(total));
    for (const Ref& r : refs)
        todos.append(std::move(*r.item));
    return todos;
}

QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte) {
    const auto fim = std::upper_bound(
        previsao.begin(), previsao.end(), horizonte,
        [](double h, const ItemPrevisao& item) { return h < item.DiasParaCritico; });
    return previsao.first(fim - previsao.begin());
}

} // namespace qb::core
