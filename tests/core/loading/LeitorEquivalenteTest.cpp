// The fast reader (parsing bytes in place, no document tree) and the fold with
// lists prepared beforehand must give exactly what the plain document walk and
// band-by-band fold give. Random documents mix every shape, quirk and encoding
// the reader has to get right, and each rebuild folds several of them into a
// few machines, so that techniques are read again and lists grow.
#include "Harness.h"
#include "LeituraReferencia.h"
#include "loading/ListasDoArquivo.h"

#include <gtest/gtest.h>

#include <random>

namespace qb::core {
namespace {

// Builds random plant documents from a seeded generator, so a seed always yields the same
// sequence. Each level (root, channel, technique, measurement, band) is mostly well formed, but at
// fixed odds it gets wrong types, repeated or unknown members, comments and trailing commas. The
// finished text is encoded in one of several byte forms.
class Gerador {
public:
    explicit Gerador(unsigned semente) : m_rng(semente) {}

    // One in 8 documents gets junk after the root; one in 25 is cut at a position from 0 to the
    // full length, so it may end up empty or untouched.
    QByteArray Documento() {
        QString j;
        raiz(j);
        if (sorteia(8) == 0) j += QStringLiteral(" trailing garbage ]]");
        if (sorteia(25) == 0) j.truncate(sorteia(int(j.size()) + 1));
        return codifica(j);
    }

private:
    // Returns a value in [0, n) by modulo; n must be positive.
    int sorteia(int n) { return int(m_rng() % unsigned(n)); }
    // Picks one element of a fixed-size array by random index.
    template <typename T, size_t N> const T& um(const T (&a)[N]) { return a[sorteia(int(N))]; }

    // Each of the three fillers has a 1 in 12 chance, otherwise nothing is added. The line comment
    // ends with a newline so it cannot swallow the token that follows.
    void espaco(QString& j) {
        switch (sorteia(12)) {
        case 0:
            j += QStringLiteral(" /* comentário */ ");
            break;
        case 1:
            j += QStringLiteral("\n  ");
            break;
        case 2:
            j += QStringLiteral(" // linha\n");
            break;
        default:
            break;
        }
    }
    // The key is written between quotes as given, so it must already be valid JSON string content;
    // filler may surround the colon.
    void chave(QString& j, const QString& k) {
        espaco(j);
        j += u'"' + k + QStringLiteral("\":");
        espaco(j);
    }

    // Names in JSON source form, so a doubled backslash is one JSON backslash. They include pairs
    // that differ only by case, accented letters in both cases, an empty name, escaped forms
    // including surrogates and a NUL, and letters whose case mapping is unusual.
    QString texto() {
        static const char16_t* nomes[] = {u"RMS",
                                          u"Pico",
                                          u"rms",
                                          u"Folga",
                                          u"folga",
                                          u"Aceleração",
                                          u"ACELERAÇÃO",
                                          u"1xRPM",
                                          u"",
                                          u"B\\\\C",
                                          u"Mancal LA",
                                          u"mancal la",
                                          u"\\u00e9",
                                          u"\\u00C9",
                                          u"a\\nb",
                                          u"\\uD83D\\uDE00",
                                          u"\\uDC00x",
                                          u"\\uFEFFRMS",
                                          u"\\uFFFE\\u4100",
                                          u"\\/",
                                          u"Ω",
                                          u"ſ",
                                          u"İ",
                                          u"ß",
                                          u"\\u0000z"};
        // The arrays hold NUL-terminated UTF-16 literals, which fromUtf16 reads up to the
        // terminator.
        return QString::fromUtf16(um(nomes));
    }

    // A value where a name is expected: mostly strings, sometimes anything.
    void nome(QString& j) {
        // Eight times in 14 this writes a quoted name; otherwise a number, -0, true, null, an
        // object or an exponent form, so both readers must agree on what a non-string name
        // becomes.
        switch (sorteia(14)) {
        case 0:
            j += QStringLiteral("12");
            break;
        case 1:
            j += QStringLiteral("-0");
            break;
        case 2:
            j += QStringLiteral("true");
            break;
        case 3:
            j += QStringLiteral("null");
            break;
        case 4:
            j += QStringLiteral("{\"a\":1}");
            break;
        case 5:
            j += QStringLiteral("1.5e3");
            break;
        default:
            j += u'"' + texto() + u'"';
            break;
        }
    }

