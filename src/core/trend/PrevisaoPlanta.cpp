#include "trend/PrevisaoPlanta.h"

#include "trend/SeriesMaquina.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace qb::core {

namespace {

void previsaoDaMaquina(const TMaquina& maquina, const AmostrasMaquina& amostras,
                       MontadorSeries& montador, double agora, double limite,
                       std::vector<ItemPrevisao>& saida) {
    montador.ParaCadaSerie(amostras,
                           [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
                               // Every R²: the window cuts by its own least one.
                               const auto p = CalculaPrevisao(pontos, agora, 0.0);
                               if (!p || !(p->DataCruzamento <= limite)) return;
                               ItemPrevisao item;
                               item.Maquina = maquina.Nome;
                               item.Ponto = n.canal;
                               item.Norma = n.norma;
                               item.Banda = n.banda;
                               item.DiasParaCritico = p->DiasParaCritico;
                               item.DataCruzamento = p->DataCruzamento;
                               item.R2 = p->R2;
                               item.Ultimo = pontos.back();
                               saida.push_back(std::move(item));
                           });
}

} // namespace

QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale, double agora,
                                          int threads) {
    MemoriaPrevisao memoria;
    return CalculaPrevisaoPlanta(modelo, locale, agora, nullptr, nullptr, {}, memoria, threads);
}

namespace {

// The order of the list: the crossing date (days to critical, whatever
// "now"), then the path, then the order the rows were worked out in (machine,
// then the row's place among its rows). Paths are worked out only where
// dates tie.
struct Ordem {
    double dias;
    qsizetype maquina, k;
    const ItemPrevisao* item;
};
bool antes(const Ordem& a, const Ordem& b) {
    if (a.dias != b.dias) return a.dias < b.dias;
    if (a.item != b.item) {
        const QString ca = a.item->Caminho(), cb = b.item->Caminho();
        if (ca != cb) return ca < cb;
    }
    return a.maquina != b.maquina ? a.maquina < b.maquina : a.k < b.k;
}

// The list at hand with the rows of the machines worked out again (novas,
// in the order above) put in their places and those of machines changed or
// gone left out, as sorting everything again would give. False when the list
// at hand cannot be taken up that way: then nothing was written.
bool intercala(const QList<ItemPrevisao>& lista, const MemoriaPrevisao& anterior,
               const std::vector<int>& iguais, qsizetype n, std::vector<Ordem>& novas,
               std::vector<std::vector<ItemPrevisao>>& porMaquina, double agora,
               MemoriaPrevisao& memoria, QList<ItemPrevisao>& todos) {
    const qsizetype nAnterior = qsizetype(anterior.inicio.size()) - 1;
    // Each row of the list at hand: its machine there and its place among
    // that machine's rows; and the machine each became (-1: none).
    std::vector<qsizetype> dono(size_t(lista.size()), -1), lugar(size_t(lista.size()), 0);
    for (qsizetype j = 0; j < nAnterior; ++j)
        for (qsizetype k = anterior.inicio[size_t(j)]; k < anterior.inicio[size_t(j) + 1]; ++k) {
            const qsizetype p = anterior.posicoes[size_t(k)];
            if (p < 0 || p >= lista.size()) return false;
            dono[size_t(p)] = j;
            lugar[size_t(p)] = k - anterior.inicio[size_t(j)];
        }
    std::vector<qsizetype> novoDe(size_t(nAnterior), -1);
    std::vector<qsizetype> contagem(size_t(n), 0);
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const int j = i < qsizetype(iguais.size()) ? iguais[size_t(i)] : -1;
        if (j >= 0 && j < nAnterior) { // as the caller found it: not worked out again
            // Rows kept in their order only while the kept machines keep theirs.
            if (j <= ultimo) return false;
            ultimo = j;
            novoDe[size_t(j)] = i;
            contagem[size_t(i)] = anterior.inicio[size_t(j) + 1] - anterior.inicio[size_t(j)];
        } else {
            contagem[size_t(i)] = qsizetype(porMaquina[size_t(i)].size());
        }
    }
    // Days that do not compare (not a number) leave the order to the sort.
    for (const ItemPrevisao& it : lista)
        if (std::isnan(it.DataCruzamento)) return false;
    for (const Ordem& o : novas)
        if (std::isnan(o.dias)) return false;

    memoria.inicio.assign(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        memoria.inicio[size_t(i) + 1] = memoria.inicio[size_t(i)] + contagem[size_t(i)];
    memoria.posicoes.assign(size_t(memoria.inicio.back()), 0);
    todos.reserve(memoria.inicio.back());
    auto poe = [&](const Ordem& o, ItemPrevisao&& item) {
        memoria.posicoes[size_t(memoria.inicio[size_t(o.maquina)] + o.k)] = todos.size();
        todos.append(std::move(item));
    };
    size_t q = 0;
    for (qsizetype p = 0; p < lista.size(); ++p) {
        const qsizetype j = dono[size_t(p)];
        const qsizetype i = j >= 0 ? novoDe[size_t(j)] : -1;
        if (i < 0) continue;
        const Ordem velha{lista[p].DataCruzamento, i, lugar[size_t(p)], &lista[p]};
        for (; q < novas.size() && antes(novas[q], velha); ++q)
            poe(novas[q], std::move(porMaquina[size_t(novas[q].maquina)][size_t(novas[q].k)]));
        ItemPrevisao item(lista[p]);
        item.DiasParaCritico = item.DataCruzamento - agora;
        poe(velha, std::move(item));
    }
    for (; q < novas.size(); ++q)
        poe(novas[q], std::move(porMaquina[size_t(novas[q].maquina)][size_t(novas[q].k)]));
    return true;
}

} // namespace

