#pragma once

#include "model/AmostrasArquivo.h"
#include "model/DobraCaixa.h"
#include "trend/Tendencia.h"

#include <QHash>

#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace qb::core {

// Folds a machine's files' dated readings (scan order) into every band's
// series. Bands are told apart by their channel, technique and band names
// compared ignoring letter case in the locale (as the text lists find), each
// spelled as first read. A series holds one point per date, the one read last
// where several share a date, oldest first.
//
// Keeps its scratch space and the folded names from machine to machine: one
// per thread, reused, costs no allocation per band.
class MontadorSeries {
public:
    explicit MontadorSeries(const QLocale& locale) : m_dobra(locale) {}

    // f gets each band in order of first appearance, its points in a scratch
    // span valid for the call only.
    void ParaCadaSerie(const AmostrasMaquina& arquivos,
                       const std::function<void(const ChaveAmostra& nomes,
                                                std::span<const PontoSerie> pontos)>& f);

private:
    struct Tripla {
        QString a, b, c;
        bool operator==(const Tripla&) const = default;
    };
    struct HashTripla {
        size_t operator()(const Tripla& t) const noexcept {
            return qHash(t.a) ^ (qHash(t.b) * 31) ^ (qHash(t.c) * 1009);
        }
    };
    struct Entrada {
        double data;
        std::uint32_t ordem; // in scan order
    };
    const QString& dobrado(const QString& nome);

    DobraCaixa m_dobra;
    QHash<QString, QString> m_dobrados; // names seen, folded
    std::unordered_map<Tripla, std::uint32_t, HashTripla> m_exatas, m_dobradas;
    std::vector<PontoSerie> m_amostras; // every band's, band after band
    std::vector<std::uint32_t> m_serieDe, m_inicio;
    std::vector<Entrada> m_entradas;
    std::vector<PontoSerie> m_pontos;
};

// The same, once.
void ParaCadaSerie(
    const AmostrasMaquina& arquivos, const DobraCaixa& dobra,
    const std::function<void(const ChaveAmostra& nomes, std::span<const PontoSerie> pontos)>& f);

// Every band's whole series of the machine named maquina, forecasts computed
// (CalculaPrevisao) with their days counted from agora.
QList<SerieBanda> SeriesDaMaquina(const QString& maquina, const AmostrasMaquina& arquivos,
                                  const DobraCaixa& dobra, double agora,
                                  double r2Minimo = kR2MinimoPadrao);

} // namespace qb::core