    // Edge values: near the double maximum, one that underflows, 2^64 and one below the signed
    // 64-bit minimum, a 30-digit integer, 2^24+1, -0 and small fractions.
    void numero(QString& j) {
        static const char16_t* v[] = {u"0.5",
                                      u"1.5",
                                      u"3",
                                      u"2",
                                      u"0",
                                      u"-1",
                                      u"1",
                                      u"1e308",
                                      u"1e-400",
                                      u"1E2",
                                      u"123456789012345678901234567890",
                                      u"0.1",
                                      u"-0",
                                      u"16777217",
                                      u"2.0000001",
                                      u"1e39",
                                      u"18446744073709551616",
                                      u"-9223372036854775809"};
        j += QString::fromUtf16(um(v));
    }

    // The two string cases are identical, giving strings 2 in 10. Many of these strings depend on
    // the decimal separator, which alternates by round, or carry padding, signs, escapes or a
    // leading mark.
    void valor(QString& j) {
        static const char16_t* s[] = {
            u"\"2,5\"", u"\"1.234,5\"", u"\"x\"",          u"\" 1.5 \"", u"\"1e3\"",
            u"\"\"",    u"\"0,1\"",     u"\"\\u00312\"",   u"\"+-1\"",   u"\".5\"",
            u"\"5.\"",  u"\"1,5e2\"",   u"\"\\uFEFF1.5\"", u"\"1e40\""};
        switch (sorteia(10)) {
        case 0:
            j += QString::fromUtf16(um(s));
            break;
        case 1:
            j += QString::fromUtf16(um(s));
            break;
        case 2:
            j += sorteia(2) ? QStringLiteral("true") : QStringLiteral("null");
            break;
        case 3:
            j += QStringLiteral("[1]");
            break;
        default:
            numero(j);
            break;
        }
    }

    // Dates as numbers, numeric strings, a calendar text, negative and zero values, an exponent
    // form, wrong types, padded text and a mark-prefixed text.
    void data(QString& j) {
        static const char16_t* d[] = {
            u"45000",   u"45000.5",     u"\"45000.5\"",     u"\"01/02/2024\"", u"-1",
            u"0",       u"45000.50",    u"4.50005e4",       u"true",           u"{}",
            u"[45000]", u"\" 45000 \"", u"\"\\uFEFF45000\""};
        j += QString::fromUtf16(um(d));
    }

    // One in 15 bands is not an object. Three to six random members follow, possibly repeated or
    // unknown. In 2 of 3 cases a complete band is appended after them, so both readers must pick
    // the same occurrence of each repeated key.
    void banda(QString& j) {
        if (sorteia(15) == 0) {
            j += sorteia(2) ? QStringLiteral("null") : QStringLiteral("[1,2]");
            return;
        }
        j += u'{';
        bool primeiro = true;
        auto membro = [&](const QString& k) {
            if (!primeiro) j += u',';
            primeiro = false;
            chave(j, k);
        };
        const int n = 3 + sorteia(4);
        for (int i = 0; i < n; ++i) {
            switch (sorteia(5)) {
            case 0:
                membro(QStringLiteral("Nome_da_Banda"));
                nome(j);
                break;
            case 1:
                membro(QStringLiteral("Valor"));
                valor(j);
                break;
            case 2:
                membro(QStringLiteral("Alarme_1"));
                valor(j);
                break;
            case 3:
                membro(QStringLiteral("Alarme_2"));
                valor(j);
                break;
            default:
                membro(sorteia(2) ? QStringLiteral("Nome_da_Banda") : QStringLiteral("Outro"));
                nome(j);
                break;
            }
        }
        // Mostly complete bands with sensible limits.
        if (sorteia(3)) {
            membro(QStringLiteral("Nome_da_Banda"));
            j += u'"' + texto() + u'"';
            membro(QStringLiteral("Valor"));
            numero(j);
            membro(QStringLiteral("Alarme_1"));
            j += QStringLiteral("1");
            membro(QStringLiteral("Alarme_2"));
            j += QStringLiteral("2");
        }
        if (sorteia(10) == 0) j += u',';
        j += u'}';
    }

