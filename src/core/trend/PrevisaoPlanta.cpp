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
    MemoriaPrevisao memoria;
    return CalculaPrevisaoPlanta(modelo, locale, nullptr, nullptr, {}, memoria, threads);
}

QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale,
                                          const QList<ItemPrevisao>* lista,
                                          const MemoriaPrevisao* anterior,
                                          const std::vector<int>& iguais, MemoriaPrevisao& memoria,
                                          int threads) {
    const qsizetype n = std::min(modelo.Maquinas.size(), modelo.Amostras.size());
    if (!lista || !anterior || anterior->locale != locale.name() || anterior->inicio.empty() ||
        anterior->inicio.back() != qsizetype(anterior->posicoes.size()))
        anterior = nullptr;

    // A machine unchanged since the list at hand takes its rows from there;
    // the others are worked out, on several threads.
    std::vector<std::vector<ItemPrevisao>> porMaquina(static_cast<size_t>(n));
    std::vector<qsizetype> calcular;
    for (qsizetype i = 0; i < n; ++i) {
        const int j = anterior && i < qsizetype(iguais.size()) ? iguais[size_t(i)] : -1;
        if (j < 0 || size_t(j) + 1 >= anterior->inicio.size()) {
            calcular.push_back(i);
            continue;
        }
        auto& itens = porMaquina[size_t(i)];
        for (qsizetype k = anterior->inicio[size_t(j)]; k < anterior->inicio[size_t(j) + 1]; ++k)
            itens.push_back(lista->at(anterior->posicoes[size_t(k)]));
    }
    std::atomic<size_t> proxima{0};
    auto trabalha = [&] {
        MontadorSeries montador(locale);
        for (size_t k; (k = proxima.fetch_add(1)) < calcular.size();) {
            const qsizetype i = calcular[k];
            previsaoDaMaquina(modelo.Maquinas[i], modelo.Amostras[i], montador,
                              porMaquina[size_t(i)]);
        }
    };
    // A thread of its own only for a batch of machines: after a change there is one.
    const int nThreads =
        int(std::min<qsizetype>(threads > 0 ? threads : std::max(1, QThread::idealThreadCount()),
                                std::max<qsizetype>(1, qsizetype(calcular.size()) / 8)));
    std::vector<std::thread> pool;
    for (int t = 1; t < nThreads; ++t)
        pool.emplace_back(trabalha);
    trabalha();
    for (auto& t : pool)
        t.join();

    // Sorted by reference and built once in its final order: the rows are
    // many and large, so they are moved exactly once. Paths are worked out only
    // where days tie.
    struct Ref {
        double dias;
        ItemPrevisao* item;
        qsizetype maquina, k; // the row's machine and its place among that machine's rows
    };
    std::vector<Ref> refs;
    size_t total = 0;
    for (const auto& v : porMaquina)
        total += v.size();
    refs.reserve(total);
    for (qsizetype i = 0; i < n; ++i) {
        auto& v = porMaquina[size_t(i)];
        for (size_t k = 0; k < v.size(); ++k)
            refs.push_back({v[k].DiasParaCritico, &v[k], i, qsizetype(k)});
    }
    std::stable_sort(refs.begin(), refs.end(),
                     [](const Ref& a, const Ref& b) { return a.dias < b.dias; });
    for (auto de = refs.begin(); de != refs.end();) {
        const double dias = de->dias;
        const auto ate =
            std::find_if(de, refs.end(), [dias](const Ref& r) { return r.dias != dias; });
        if (ate - de > 1) {
            std::vector<std::pair<QString, Ref>> empate;
            empate.reserve(size_t(ate - de));
            for (auto it = de; it != ate; ++it)
                empate.push_back({it->item->Caminho(), *it});
            std::stable_sort(empate.begin(), empate.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::transform(empate.begin(), empate.end(), de,
                           [](const auto& e) { return e.second; });
        }
        de = ate;
    }

    memoria = {};
    memoria.locale = locale.name();
    memoria.inicio.assign(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        memoria.inicio[size_t(i) + 1] =
            memoria.inicio[size_t(i)] + qsizetype(porMaquina[size_t(i)].size());
    memoria.posicoes.resize(total);
    QList<ItemPrevisao> todos;
    todos.reserve(qsizetype(total));
    for (const Ref& r : refs) {
        memoria.posicoes[size_t(memoria.inicio[size_t(r.maquina)] + r.k)] = todos.size();
        todos.append(std::move(*r.item));
    }
    return todos;
}

QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte) {
    const auto fim = std::upper_bound(
        previsao.begin(), previsao.end(), horizonte,
        [](double h, const ItemPrevisao& item) { return h < item.DiasParaCritico; });
    return previsao.first(fim - previsao.begin());
}

} // namespace qb::core
