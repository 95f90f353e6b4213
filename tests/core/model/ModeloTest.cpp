/*
 * Checks that machines, points and techniques are found only by their exact name under the parent
 * they were added to, with -1 for a miss. It also checks that clearing or replacing machines
 * leaves no old names findable, that alarm states give fixed words and colours, and that day
 * numbers convert both ways.
 */
#include "model/Modelo.h"
#include "model/DiaNumero.h"
#include "model/EstadoAlarme.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

TEST(Modelo, LookupsAreExactAndPerParent) {
    Modelo m(QLocale::c());
    EXPECT_EQ(m.IndiceMaquina(QString()), -1);
    EXPECT_EQ(m.AdicionaMaquina(QStringLiteral("A")), 0);
    // An empty name is a machine like any other: it takes position 1 and is then found by an empty
    // lookup.
    EXPECT_EQ(m.AdicionaMaquina(QString()), 1);
    EXPECT_EQ(m.IndiceMaquina(QStringLiteral("a")), -1);
    EXPECT_EQ(m.IndiceMaquina(QString()), 1);
    EXPECT_EQ(m.IndicePonto(0, QStringLiteral("P")), -1);

    EXPECT_EQ(m.AdicionaPonto(0, QStringLiteral("P")), 0);
    // Differing only in case, "p" is a second point, not a duplicate.
    EXPECT_EQ(m.AdicionaPonto(0, QStringLiteral("p")), 1);
    EXPECT_EQ(m.IndicePonto(0, QStringLiteral("p")), 1);
    EXPECT_EQ(m.IndicePonto(1, QStringLiteral("P")), -1); // another machine's point
    EXPECT_EQ(m.AdicionaPonto(1, QStringLiteral("P")), 0);
    EXPECT_EQ(m.IndicePonto(1, QStringLiteral("P")), 0);

    EXPECT_EQ(m.IndiceNorma(0, 1, QStringLiteral("T")), -1);
    EXPECT_EQ(m.AdicionaNorma(0, 1, QStringLiteral("T")), 0);
    EXPECT_EQ(m.AdicionaNorma(0, 1, QStringLiteral("T2")), 1);
    EXPECT_EQ(m.IndiceNorma(0, 1, QStringLiteral("T2")), 1);
    EXPECT_EQ(m.IndiceNorma(0, 0, QStringLiteral("T")), -1);
    EXPECT_EQ(m.IndiceNorma(1, 0, QStringLiteral("T")), -1);
    EXPECT_EQ(m.IndiceNorma(0, 1, QStringLiteral("t")), -1);
    // Names that could run together in a combined key stay apart.
    EXPECT_EQ(m.AdicionaPonto(0, QStringLiteral("1")), 2);
    // Point 2 has no techniques, so "T", added under point 1, must miss there.
    EXPECT_EQ(m.IndiceNorma(0, 2, QStringLiteral("T")), -1);

    // A technique just added has no alarm state and no measurement date.
    const TNorma& nova = m.Maquinas[0].Ponto[1].Norma[1];
    EXPECT_EQ(nova.Estado, SemAlarme);
    EXPECT_TRUE(nova.Data_Medida.isEmpty());

    // Limpa also clears the lookups: "A" misses, and the new machine 0 has none of the old machine
    // 0's points.
    m.Limpa();
    EXPECT_TRUE(m.Maquinas.isEmpty());
    EXPECT_EQ(m.IndiceMaquina(QStringLiteral("A")), -1);
    EXPECT_EQ(m.AdicionaMaquina(QStringLiteral("B")), 0);
    EXPECT_EQ(m.IndicePonto(0, QStringLiteral("P")), -1);
}

// A machine replaced in a model that took another's machines is found by its
// new points and techniques (long lists included), and the other model is
// left as it was.
TEST(Modelo, AReplacedMachineIsLookedUpByItsNewLists) {
    auto maquina = [](const char* prefixo, int pontos) {
        Modelo m(QLocale::c());
        m.AdicionaMaquina(QStringLiteral("M0"));
        m.AdicionaMaquina(QStringLiteral("M1"));
        for (int p = 0; p < pontos; ++p) {
            m.AdicionaPonto(1, QStringLiteral("%1%2").arg(QLatin1String(prefixo)).arg(p));
            for (int n = 0; n < 20; ++n)
                m.AdicionaNorma(1, p, QStringLiteral("N%1").arg(n));
        }
        return m;
    };
    const Modelo antes = maquina("velho", 20), depois = maquina("novo", 18);
    Modelo m(QLocale::c());
    m.TomaMaquinas(antes);
    // Machine 1 goes from twenty points to eighteen, so velho19 lies past the new list's end and
    // must still miss.
    m.SubstituiMaquina(1, depois.Maquinas[1], {});
    EXPECT_EQ(m.IndiceMaquina(QStringLiteral("M1")), 1);
    EXPECT_EQ(m.IndicePonto(1, QStringLiteral("velho3")), -1);
    EXPECT_EQ(m.IndicePonto(1, QStringLiteral("velho19")), -1);
    EXPECT_EQ(m.IndicePonto(1, QStringLiteral("novo17")), 17);
    EXPECT_EQ(m.IndiceNorma(1, 17, QStringLiteral("N19")), 19);
    // The model that m took its machines from is left unchanged.
    EXPECT_EQ(antes.IndicePonto(1, QStringLiteral("velho19")), 19);
}

TEST(EstadoAlarme, WordsAndColours) {
    EXPECT_EQ(PalavraEstado(SemAlarme), "Sem Alarme ");
    EXPECT_EQ(PalavraEstado(Normal), "Normal");
    EXPECT_EQ(PalavraEstado(Alerta), "Alerta");
    EXPECT_EQ(PalavraEstado(Critico), "Crítico");
    EXPECT_EQ(CorEstado(SemAlarme), 0xFFFFFFu);
    EXPECT_EQ(CorEstado(Normal), 0x008000u);
    EXPECT_EQ(CorEstado(Alerta), 0xFFFF00u);
    EXPECT_EQ(CorEstado(Critico), 0xFF0000u);
    EXPECT_EQ(Pior(Alerta, Normal), Alerta);
}

TEST(DiaNumero, DaysSince30December1899) {
    const std::pair<QDateTime, double> casos[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(18, 0)), 2.75},
        {QDateTime(QDate(2023, 3, 15), QTime(12, 0)), 45000.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
    };
    for (const auto& [dt, dia] : casos) {
        SCOPED_TRACE(dt.toString(Qt::ISODate).toStdString());
        // Days count from midnight on 30 December 1899: 18:00 on 1 January 1900 is 2 days and
        // 18/24, so 2.75. Before day 0 the time of day adds to the count back, so 06:00 on 29
        // December is -1.25, not -0.75.
        EXPECT_DOUBLE_EQ(DiaDeDataHora(dt), dia);
        EXPECT_EQ(DataHoraDeDia(dia), dt);
    }
    EXPECT_FALSE(DataHoraDeDia(std::numeric_limits<double>::quiet_NaN()).isValid());
    // Within one second, which is 1/86400 of a day.
    EXPECT_NEAR(Agora(), DiaDeDataHora(QDateTime::currentDateTime()), 1.0 / 86400);
}

} // namespace
} // namespace qb::core
