#include "trend/SeriesMaquina.h"

#include "loading/ArquivoLido.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace qb::core {

void ParaCadaSerie(const AmostrasMaquina& arquivos, const DobraCaixa& dobra,
                   const std::function<void(const ChaveAmostra&, std::span<const PontoSerie>)>& f) {
    // Each file's keys to the machine's bands: by the exact names first (they
    // mostly repeat from file to file), folding only names not seen so.
    QHash<QString, std::uint32_t> exatas, dobradas;
    std::vector<const ChaveAmostra*> nomes;
    std::vector<std::vector<std::uint32_t>> mapa(static_cast<size_t>(arquivos.size()));
    size_t total = 0;
    const QChar sep(1);
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        if (!arquivos[i]) continue;
        const AmostrasArquivo& a = *arquivos[i];
        std::vector<std::uint32_t>& m = mapa[size_t(i)];
        m.reserve(size_t(a.chaves.size()));
        for (const ChaveAmostra& c : a.chaves) {
            const QString exata = c.canal + sep + c.norma + sep + c.banda;
            auto it = exatas.constFind(exata);
            if (it == exatas.constEnd()) {
                const QString chave = dobra(c.canal) + sep + dobra(c.norma) + sep + dobra(c.banda);
                auto d = dobradas.constFind(chave);
                if (d == dobradas.constEnd()) {
                    d = dobradas.insert(chave, std::uint32_t(nomes.size()));
                    nomes.push_back(&c);
                }
                it = exatas.insert(exata, *d);
            }
            m.push_back(*it);
        }
        total += a.amostras.size();
    }

    // The samples by band, each band's in scan order (a counting sort).
    std::vector<size_t> inicio(nomes.size() + 1, 0);
    for (qsizetype i = 0; i < arquivos.size(); ++i)
        if (arquivos[i])
            for (const AmostraBanda& s : arquivos[i]->amostras)
                ++inicio[mapa[size_t(i)][s.chave] + 1];
    for (size_t g = 0; g < nomes.size(); ++g)
        inicio[g + 1] += inicio[g];
    std::vector<const AmostraBanda*> ordem(total);
    {
        std::vector<size_t> pos(inicio.begin(), inicio.end() - 1);
        for (qsizetype i = 0; i < arquivos.size(); ++i)
            if (arquivos[i])
                for (const AmostraBanda& s : arquivos[i]->amostras)
                    ordem[pos[mapa[size_t(i)][s.chave]]++] = &s;
    }

    std::vector<PontoSerie> pontos;
    for (size_t g = 0; g < nomes.size(); ++g) {
        const auto ini = ordem.begin() + std::ptrdiff_t(inicio[g]);
        const auto fim = ordem.begin() + std::ptrdiff_t(inicio[g + 1]);
        // Stable: among equal dates the one read last stays last.
        std::stable_sort(ini, fim, [](const AmostraBanda* a, const AmostraBanda* b) {
            return a->Data < b->Data;
        });
        pontos.clear();
        for (auto it = ini; it != fim; ++it) {
            const AmostraBanda& s = **it;
            const PontoSerie p{s.Data, s.Valor, s.Alarme_1, s.Alarme_2,
                               Classifica(s.Valor, s.Alarme_1, s.Alarme_2)};
            if (!pontos.empty() && pontos.back().Data == s.Data)
                pontos.back() = p;
            else
                pontos.push_back(p);
        }
        f(*nomes[g], pontos);
    }
}

QList<SerieBanda> SeriesDaMaquina(const QString& maquina, const AmostrasMaquina& arquivos,
                                  const DobraCaixa& dobra) {
    QList<SerieBanda> series;
    ParaCadaSerie(arquivos, dobra, [&](const ChaveAmostra& n, std::span<const PontoSerie> pontos) {
        SerieBanda s;
        s.Maquina = maquina;
        s.Ponto = n.canal;
        s.Norma = n.norma;
        s.Banda = n.banda;
        s.Pontos = QList<PontoSerie>(pontos.begin(), pontos.end());
        s.Previsao = CalculaPrevisao(pontos);
        series.append(std::move(s));
    });
    return series;
}

} // namespace qb::core
