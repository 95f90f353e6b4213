#include "trend/PrevisaoPlanta.h"

#include "core/loading/Harness.h"
#include "core/trend/Planta.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace qb::core;
using qb::test::Arquivo;
using qb::test::B;
using qb::test::Medicao;

namespace {

// Read ten days after the newest readings (45020): machines whose band B
// (limits 2 and 5) crossed 5 five days before now (B), crosses it in 10 days
// (Z and A, tied), or rises noisily (G, R² 0.11, in 33 days); one critical
// at its newest point, one whose jump puts its line above the limit at its
// newest date, one falling and one with too few points.
constexpr double kAgora = 45030;

qb::test::Leitura planta() {
    qb::test::Leitura l;
    auto le = [&](const char* maquina, const char* v1, const char* v2, const char* v3) {
        l.Le(Arquivo(
                 "P", "T",
                 {Medicao("45020", {B(v3)}), Medicao("45010", {B(v2)}), Medicao("45000", {B(v1)})}),
             QString::fromLatin1(maquina));
    };
    le("Z", "1", "2", "3");       // 0.1 a day from 3: crosses at 45040
    le("B", "2.5", "3.5", "4.5"); // crossed at 45025, before now
    le("C", "4", "5", "6");       // critical now
    le("A", "1", "2", "3");       // ties with Z
    le("D", "1", "5", "4.9");     // a jump: the line is at 5.58 on 45020
    le("G", "3", "4.5", "3.5");   // noisy: crosses at 45063.3
    le("E", "3", "2", "1");       // falling
    l.Le(Arquivo("P", "T", {Medicao("45000", {B("1")}), Medicao("45010", {B("2")})}),
         QStringLiteral("F"));
    return l;
}

TEST(CalculaPrevisaoPlanta, RowsByDaysFromNowThenPathEveryR2Kept) {
    const qb::test::Leitura l = planta();
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        const QList<ItemPrevisao> p =
            CalculaPrevisaoPlanta(l.modelo, QLocale::c(), kAgora, threads);
        QStringList caminhos;
        QList<double> dias, r2;
        for (const ItemPrevisao& i : p) {
            caminhos << i.Caminho();
            dias << std::round(i.DiasParaCritico * 1000) / 1000;
            r2 << std::round(i.R2 * 1000) / 1000;
        }
        EXPECT_EQ(caminhos, (QStringList{"B\\P\\T\\B", "A\\P\\T\\B", "Z\\P\\T\\B", "G\\P\\T\\B"}));
        EXPECT_EQ(dias, (QList<double>{-5, 10, 10, 33.333}));
        EXPECT_EQ(r2, (QList<double>{1, 1, 1, 0.107}));
        ASSERT_EQ(p.size(), 4);
        EXPECT_EQ(p[0].Ultimo, (PontoSerie{45020, 4.5f, 2, 5, Alerta}));
        EXPECT_NEAR(p[0].DataCruzamento, 45025, 1e-6);
    }
}