    // A list: an array, or an object standing for one; sometimes something else.
    template <typename F> void lista(QString& j, F&& elemento) {
        // Zero to four elements; 1 in 6 lists is an object whose keys k0 to k2 may repeat, and a
        // non-empty list gets a trailing comma 1 in 10 times.
        const int n = sorteia(5);
        const bool objeto = sorteia(6) == 0;
        j += objeto ? u'{' : u'[';
        for (int i = 0; i < n; ++i) {
            if (i) j += u',';
            if (objeto) chave(j, QStringLiteral("k%1").arg(sorteia(3)));
            elemento(j);
        }
        if (n && sorteia(10) == 0) j += u',';
        j += objeto ? u'}' : u']';
    }

    // One in 20 measurements is the bare number 7. Data and Bandas each appear 11 times in 12, and
    // half the dates are a plain common value. A later second Data or Nome_da_Banda with a
    // name-like value, or a stray Valor, tests which occurrence wins.
    void medicao(QString& j) {
        if (sorteia(20) == 0) {
            j += QStringLiteral("7");
            return;
        }
        j += u'{';
        bool primeiro = true;
        auto membro = [&](const QString& k) {
            if (!primeiro) j += u',';
            primeiro = false;
            chave(j, k);
        };
        if (sorteia(12)) {
            membro(QStringLiteral("Data"));
            if (sorteia(2))
                j += sorteia(2) ? QStringLiteral("45000.5") : QStringLiteral("45100");
            else
                data(j);
        }
        if (sorteia(12)) {
            membro(QStringLiteral("Bandas"));
            if (sorteia(15) == 0)
                j += sorteia(2) ? QStringLiteral("null") : QStringLiteral("3");
            else
                lista(j, [&](QString& s) { banda(s); });
        }
        if (sorteia(6) == 0) {
            membro(sorteia(2) ? QStringLiteral("Data") : QStringLiteral("Nome_da_Banda"));
            nome(j);
        }
        if (sorteia(8) == 0) {
            membro(QStringLiteral("Valor"));
            valor(j);
        }
        j += u'}';
    }

    // One in 20 techniques is null. In 4 of 5 the name comes with its Data list placed before it
    // (1 in 3) or usually after it, so order must not matter. Up to two extra members then repeat
    // the name with other case or types, repeat Data, or add unrelated lists.
    void tecnica(QString& j) {
        if (sorteia(20) == 0) {
            j += QStringLiteral("null");
            return;
        }
        j += u'{';
        bool primeiro = true;
        auto membro = [&](const QString& k) {
            if (!primeiro) j += u',';
            primeiro = false;
            chave(j, k);
        };
        // Mostly a readable technique, its members in any order.
        if (sorteia(5)) {
            const bool dataAntes = sorteia(3) == 0;
            if (dataAntes) {
                membro(QStringLiteral("Data"));
                lista(j, [&](QString& s) { medicao(s); });
            }
            membro(QStringLiteral("Norma_da_Medida"));
            j += sorteia(2) ? QStringLiteral("\"Velocidade\"") : QStringLiteral("\"Aceleração\"");
            if (!dataAntes && sorteia(6)) {
                membro(QStringLiteral("Data"));
                lista(j, [&](QString& s) { medicao(s); });
            }
        }
        const int n = sorteia(3);
        for (int i = 0; i < n; ++i) {
            switch (sorteia(6)) {
            case 0:
            case 1:
                membro(QStringLiteral("Norma_da_Medida"));
                static const char16_t* normas[] = {
                    u"\"Velocidade\"", u"\"Aceleração\"", u"\"velocidade\"", u"3", u"null", u"[]"};
                j += QString::fromUtf16(um(normas));
                break;
            case 2:
            case 3:
                membro(QStringLiteral("Data"));
                if (sorteia(10) == 0)
                    data(j);
                else
                    lista(j, [&](QString& s) { medicao(s); });
                break;
            default:
                membro(sorteia(2) ? QStringLiteral("Lista") : QStringLiteral("Outra"));
                if (sorteia(4) == 0)
                    nome(j);
                else
                    lista(j, [&](QString& s) { banda(s); });
                break;
            }
        }
        j += u'}';
    }

