/*
 * Builds one machine's band series from its files' samples and hands each series to a callback.
 * MontadorSeries::ParaCadaSerie runs three passes. It first maps each file key to a band index,
 * through exact names first and then case-folded names. It then counts the samples and places them
 * band after band in one buffer. Finally it sorts each band by date and keeps the last reading for
 * each date. The scratch buffers and the folding cache are members reused on every call, so one
 * builder serves one thread at a time. SeriesDaMaquina copies each series and attaches its
 * forecast.
 */
#include "trend/SeriesMaquina.h"

#include "loading/ArquivoLido.h"

#include <algorithm>
#include <unordered_map>

namespace qb::core {

// Folds nome with m_dobra only the first time it is seen; later calls return the cached spelling.
const QString& MontadorSeries::dobrado(const QString& nome) {
    auto it = m_dobrados.constFind(nome);
    if (it == m_dobrados.constEnd()) {
        // Bounded: a flood of distinct names must not grow it forever.
        if (m_dobrados.size() > 65536) m_dobrados.clear();
        it = m_dobrados.insert(nome, m_dobra(nome));
    }
    return *it;
}

void MontadorSeries::ParaCadaSerie(
    const AmostrasMaquina& arquivos,
    const std::function<void(const ChaveAmostra&, std::span<const PontoSerie>)>& f) {
    // Each file's keys to the machine's bands: by the exact names first (they
    // mostly repeat from file to file), folding only names not seen so.
    auto& exatas = m_exatas;
    auto& dobradas = m_dobradas;
    // The maps and vectors are members only to keep their capacity; each call empties them so no
    // key of the previous machine reaches this one.
    exatas.clear();
    dobradas.clear();
    // Each band by the first file and key that name it.
    std::vector<std::pair<const AmostrasArquivo*, std::uint32_t>> nomes;
    std::vector<std::uint32_t>& serieDe = m_serieDe; // per file key, files in a row
    serieDe.clear();
    m_amostras.clear();
    for (const auto& arquivo : arquivos) {
        if (!arquivo) continue;
        for (std::uint32_t k = 0; k < arquivo->chaves.size(); ++k) {
            const IndicesChave& c = arquivo->chaves[k];
            const QString& canal = arquivo->nomes[c.canal];
            const QString& norma = arquivo->nomes[c.norma];
            const QString& banda = arquivo->nomes[c.banda];
            // A repeated exact triple reuses its band at once. A new one is folded and looked up
            // again, so spellings that differ only in case share one band index, owned by the file
            // and key that named it first.
            auto [it, novo] = exatas.try_emplace(Tripla{canal, norma, banda}, 0);
            if (novo) {
                auto [d, nova] =
                    dobradas.try_emplace(Tripla{dobrado(canal), dobrado(norma), dobrado(banda)},
                                         std::uint32_t(nomes.size()));
                if (nova) nomes.emplace_back(arquivo.get(), k);
                it->second = d->second;
            }
            // One entry per key of every non-null file, file after file: key k of a file sits at
            // base + k, where base is the sum of the key counts of the earlier files. Both later
            // passes skip null files the same way.
            serieDe.push_back(it->second);
        }
    }

    // The samples by band, each band's in scan order (a counting sort).
    m_inicio.assign(nomes.size() + 1, 0);
    size_t base = 0;
    for (const auto& arquivo : arquivos) {
        if (!arquivo) continue;
        // Band g's count goes to slot g + 1.
        for (const AmostraBanda& s : arquivo->amostras)
            ++m_inicio[serieDe[base + arquivo->variantes[s.variante].chave] + 1];
        base += size_t(arquivo->chaves.size());
    }
    // Prefix sum: m_inicio[g] becomes band g's first slot. For example, counts 2 and 3 give {0, 2,
    // 5}.
    for (size_t g = 0; g < nomes.size(); ++g)
        m_inicio[g + 1] += m_inicio[g];
    m_amostras.resize(m_inicio.back());
    {
        // Each band's next free slot. It advances as samples land, so within a band they keep the
        // order ParaCada visits them.
        std::vector<std::uint32_t> pos(m_inicio.begin(), m_inicio.end() - 1);
        base = 0;
        for (const auto& arquivo : arquivos) {
            if (!arquivo) continue;
            arquivo->ParaCada([&](double data, const AmostraBanda& s) {
                const VarianteAmostra& v = arquivo->variantes[s.variante];
                m_amostras[pos[serieDe[base + v.chave]]++] = {
                    data, s.Valor, v.Alarme_1, v.Alarme_2,
                    Classifica(s.Valor, v.Alarme_1, v.Alarme_2)};
            });
            base += size_t(arquivo->chaves.size());
        }
    }

    for (size_t g = 0; g < nomes.size(); ++g) {
        // By date; among equal dates the one read last stays last.
        m_entradas.clear();
        // ordem is the sample's index in scan order, so sorting on (date, ordem) keeps readings of
        // the same date in reading order.
        for (std::uint32_t k = m_inicio[g]; k < m_inicio[g + 1]; ++k)
            m_entradas.push_back({m_amostras[k].Data, k});
        std::sort(m_entradas.begin(), m_entradas.end(), [](const Entrada& a, const Entrada& b) {
            return a.data < b.data || (a.data == b.data && a.ordem < b.ordem);
        });
        m_pontos.clear();
        for (const Entrada& e : m_entradas) {
            const PontoSerie& p = m_amostras[e.ordem];
            // Equal dates are adjacent after the sort, so overwriting keeps the reading read last.
            // For example, dates 10, 10, 12 read as A, B, C give the points B, C.
            if (!m_pontos.empty() && m_pontos.back().Data == p.Data)
                m_pontos.back() = p;
            else
                m_pontos.push_back(p);
        }
        // m_pontos is refilled for the next band, so f must copy anything it keeps.
        f(nomes[g].first->Chave(nomes[g].second), m_pontos);
    }
}

void ParaCadaSerie(const AmostrasMaquina& arquivos, const DobraCaixa& dobra,
                   const std::function<void(const ChaveAmostra&, std::span<const PontoSerie>)>& f) {
    // A fresh builder each call, so no folded names are kept between calls.
    MontadorSeries(dobra.Locale()).ParaCadaSerie(arquivos, f);
}

QList<SerieBanda> SeriesDaMaquina(const QString& maquina, const AmostrasMaquina& arquivos,
                                  const DobraCaixa& dobra, double agora, double r2Minimo) {
    QList<SerieBanda> series;
    ParaCadaSerie(arquivos, dobra, [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
        SerieBanda s;
        s.Maquina = maquina;
        s.Ponto = n.canal;
        s.Norma = n.norma;
        s.Banda = n.banda;
        // Copied because the span is the builder's scratch space.
        s.Pontos = QList<PontoSerie>(pontos.begin(), pontos.end());
        s.Previsao = CalculaPrevisao(pontos, agora, r2Minimo);
        series.append(std::move(s));
    });
    return series;
}

} // namespace qb::core
