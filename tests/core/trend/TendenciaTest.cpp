#include "trend/Tendencia.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace qb::core;

namespace {

struct Ponto {
    double data;
    float valor;
    float alarme2 = 5;
};

QList<PontoSerie> serie(const std::vector<Ponto>& pontos) {
    QList<PontoSerie> s;
    for (const Ponto& p : pontos)
        s.append({p.data, p.valor, 1, p.alarme2, Normal});
    return s;
}

struct CasoPrevisao {
    const char* nome;
    std::vector<Ponto> pontos;
    std::optional<double> inclinacao; // none: no forecast
    double dias = 0;
};

// The line over the last year of points, where it meets the newest critical
// limit, and every reason for no forecast.
TEST(CalculaPrevisao, LineOverTheLastYearToTheNewestLimit) {
    const CasoPrevisao casos[] = {
        {"rising by 0.1 a day meets 5 twenty days on", {{100, 1}, {110, 2}, {120, 3}}, 0.1, 20},
        {"an uneven rise fitted by least squares", {{0, 1}, {10, 1}, {20, 4}}, 0.15, 10},
        {"falling", {{100, 3}, {110, 2}, {120, 1}}, std::nullopt},
        {"flat", {{100, 2}, {110, 2}, {120, 2}}, std::nullopt},
        {"two points are too few", {{110, 2}, {120, 3}}, std::nullopt},
        {"one point", {{120, 3}}, std::nullopt},
        {"no points", {}, std::nullopt},
        {"a point older than 365 days is left out",
         {{100, 50}, {500, 1}, {510, 2}, {520, 3}},
         0.1,
         20},
        {"leaving out the old ones leaves too few",
         {{100, 1}, {110, 2}, {600, 3}, {610, 4}},
         std::nullopt},
        {"a point exactly 365 days before the newest counts",
         {{100, 1}, {282.5, 2}, {465, 3}},
         1 / 182.5,
         365},
        {"already past the limit: no days left", {{100, 1}, {110, 2}, {120, 6}}, 0.25, 0},
        {"the newest limit is what counts", {{100, 1, 100}, {110, 2, 100}, {120, 3, 5}}, 0.1, 20},
        {"no critical limit", {{100, 1, 0}, {110, 2, 0}, {120, 3, 0}}, std::nullopt},
        {"a negative critical limit", {{100, 1, -1}, {110, 2, -1}, {120, 3, -1}}, std::nullopt},
    };
    for (const CasoPrevisao& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto p = CalculaPrevisao(serie(c.pontos));
        ASSERT_EQ(p.has_value(), c.inclinacao.has_value());
        if (!p) continue;
        EXPECT_NEAR(p->Inclinacao, *c.inclinacao, 1e-9);
        EXPECT_NEAR(p->DiasParaCritico, c.dias, 1e-9);
        const PontoSerie ultimo = serie(c.pontos).back();
        // The line through Intercepto meets the limit on DataCruzamento.
        EXPECT_NEAR(p->Intercepto + p->Inclinacao * p->DataCruzamento, ultimo.Alarme_2, 1e-6);
        EXPECT_NEAR(p->DiasParaCritico, std::max(0.0, p->DataCruzamento - ultimo.Data), 1e-9);
    }
}

// Day numbers of real dates (tens of thousands) keep a forecast precise.
TEST(CalculaPrevisao, RealDayNumbersKeepTheirPrecision) {
    const auto p =
        CalculaPrevisao(serie({{45000.25, 1}, {45010.25, 1.5f}, {45020.25, 2}, {45030.25, 2.5f}}));
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->Inclinacao, 0.05, 1e-9);
    EXPECT_NEAR(p->DiasParaCritico, 50, 1e-6);
    EXPECT_NEAR(p->DataCruzamento, 45080.25, 1e-6);
}

TEST(CaminhoBanda, LevelsJoinedAsTheDetailTreeSpellsThem) {
    const struct {
        const char *maquina, *ponto, *norma, *banda, *caminho;
    } casos[] = {
        {"GRUPO\\BOMBA 1", "Mancal LA", "Velocidade", "RMS",
         "GRUPO\\BOMBA 1\\Mancal LA\\Velocidade\\RMS"},
        {"", "P", "T", "B", "\\P\\T\\B"},
        {"M", "P\\", "T", "B", "M\\P\\T\\B"},
        {"M", "P", "T", "B\\", "M\\P\\T\\B\\"},
    };
    for (const auto& c : casos) {
        SerieBanda s{QString::fromUtf8(c.maquina),
                     QString::fromUtf8(c.ponto),
                     QString::fromUtf8(c.norma),
                     QString::fromUtf8(c.banda),
                     {},
                     {}};
        EXPECT_EQ(s.Caminho(), QString::fromUtf8(c.caminho));
        ItemPrevisao i;
        i.Maquina = s.Maquina;
        i.Ponto = s.Ponto;
        i.Norma = s.Norma;
        i.Banda = s.Banda;
        EXPECT_EQ(i.Caminho(), s.Caminho());
    }
}

} // namespace