    // One in 20 channels is an empty array. Three in four carry a name and a technique list, and
    // up to two later members may redefine either with odd values.
    void canal(QString& j) {
        if (sorteia(20) == 0) {
            j += QStringLiteral("[]");
            return;
        }
        j += u'{';
        bool primeiro = true;
        auto membro = [&](const QString& k) {
            if (!primeiro) j += u',';
            primeiro = false;
            chave(j, k);
        };
        if (sorteia(4)) {
            membro(QStringLiteral("Nome_do_Canal"));
            j += u'"' + texto() + u'"';
            membro(QStringLiteral("Medidas"));
            lista(j, [&](QString& s) { tecnica(s); });
        }
        const int n = sorteia(3);
        for (int i = 0; i < n; ++i) {
            if (sorteia(2)) {
                membro(QStringLiteral("Nome_do_Canal"));
                nome(j);
            } else {
                membro(QStringLiteral("Medidas"));
                if (sorteia(12) == 0)
                    nome(j);
                else
                    lista(j, [&](QString& s) { tecnica(s); });
            }
        }
        j += u'}';
    }

    // Three in 30 roots are fixed odd shapes: a root array, a root string, and an object holding
    // an overflowing number. The rest may add a version member, a null Canais before the real one,
    // or 1 in 8 times a second Canais after it.
    void raiz(QString& j) {
        switch (sorteia(30)) {
        case 0:
            j += QStringLiteral("[{\"Canais\":[]}]");
            return;
        case 1:
            j += QStringLiteral("\"Canais\"");
            return;
        case 2:
            j += QStringLiteral("{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"x\":1e400}]}");
            return;
        default:
            break;
        }
        j += u'{';
        if (sorteia(6) == 0) j += QStringLiteral("\"Versao\":\"3\",");
        if (sorteia(15) == 0) j += QStringLiteral("\"Canais\":null,");
        chave(j, QStringLiteral("Canais"));
        lista(j, [&](QString& s) { canal(s); });
        if (sorteia(8) == 0) {
            j += u',';
            chave(j, QStringLiteral("Canais"));
            lista(j, [&](QString& s) { canal(s); });
        }
        j += u'}';
    }

    // The UTF-16LE case writes each UTF-16 unit low byte first, surrogates included, after the FF
    // FE mark. The UTF-8 case with a mark doubles the mark 1 in 4 times. The default writes
    // Latin-1 only when every unit fits in one byte, otherwise UTF-8.
    QByteArray codifica(const QString& j) {
        switch (sorteia(6)) {
        case 0: { // UTF-16LE with its mark
            QByteArray b("\xFF\xFE");
            for (QChar c : j)
                b.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
            return b;
        }
        case 1:
            return QByteArray("\xEF\xBB\xBF") + (sorteia(4) ? "" : "\xEF\xBB\xBF") + j.toUtf8();
        case 2:
            return j.toUtf8() + (sorteia(3) ? "" : "\xE9"); // broken UTF-8 reads as Latin-1
        default: {                                          // Latin-1 where every character fits
            for (QChar c : j)
                if (c.unicode() > 0xFF) return j.toUtf8();
            return j.toLatin1();
        }
        }
    }