// Taken up from the list at hand after machines change, appear or go, the
// forecast is the list worked out from scratch, ties in days included; and
// what it leaves for the next rebuild serves as well. Kept up to a number of
// days, it is the whole list cut there, and a list at hand kept up to another
// number is not taken up.
TEST(CalculaPrevisaoPlanta, OnTopOfTheListAtHandAsFromScratch) {
    // Readings by kind: 0 and 1 reach 5 in 20 days (they tie), 2 in 5 days,
    // 3 in 2 days, 4 is critical (no row).
    // clang-format off
    const char* const valores[][3] = {
        {"1", "2", "3"}, {"0", "1.5", "3"}, {"2.5", "3.5", "4.5"}, {"3.4", "4.2", "4.8"}, {"4", "5", "6"}};
    // clang-format on
    using Planta = std::vector<std::pair<QString, int>>; // machine, kind
    auto le = [&](const Planta& planta) {
        auto l = std::make_unique<qb::test::Leitura>();
        for (const auto& [nome, tipo] : planta)
            l->Le(Arquivo("P", "T",
                          {Medicao("45020", {B(valores[tipo][2]), B(valores[tipo][1], "C")}),
                           Medicao("45010", {B(valores[tipo][1]), B(valores[tipo][0], "C")}),
                           Medicao("45000", {B(valores[tipo][0]), B(valores[tipo][0], "C")})}),
                  nome);
        return l;
    };
    Planta inicial;
    for (int i = 0; i < 16; ++i)
        inicial.push_back({QStringLiteral("M%1").arg(i, 2, 10, QChar(u'0')), i % 3});
    // Two machines whose rows have the very same paths: only the machines'
    // order tells them apart.
    inicial.insert(inicial.begin() + 2, {{"X", 0}, {"X\\", 0}});

    // clang-format off
    const std::function<void(Planta&)> passos[] = {
        [](Planta& p) { p[5].second = 3; },                          // ahead of everything
        [](Planta& p) { p[9].second = 0; },                          // among the ties
        [](Planta& p) { p.insert(p.begin() + 3, {"M03A", 1}); },     // a new one, tying
        [](Planta& p) { p.erase(p.begin() + 7); },                   // one gone
        [](Planta& p) { p[0].second = 4; },                          // critical: its rows go
        [](Planta& p) { p[0].second = 0; p[12].second = 2; },        // back, and another
        [](Planta& p) { p.push_back({"A", 2}); },                    // first by path, at the end
        [](Planta& p) { // X and X\ found in each other's place
            auto nome = [&](const char* n) {
                return std::find_if(p.begin(), p.end(), [n](const auto& m) { return m.first == n; });
            };
            std::iter_swap(nome("X"), nome("X\\"));
        },
    };
    // clang-format on
    for (const double ate : {std::numeric_limits<double>::infinity(), 10.0}) {
        SCOPED_TRACE(ate);
        Planta planta = inicial;
        auto antes = le(planta);
        // The first list at hand keeps every row, whatever ate.
        MemoriaPrevisao memoria;
        QList<ItemPrevisao> lista = CalculaPrevisaoPlanta(antes->modelo, QLocale::c(), 45020,
                                                          nullptr, nullptr, {}, memoria);
        ASSERT_GT(lista.size(), 16);
        for (size_t k = 0; k < std::size(passos); ++k) {
            SCOPED_TRACE(k);
            Planta depois = planta;
            passos[k](depois);
            std::vector<int> iguais;
            for (const auto& [nome, tipo] : depois) {
                int j = -1;
                for (size_t a = 0; a < planta.size(); ++a)
                    if (planta[a].first == nome && planta[a].second == tipo) j = int(a);
                iguais.push_back(j);
            }
            auto novo = le(depois);
            // The clock moves on within the day: the rows taken up count their days again.
            const double agora = 45020.25 + 0.1 * double(k);
            MemoriaPrevisao proxima;
            const QList<ItemPrevisao> sobre = CalculaPrevisaoPlanta(
                novo->modelo, QLocale::c(), agora, &lista, &memoria, iguais, proxima, 0, ate);
            MemoriaPrevisao zero;
            EXPECT_EQ(sobre, CalculaPrevisaoPlanta(novo->modelo, QLocale::c(), agora, nullptr,
                                                   nullptr, {}, zero, 0, ate));
            EXPECT_EQ(
                CortaHorizonte(sobre, ate, 0),
                CortaHorizonte(CalculaPrevisaoPlanta(novo->modelo, QLocale::c(), agora), ate, 0));
            EXPECT_EQ(proxima.inicio, zero.inicio);
            EXPECT_EQ(proxima.posicoes, zero.posicoes);
            planta = std::move(depois);
            antes = std::move(novo);
            lista = sobre;
            memoria = std::move(proxima);
        }
    }
}

// Negative days are within every horizon that is not below them; a row
// whose line explains less than the least R² is left out.
TEST(CortaHorizonte, KeepsTheRowsWithinTheHorizonAndTheLeastR2) {
    const QList<ItemPrevisao> p = CalculaPrevisaoPlanta(planta().modelo, QLocale::c(), kAgora);
    ASSERT_EQ(p.size(), 4); // B -5, A 10, Z 10, G 33.3 (R² 0.11)
    const struct {
        double horizonte, r2Minimo;
        QList<qsizetype> linhas;
    } casos[] = {{-6, 0.5, {}},
                 {-5, 0.5, {0}},
                 {9.99, 0.5, {0}},
                 {10, 0.5, {0, 1, 2}},
                 {kHorizontePadrao, 0.5, {0, 1, 2}},
                 {kHorizontePadrao, 0.1, {0, 1, 2, 3}},
                 {33, 0, {0, 1, 2}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.horizonte << " " << c.r2Minimo);
        QList<ItemPrevisao> esperada;
        for (qsizetype i : c.linhas)
            esperada << p[i];
        EXPECT_EQ(CortaHorizonte(p, c.horizonte, c.r2Minimo), esperada);
    }
    EXPECT_EQ(CortaHorizonte(p, kHorizontePadrao),
              CortaHorizonte(p, kHorizontePadrao, kR2MinimoPadrao));
    EXPECT_TRUE(CortaHorizonte({}, 90).isEmpty());
}

} // namespace
