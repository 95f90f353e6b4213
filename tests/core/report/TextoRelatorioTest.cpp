/*
 * Tests the report text helpers: escaping names onto one line, reading a day argument as a number
 * or local ISO date, listing overdue entries and printing the four status groups of the statistics
 * grid. desfaz undoes the escaping so every escaped name can be checked to read back exactly. A
 * seeded random mix of the trickiest characters widens the fixed cases.
 */
#include "report/TextoRelatorio.h"

#include "summary/GradeEsta.h"

#include <gtest/gtest.h>
#include <random>

namespace qb::core {
namespace {

// Reads an escaped text back, as its header comment says a reader would.
QString desfaz(const QString& s) {
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // A plain character, or a lone trailing backslash with nothing after it, is copied as it
        // is. This matches "FIM\\", which the escaping leaves single.
        if (s[i] != u'\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        const QChar c = s[i + 1];
        if (c == u'\\' || c == u'n' || c == u'r' || c == u't') {
            r += c == u'n' ? u'\n' : c == u'r' ? u'\r' : c == u't' ? u'\t' : u'\\';
            ++i;
        } else if (c == u'x' && i + 3 < s.size()) {
            r += QChar(char16_t(s.mid(i + 2, 2).toInt(nullptr, 16)));
            i += 3;
        } else {
            r += u'\\';
        }
    }
    return r;
}

// A backslash is doubled only where it would otherwise read as an escape: before n, r, t, x,
// another backslash or an escaped control. With two in a row, only the first is doubled.
TEST(EscapaControles, OneLinePerNameAndReadsBackUnambiguously) {
    const std::pair<const char16_t*, const char16_t*> casos[] = {
        {u"GRUPO\\MAQ1", u"GRUPO\\MAQ1"}, // level separators stay as they are
        {u"A\nB\rC\tD", u"A\\nB\\rC\\tD"},
        {u"\x1b[31mVERMELHO", u"\\x1b[31mVERMELHO"},
        {u"NUL\x01\x1f\x7f", u"NUL\\x01\\x1f\\x7f"},
        {u"MOTOR\\novo", u"MOTOR\\\\novo"}, // a backslash that would read as an escape
        {u"A\\xy\\r\\t", u"A\\\\xy\\\\r\\\\t"},
        {u"A\\\nB", u"A\\\\\\nB"}, // a backslash before a control character
        {u"A\\\\B", u"A\\\\\\B"},  // two backslashes in a row
        {u"FIM\\", u"FIM\\"},
        {u"Ação Nº1 ½ \u0085", u"Ação Nº1 ½ \u0085"}, // beyond ASCII: as it is
    };
    for (const auto& [de, para] : casos) {
        const QString texto = QString::fromUtf16(de);
        SCOPED_TRACE(texto.toStdString());
        const QString escrito = EscapaControles(texto);
        EXPECT_EQ(escrito, QString::fromUtf16(para));
        EXPECT_EQ(desfaz(escrito), texto);
    }
    // Any mix of backslashes, escape letters and controls reads back whole and
    // holds no control character.
    std::mt19937 sorte(8);
    // The pieces favour the hard cases: a doubled backslash, the escape letters, a hex digit, and
    // controls including ESC and DEL.
    const QString pecas = QStringLiteral("\\\\nrtxA0\n\r\t\x1b\x7f\x01");
    for (int n = 0; n < 2000; ++n) {
        QString texto;
        for (int k = int(sorte() % 8); k > 0; --k)
            texto += pecas[int(sorte() % pecas.size())];
        const QString escrito = EscapaControles(texto);
        ASSERT_EQ(desfaz(escrito), texto) << escrito.toStdString();
        ASSERT_FALSE(std::any_of(escrito.begin(), escrito.end(),
                                 [](QChar c) { return c < u' ' || c == u'\x7f'; }));
    }
}

// Plain numbers pass through as day numbers. ISO dates and date-times count from day 0 at
// 30/12/1899, so 2000-01-01 is 36526, with the time as a fraction of the day. Only YYYY-MM-DD with
// an optional THH:MM[:SS] in two-digit fields is accepted. Impossible dates or times, zones, other
// separators, empty text, inf and nan give no value.
TEST(DiaDoArgumento, DayNumbersAndLocalDates) {
    const std::pair<const char*, std::optional<double>> casos[] = {
        {"45100", 45100.0},
        {"45100.25", 45100.25},
        {"-1.5", -1.5},
        {"2026-12-13", 46369.0},
        {"2026-12-13T08:00", 46369.0 + 8.0 / 24},
        {"2026-12-13T08:00:30", 46369.0 + (8 * 3600 + 30) / 86400.0},
        {"2000-01-01T00:00:00", 36526.0},
        {"1899-12-29T06:00", -1.25}, // before the epoch, as the day numbers count
        {"2024-02-29", 45351.0},
        {"2026-02-29", std::nullopt}, // no such day
        {"2026-13-01", std::nullopt},
        {"2026-12-13T24:00", std::nullopt},
        {"2026-12-13T08:60", std::nullopt},
        {"2026-12-13T08:00:60", std::nullopt},
        {"2026-12-13T8:00", std::nullopt},
        {"2026-12-13 08:00", std::nullopt},
        {"2026-12-13T08:00Z", std::nullopt}, // no time zones: local time only
        {"2026-12-13T08", std::nullopt},
        {"13/12/2026", std::nullopt},
        {"ontem", std::nullopt},
        {"", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const auto& [texto, dia] : casos) {
        SCOPED_TRACE(texto);
        const std::optional<double> lido = DiaDoArgumento(QString::fromLatin1(texto));
        ASSERT_EQ(lido.has_value(), dia.has_value());
        if (dia) {
            EXPECT_NEAR(*lido, *dia, 1e-9);
        }
    }
}

// Entries are "days,name". They sort by days descending as numbers, so 10000 precedes 9999 despite
// its text, and ties fall by name descending ignoring case: c, B, A. Leading zeros are dropped, an
// empty name shows as (raiz), one day is singular, and a newline in a name is escaped.
TEST(TextoAtraso, InTheOverdueGridsOrderWithNamesOnOneLine) {
    ListaTexto l;
    for (const char* e :
         {"0045,B", "0100,a", "0045,c", "10000,Z", "9999,Y", "0045,A", "0001,M\nX", "0002,"})
        l.Add(QString::fromUtf8(e));
    EXPECT_EQ(TextoAtraso(l, QLocale(QStringLiteral("pt_BR"))),
              "  Z — 10000 dias\n  Y — 9999 dias\n  a — 100 dias\n  c — 45 dias\n"
              "  B — 45 dias\n  A — 45 dias\n  (raiz) — 2 dias\n  M\\nX — 1 dia\n");
}

// Percentages are of each group's total and truncate: 2/13 = 15.4 → 15, 1/13 = 7.7 → 7 and 10/13 =
// 76.9 → 76. A group with total 0, here the points, prints counts without percentages.
TEST(TextoTotais, TheFourGroupsAsTheStatisticsGridShowsThem) {
    Estatistica e;
    const TTotais maquinas{13, 2, 0, 1, 10}; // Total, Alerta, Critico, Normal, SemAlarme
    const TTotais vazio{};
    e.GridEsta = MontaGradeEsta(maquinas, vazio, maquinas, TTotais{3, 0, 3, 0, 0});
    EXPECT_EQ(TextoTotais(e),
              "  Máquinas: Total 13   Crítico 0 (0%)   Alerta 2 (15%)   Normal 1 (7%)   Sem "
              "Alarme 10 (76%)\n"
              "  Pontos: Total 0   Crítico 0   Alerta 0   Normal 0   Sem Alarme 0\n"
              "  Técnicas: Total 13   Crítico 0 (0%)   Alerta 2 (15%)   Normal 1 (7%)   Sem "
              "Alarme 10 (76%)\n"
              "  Bandas: Total 3   Crítico 3 (100%)   Alerta 0 (0%)   Normal 0 (0%)   Sem "
              "Alarme 0 (0%)\n");
}

} // namespace
} // namespace qb::core