    std::mt19937 m_rng;
};

// Wraps the reference result in a Modelo so both sides print through test::Descreve. listas[0]
// goes to ListaDetalhe and the rest fill the targets in this order, which must match the order at
// the call site; at most eight entries fit.
std::string Descreve(const QList<TMaquina>& maquinas, const std::vector<QStringList>& listas) {
    Modelo m(QLocale::c());
    m.Maquinas = maquinas;
    m.ListaDetalhe.Append(listas[0]);
    ListaTexto* alvos[] = {&m.ListaDefeitos,  &m.MaquinasAtrasadas, &m.ListaAtraso,
                           &m.DefeitosAlerta, &m.ContagemAlerta,    &m.DefeitosCritico,
                           &m.ContagemCritico};
    for (size_t i = 1; i < listas.size(); ++i)
        alvos[i - 1]->Append(listas[i]);
    return test::Descreve(m);
}

TEST(LeitorEquivalente, RandomDocumentsFoldAsThePlainReading) {
    // A fixed seed makes any failing round reproducible. The machine names include two that differ
    // only in the case of an accented letter and one empty root machine, and Turkish is among the
    // locales.
    Gerador g(20250611);
    const QString maquinas[] = {QStringLiteral("GRUPO\\MÁQ"), QStringLiteral("GRUPO\\MáQ"),
                                QString(), QStringLiteral("A")};
    const std::uint16_t periodos[] = {0, 30, 1000, 65535};
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil),
                               QLocale(QLocale::Turkish, QLocale::Turkey)};
    int lidos = 0, atuais = 0;
    for (int rodada = 0; rodada < 1500; ++rodada) {
        // The locale cycles every round and the separator alternates. The machine index (rodada +
        // 3k) % 4 for k = 0..3 gives offsets 0, 3, 2, 1, so each round folds into all four
        // machines; the periods likewise take all four values, shifting every three rounds.
        const QLocale& locale = locales[rodada % 3];
        const QChar sep = rodada % 2 ? u',' : u'.';
        Modelo novo(locale);
        Carregador c(novo, 45200.0);
        test::ref::Modelo velho(locale);
        test::ref::Carregador r(velho, 45200.0);
        // One ContextoLeitura is passed to all four LeMedida calls of the round.
        ContextoLeitura contexto;
        // Built from the round's locale and used only by the files whose lists are prepared.
        const DobraCaixa dobra(locale);
        std::vector<QByteArray> docs;
        for (int k = 0; k < 4; ++k) {
            const QByteArray doc = g.Documento();
            docs.push_back(doc);
            const QString& maq = maquinas[(rodada + k * 3) % 4];
            c.MaquinaAtual = r.MaquinaAtual = maq;
            c.PeriodoColetaAtual = r.PeriodoColetaAtual = periodos[(rodada / 3 + k) % 4];
            // Both readers get the same bytes and separator; only this side takes the shared
            // context.
            const ArquivoLido arq = LeMedida(doc, sep, &contexto);
            // lido adds 0 or 1 per file; atuais counts the entries of every technique, and both
            // totals feed the coverage checks at the end.
            lidos += arq.lido;
            for (const auto& ca : arq.canais)
                for (const auto& n : ca.normas)
                    atuais += int(n.atuais.size());
            // Half the files come with their lists prepared, as the reading threads do.
            if (k % 2) {
                // The machine passed here must be the one set in MaquinaAtual above, or the
                // prepared lists would describe another machine.
                const ListasDoArquivo listas = PreparaListas(arq, maq, dobra);
                c.CarregaArquivo(arq, &listas);
            } else {
                c.CarregaArquivo(arq);
            }
            // The reference parses the same bytes on its own and folds them into velho, with the
            // machine and period already set on r.
            r.carrega(test::ref::Le(doc, sep));
        }
        // This order must match the alvos order inside Descreve.
        const std::string esperado = Descreve(
            velho.Maquinas, {velho.ListaDetalhe, velho.ListaDefeitos, velho.MaquinasAtrasadas,
                             velho.ListaAtraso, velho.DefeitosAlerta, velho.ContagemAlerta,
                             velho.DefeitosCritico, velho.ContagemCritico});
        const std::string obtido = test::Descreve(novo);
        if (esperado != obtido) {
            // Each of the round's documents is printed as its own failure before the assert stops
            // the test, so the failing input is visible.
            for (const QByteArray& d : docs)
                ADD_FAILURE() << d.toStdString();
            ASSERT_EQ(obtido, esperado) << "round " << rodada;
        }
    }
    // The documents must reach the interesting paths, not just fail to parse.
    EXPECT_GT(lidos, 3000);
    // Out of 6000 documents, these thresholds require that more than half parse and that they
    // yield a comparable number of atuais entries.
    EXPECT_GT(atuais, 3000);
}

} // namespace
} // namespace qb::core