QList<ItemPrevisao> CalculaPrevisaoPlanta(const Modelo& modelo, const QLocale& locale, double agora,
                                          const QList<ItemPrevisao>* lista,
                                          const MemoriaPrevisao* anterior,
                                          const std::vector<int>& iguais, MemoriaPrevisao& memoria,
                                          int threads, double ateDias) {
    const qsizetype n = std::min(modelo.Maquinas.size(), modelo.Amostras.size());
    // The rows kept cross by the end of the day ateDias days on.
    const double limite = std::isinf(ateDias) ? ateDias : std::ceil(agora) + std::ceil(ateDias);
    if (!lista || !anterior || anterior->locale != locale.name() || anterior->limite != limite ||
        anterior->inicio.empty() || anterior->inicio.back() != qsizetype(anterior->posicoes.size()))
        anterior = nullptr;

    // A machine unchanged since the list at hand takes its rows from there;
    // the others are worked out, on several threads.
    std::vector<std::vector<ItemPrevisao>> porMaquina(static_cast<size_t>(n));
    std::vector<qsizetype> calcular;
    auto mantida = [&](qsizetype i) {
        const int j = anterior && i < qsizetype(iguais.size()) ? iguais[size_t(i)] : -1;
        return j >= 0 && size_t(j) + 1 < anterior->inicio.size() ? j : -1;
    };
    for (qsizetype i = 0; i < n; ++i)
        if (mantida(i) < 0) calcular.push_back(i);
    std::atomic<size_t> proxima{0};
    auto trabalha = [&] {
        MontadorSeries montador(locale);
        for (size_t k; (k = proxima.fetch_add(1)) < calcular.size();) {
            const qsizetype i = calcular[k];
            previsaoDaMaquina(modelo.Maquinas[i], modelo.Amostras[i], montador, agora, limite,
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

    memoria = {};
    memoria.locale = locale.name();
    memoria.limite = limite;
    QList<ItemPrevisao> todos;

    // After a change, most rows are where they were: the few machines worked
    // out again are sorted and merged into the list at hand.
    if (anterior && qsizetype(calcular.size()) * 4 < n) {
        std::vector<Ordem> novas;
        for (qsizetype i : calcular)
            for (size_t k = 0; k < porMaquina[size_t(i)].size(); ++k) {
                const ItemPrevisao& it = porMaquina[size_t(i)][k];
                novas.push_back({it.DataCruzamento, i, qsizetype(k), &it});
            }
        std::sort(novas.begin(), novas.end(), antes);
        if (intercala(*lista, *anterior, iguais, n, novas, porMaquina, agora, memoria, todos))
            return todos;
        memoria = {};
        memoria.locale = locale.name();
        memoria.limite = limite;
        todos = {};
    }

    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype j = mantida(i);
        if (j < 0) continue;
        auto& itens = porMaquina[size_t(i)];
        for (qsizetype k = anterior->inicio[size_t(j)]; k < anterior->inicio[size_t(j) + 1]; ++k) {
            itens.push_back(lista->at(anterior->posicoes[size_t(k)]));
            itens.back().DiasParaCritico = itens.back().DataCruzamento - agora;
        }
    }

    // Sorted by reference and built once in its final order: the rows are
    // many and large, so they are moved exactly once. Paths are worked out only
    // where crossing dates tie.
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
            refs.push_back({v[k].DataCruzamento, &v[k], i, qsizetype(k)});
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

    memoria.inicio.assign(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        memoria.inicio[size_t(i) + 1] =
            memoria.inicio[size_t(i)] + qsizetype(porMaquina[size_t(i)].size());
    memoria.posicoes.resize(total);
    todos.reserve(qsizetype(total));
    for (const Ref& r : refs) {
        memoria.posicoes[size_t(memoria.inicio[size_t(r.maquina)] + r.k)] = todos.size();
        todos.append(std::move(*r.item));
    }
    return todos;
}

QList<ItemPrevisao> CortaHorizonte(const QList<ItemPrevisao>& previsao, double horizonte,
                                   double r2Minimo) {
    const auto fim = std::upper_bound(
        previsao.begin(), previsao.end(), horizonte,
        [](double h, const ItemPrevisao& item) { return h < item.DiasParaCritico; });
    QList<ItemPrevisao> r;
    for (auto it = previsao.begin(); it != fim; ++it)
        if (it->R2 >= r2Minimo) r.append(*it);
    return r;
}

} // namespace qb::core
