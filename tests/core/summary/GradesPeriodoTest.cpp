/*
 * Covers two pieces of the period summary. LeitorDataMedida reads a measurement's date text as a
 * day number: first as a number with either decimal separator, otherwise as a date in the given
 * locale, and otherwise not at all. MontaGradesPeriodo builds three grids for measurements before
 * the start, within the period, and after the end. It compares full date and time, counts whole
 * days before the start, and shows dates in the locale's short form. Each machine name is kept
 * only once per grid, case-blind, using the first measurement met in model order.
 */
#include "summary/GradesPeriodo.h"
#include "core/summary/ConstrutorModelo.h"
#include "summary/LeitorDataMedida.h"

#include "model/DiaNumero.h"

#include <gtest/gtest.h>

namespace qb::test {
namespace {

const QLocale ptBR(QStringLiteral("pt_BR"));

// Turns a calendar date and time into the day-number scale that the reader and grids use.
double dia(int a, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0) {
    return DiaDeDataHora(QDateTime(QDate(a, m, d), QTime(h, min, s, ms)));
}

// The pickers hold the chosen date at 17:13:12.784. Functions, not constants:
// the day-number epoch lives in another file and may not be set up yet during
// static initialisation.
double kInicio() {
    return dia(2024, 5, 3, 17, 13, 12, 784);
}
double kFim() {
    return dia(2024, 5, 10, 17, 13, 12, 784);
}
// Passed to the reader as the current moment; the two-digit-year cases expect 24 to read as 2024
// and 80 as 1980 against it.
double kAgora() {
    return dia(2025, 1, 15, 12);
}

// Seventeen significant digits let a double round-trip exactly, so boundary cases such as
// ExactlyTheStart land on the same value as kInicio().
QString numero(double d) {
    return QString::number(d, 'g', 17);
}

struct CasoData {
    const char* nome;
    QLocale locale;
    QString texto;
    // nullopt means the text must be rejected rather than read as some day.
    std::optional<double> esperado;
};

class LeitorDataMedidaTest : public ::testing::TestWithParam<CasoData> {};

TEST_P(LeitorDataMedidaTest, NumberElseLocaleDateText) {
    const CasoData& c = GetParam();
    const std::optional<double> lido = LeitorDataMedida(c.locale, kAgora()).Le(c.texto);
    ASSERT_EQ(lido.has_value(), c.esperado.has_value());
    if (lido) {
        // A tolerance of 1e-9 day is below one millisecond (about 1.16e-8 day), so the millisecond
        // case must be read exactly to the millisecond.
        EXPECT_NEAR(*lido, *c.esperado, 1e-9);
    }
}

// A number is tried before a date, so "45000,5" reads as a number even under the C locale. Digits
// beyond double precision do not stop the read. Text with both a thousands point and a decimal
// comma is rejected. Slash dates are accepted only where the locale uses them. An impossible day
// such as 31 February yields no value.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeitorDataMedidaTest,
    ::testing::Values(CasoData{"PointInPtBR", ptBR, "45000.5", 45000.5},
                      CasoData{"CommaInPtBR", ptBR, "45000,5", 45000.5},
                      CasoData{"CommaInC", QLocale::c(), "45000,5", 45000.5},
                      CasoData{"LongNumberInPtBR", ptBR,
                               QStringLiteral("45000,5") + QString(60, u'0') + u'1', 45000.5},
                      CasoData{"ExponentInC", QLocale::c(), "4.5e4", 45000.0},
                      CasoData{"PtBRDateTime", ptBR, "03/05/2024 10:00:00", dia(2024, 5, 3, 10)},
                      CasoData{"PtBRShortTime", ptBR, "03/05/2024 10:00", dia(2024, 5, 3, 10)},
                      CasoData{"PtBRNoLeadingZeros", ptBR, "3/5/2024 7:05", dia(2024, 5, 3, 7, 5)},
                      CasoData{"PtBRDateOnly", ptBR, "03/05/2024", dia(2024, 5, 3)},
                      CasoData{"PtBRMilliseconds", ptBR, "03/05/2024 17:13:12.784", kInicio()},
                      CasoData{"PtBRTwoDigitYear", ptBR, "03/05/24", dia(2024, 5, 3)},
                      CasoData{"PtBRTwoDigitYearLastCentury", ptBR, "03/05/80", dia(1980, 5, 3)},
                      CasoData{"CDateTime", QLocale::c(), "3 May 2024 10:00:00",
                               dia(2024, 5, 3, 10)},
                      CasoData{"SlashDateNotInC", QLocale::c(), "03/05/2024", std::nullopt},
                      CasoData{"NoSuchDay", ptBR, "31/02/2024", std::nullopt},
                      CasoData{"ThousandsPointAndComma", ptBR, "1.234,5", std::nullopt},
                      CasoData{"Empty", ptBR, "", std::nullopt},
                      CasoData{"Words", QLocale::c(), "ontem", std::nullopt}),
    [](const auto& info) { return std::string(info.param.nome); });

// One machine with one measurement: which grid it lands in, and its row.
struct CasoPeriodo {
    const char* nome;
    QString data;
    // -1 means the measurement must land in no grid at all.
    int grupo; // 0 before, 1 within, 2 after
    QString dias;
};

class LimitesPeriodo : public ::testing::TestWithParam<CasoPeriodo> {};

TEST_P(LimitesPeriodo, FullDateTimeComparison) {
    const CasoPeriodo& c = GetParam();
    ConstrutorModelo b;
    // A single machine, point and technique with one measurement whose date text is the case's
    // data.
    b.Maquina("M", Normal).Ponto("P", Normal).Norma("N", Normal, {Medida(Normal, {}, c.data)});
    // The arguments are the model, period start, period end, display locale and current moment.
    const GradesPeriodo g = MontaGradesPeriodo(b.Pronto(), kInicio(), kFim(), ptBR, kAgora());

    const QList<const GradePeriodo*> grades = {&g.GridAntesData, &g.GridDentroData,
                                               &g.GridAposData};
    // Exactly the expected grid holds one row and the other two hold none.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(grades[k]->Linhas.size(), k == c.grupo ? 1 : 0) << k;
    if (c.grupo == 0) {
        // QList::value returns an empty default when the row is missing, so a missing row fails
        // the comparison instead of indexing out of range. Column 1 is the Dias column.
        EXPECT_EQ(g.GridAntesData.Linhas.value(0).value(1), c.dias);
    }
}

// Both ends are inclusive: exactly the start and exactly the end fall within, and one millisecond
// earlier falls before. A morning on the start date is before because the start is 17:13. Days are
// truncated, so 0.97 day gives "0" and 2.5 gives "2". Unreadable or empty text goes into no grid.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimitesPeriodo,
    ::testing::Values(CasoPeriodo{"StartDateMorningIsBefore", numero(dia(2024, 5, 3, 10)), 0, "0"},
                      CasoPeriodo{"ExactlyTheStart", numero(kInicio()), 1, ""},
                      CasoPeriodo{"ExactlyTheStartAsText", "03/05/2024 17:13:12.784", 1, ""},
                      CasoPeriodo{"OneMillisecondBeforeStart", "03/05/2024 17:13:12.783", 0, "0"},
                      CasoPeriodo{"EndDateMorningIsWithin", numero(dia(2024, 5, 10, 10)), 1, ""},
                      CasoPeriodo{"ExactlyTheEnd", numero(kFim()), 1, ""},
                      CasoPeriodo{"EndDateEveningIsAfter", numero(dia(2024, 5, 10, 18)), 2, ""},
                      CasoPeriodo{"Under1DayBefore", numero(kInicio() - 0.97), 0, "0"},
                      CasoPeriodo{"TwoAndAHalfDaysBefore", numero(kInicio() - 2.5), 0, "2"},
                      CasoPeriodo{"ThreeDaysBefore", numero(kInicio() - 3), 0, "3"},
                      CasoPeriodo{"Unreadable", "amanhã", -1, ""},
                      CasoPeriodo{"Undated", "", -1, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(MontaGradesPeriodo, FirstMeasurementMetPerMachineAndGroup) {
    const QString maio3 = numero(dia(2024, 5, 3, 9)), maio1 = numero(dia(2024, 5, 1, 9));
    const QString maio5 = numero(dia(2024, 5, 5));
    ConstrutorModelo b;
    // The first technique's 3 May is met before the second's 1 May.
    b.Maquina("DUAS", Normal)
        .Ponto("P", Normal)
        .Norma("N1", Normal, {Medida(Normal, {}, maio5), Medida(Normal, {}, maio3)})
        .Norma("N2", Normal, {Medida(Normal, {}, maio1)});
    const GradesPeriodo g = MontaGradesPeriodo(b.Pronto(), kInicio(), kFim(), ptBR, kAgora());
    // The 3 May 09:00 date is about 0.34 day before the 17:13 start, which truncates to "0". The 1
    // May measurement is left out because the machine already has a before row.
    EXPECT_EQ(g.GridAntesData.Linhas, (QList<QStringList>{{"03/05/2024", "0", "DUAS"}}));
    EXPECT_EQ(g.GridDentroData.Linhas, (QList<QStringList>{{"05/05/2024", "DUAS"}}));
    EXPECT_TRUE(g.GridAposData.Linhas.isEmpty());
    // An empty grid still has its header row.
    EXPECT_EQ(g.GridAposData.LinhasGrade(), 1);
}

// Rows follow the entry text (date text, tab, name), not the date's value.
TEST(MontaGradesPeriodo, RowsSortedByEntryText) {
    ConstrutorModelo b;
    b.Maquina("C", Normal).Ponto("P", Normal).Norma("N", Normal, {Medida(Normal, {}, "45000")});
    b.Maquina("b", Normal).Ponto("P", Normal).Norma("N", Normal, {Medida(Normal, {}, "45000")});
    // This date text reads as 45001.5, yet the row is placed by the text and not by the value.
    b.Maquina("A", Normal).Ponto("P", Normal).Norma("N", Normal, {Medida(Normal, {}, "45001.5")});
    b.Maquina("Z", Normal).Ponto("P", Normal).Norma("N", Normal, {Medida(Normal, {}, "9000")});
    const GradesPeriodo g = MontaGradesPeriodo(b.Pronto(), kInicio(), kFim(), ptBR, kAgora());
    QStringList nomes;
    for (const QStringList& l : g.GridAntesData.Linhas)
        nomes << l.value(2);
    // Case-blind: "b" before "C"; and 9000 sorts as text after 45001,5.
    EXPECT_EQ(nomes, (QStringList{"b", "C", "A", "Z"}));
    // Each row carries its date's day, by which the window sorts the "Data" column.
    EXPECT_EQ(g.GridAntesData.DiaMedida, (QList<double>{45000, 45000, 45001.5, 9000}));
}

// A machine whose name matches one already in a group, case-blind, stays out
// of that group whatever its entry; each group counts on its own.
TEST(MontaGradesPeriodo, EachNameOncePerGroupTheFirstMachineWins) {
    ConstrutorModelo b;
    b.Maquina("Ácido", Normal)
        .Ponto("P", Normal)
        .Norma("N", Normal, {Medida(Normal, {}, numero(dia(2024, 5, 1, 9)))});
    b.Maquina("ÁCIDO", Normal)
        .Ponto("P", Normal)
        .Norma("N", Normal,
               {Medida(Normal, {}, numero(dia(2024, 4, 1, 9))),
                Medida(Normal, {}, numero(dia(2024, 5, 5)))});
    const GradesPeriodo g = MontaGradesPeriodo(b.Pronto(), kInicio(), kFim(), ptBR, kAgora());
    // 1 May 09:00 is about 2.34 days before the start, giving "2". The upper-case machine's 1
    // April is refused in the before grid, but its 5 May still enters the within grid.
    EXPECT_EQ(g.GridAntesData.Linhas, (QList<QStringList>{{"01/05/2024", "2", "Ácido"}}));
    EXPECT_EQ(g.GridDentroData.Linhas, (QList<QStringList>{{"05/05/2024", "ÁCIDO"}}));
}

TEST(MontaGradesPeriodo, LayoutAndDatesInTheLocale) {
    ConstrutorModelo b;
    b.Maquina("GRUPO\\PRENSA 3", Normal)
        .Ponto("P", Normal)
        .Norma("N", Normal,
               {Medida(Normal, {}, numero(dia(2024, 5, 20, 8))),
                Medida(Normal, {}, numero(dia(2024, 5, 7, 8))),
                Medida(Normal, {}, numero(dia(2024, 4, 30, 8)))});
    struct {
        QLocale locale;
        QStringList datas; // after, within, before
    } casos[] = {{ptBR, {"20/05/2024", "07/05/2024", "30/04/2024"}},
                 {QLocale::c(), {"20 May 2024", "7 May 2024", "30 Apr 2024"}}};
    for (const auto& c : casos) {
        const GradesPeriodo g =
            MontaGradesPeriodo(b.Pronto(), kInicio(), kFim(), c.locale, kAgora());
        EXPECT_EQ(g.GridAposData.Linhas, (QList<QStringList>{{c.datas[0], "GRUPO\\PRENSA 3"}}));
        EXPECT_EQ(g.GridDentroData.Linhas, (QList<QStringList>{{c.datas[1], "GRUPO\\PRENSA 3"}}));
        // 30 April 08:00 is about 3.38 days before 3 May 17:13, which truncates to "3".
        EXPECT_EQ(g.GridAntesData.Linhas,
                  (QList<QStringList>{{c.datas[2], "3", "GRUPO\\PRENSA 3"}}));
    }
    // An empty model is enough to check the fixed headers.
    const GradesPeriodo g = MontaGradesPeriodo(Modelo{}, kInicio(), kFim(), ptBR, kAgora());
    EXPECT_EQ(g.GridAntesData.Cabecalho, (QStringList{"Data", "Dias", "Nome Máquina"}));
    // ColunaNome is the index of the name column: 2 here because of the extra Dias column, and 1
    // in the other grids.
    EXPECT_EQ(g.GridAntesData.ColunaNome, 2);
    EXPECT_EQ(g.GridAposData.Cabecalho, (QStringList{"Data", "Nome Máquina"}));
    EXPECT_EQ(g.GridDentroData.Cabecalho, (QStringList{"Data", "Nome Máquina"}));
    EXPECT_EQ(g.GridDentroData.ColunaNome, 1);
    EXPECT_EQ(g.GridAntesData.LinhasGrade(), 1);
}

TEST(MontaGradesPeriodo, StartAfterEndLeavesWithinEmpty) {
    ConstrutorModelo b;
    b.Maquina("M", Normal)
        .Ponto("P", Normal)
        .Norma("N", Normal,
               {Medida(Normal, {}, numero(dia(2024, 5, 6))), Medida(Normal, {}, numero(kFim())),
                Medida(Normal, {}, numero(kInicio()))});
    // Start and end are swapped. No day can be both at or after the start and at or before the
    // end, so within stays empty, while before and after still take one row each.
    const GradesPeriodo g = MontaGradesPeriodo(b.Pronto(), kFim(), kInicio(), ptBR, kAgora());
    EXPECT_TRUE(g.GridDentroData.Linhas.isEmpty());
    EXPECT_EQ(g.GridAntesData.Linhas.size(), 1);
    EXPECT_EQ(g.GridAposData.Linhas.size(), 1);
}

} // namespace
} // namespace qb::test
