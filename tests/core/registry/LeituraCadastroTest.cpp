/*
 * Checks LeCadastro, which reads a machine's JSON text into a CadastroMaquina, by feeding literal
 * JSON and comparing the fields that come back. The helpers below flatten the result into plain
 * vectors, as grid text, bold cell coordinates and history rows, or serialise the whole record, so
 * gtest can compare and print the results. The cases cover a full input and text that does not
 * parse. They also cover lenient syntax, the limits on PeriodoColeta, the cell grid and its bold
 * mask, the dated Diagnostico and Providencias pairs, and history order. The last test shows that
 * each section fails on its own without clearing the others.
 */
#include "registry/LeituraCadastro.h"
#include "report/RelatorioCadastro.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace qb::core;

namespace {

using Grade = std::vector<std::vector<std::string>>;
using Celulas = std::vector<std::pair<int, int>>;

// Default locale for le(). The expected dd/MM/yyyy dates and the comma-separated fractions in the
// date cases depend on it.
const QLocale kPtBr("pt_BR");

// Decodes the literal as UTF-8 so accented keys and values such as "Potência" reach LeCadastro
// intact.
CadastroMaquina le(const char* json, const QLocale& locale = kPtBr) {
    return LeCadastro(QString::fromUtf8(json), locale);
}

// Converts the QString rows to std::string so EXPECT_EQ can compare them with brace-initialised
// Grade literals and print any mismatch readably.
Grade grade(const QList<QStringList>& g) {
    Grade r;
    for (const QStringList& l : g) {
        r.emplace_back();
        for (const QString& s : l)
            r.back().push_back(s.toStdString());
    }
    return r;
}

// Lists the (row, column) of each true cell in row-major order, so expectations name only the bold
// cells. For example, Bold [[true,false],[true,false]] gives {(0,0),(1,0)}.
Celulas negritos(const CadastroMaquina& c) {
    Celulas r;
    for (int i = 0; i < int(c.Negrito.size()); ++i)
        for (int j = 0; j < int(c.Negrito[i].size()); ++j)
            if (c.Negrito[i][j]) r.emplace_back(i, j);
    return r;
}

// Keeps the stored order of the entries, so the comparisons also check the order LeCadastro sorted
// them into.
Grade historico(const CadastroMaquina& c) {
    Grade r;
    for (const LinhaHistorico& h : c.Historico)
        r.push_back({h.Data.toStdString(), h.Titulo.toStdString(), h.Descritivo.toStdString()});
    return r;
}

// Produces one string holding every field, so a whole record can be compared at once. The tests
// use it to show that a failed read equals a default CadastroMaquina.
QString comoJson(const CadastroMaquina& c) {
    JsonEscrita w;
    w.AbreObjeto();
    EscreveCadastroJson(c, w);
    w.FechaObjeto();
    return w.Resultado();
}

} // namespace

// Every key is set at once. "Outra" is unknown and must be ignored. DataProvidencias given as the
// text "43101" reads like the number. The history comes back sorted by date, so 42000 (Instalação)
// precedes 43000.5, whose half day shows as 12:00:00.
TEST(LeCadastro, ExemploComTodasAsChaves) {
    const CadastroMaquina c = le(R"({
        "Cadastro": {"Linhas": [["Fabricante", "WEG"], ["Potência", "75 cv"]],
                     "Bold": [[true, false], [true, false]]},
        "PeriodoColeta": 30,
        "Diagnostico": "Desalinhamento\nno acoplamento", "DataDiagnostico": 43000,
        "Providencias": "Alinhar", "DataProvidencias": "43101",
        "Historico": {"Data": [43000.5, 42000], "Titulo": ["Troca", "Instalação"],
                      "Descritivo": ["Rolamento trocado", "Máquina nova"]},
        "Outra": 1})");
    EXPECT_EQ(grade(c.Cadastro), (Grade{{"Fabricante", "WEG"}, {"Potência", "75 cv"}}));
    EXPECT_EQ(negritos(c), (Celulas{{0, 0}, {1, 0}}));
    EXPECT_EQ(c.PeriodoColeta, 30);
    EXPECT_EQ(c.Diagnostico, QStringLiteral("Desalinhamento\nno acoplamento"));
    // Day 43000 formats as 22/09/2017 under pt_BR, and a whole day carries no time.
    EXPECT_EQ(c.DataDiagnostico, QStringLiteral("22/09/2017"));
    EXPECT_EQ(c.Providencias, QStringLiteral("Alinhar"));
    EXPECT_EQ(c.DataProvidencias, QStringLiteral("01/01/2018"));
    EXPECT_EQ(historico(c), (Grade{{"27/12/2014", "Instalação", "Máquina nova"},
                                   {"22/09/2017 12:00:00", "Troca", "Rolamento trocado"}}));
    EXPECT_EQ(c.Legenda,
              QStringLiteral("Cadastro Máquina")); // caption and photo come from the files
    EXPECT_TRUE(c.Foto.isEmpty());
}

// Empty text, broken syntax, an array or a bare string must all give exactly the default record,
// checked through its JSON form.
TEST(LeCadastro, TextoQueNaoEObjetoDaJanelaLimpa) {
    const QString limpo = comoJson(CadastroMaquina{});
    for (const char* texto :
         {"", "{", "nada", "[1, 2]", "\"PeriodoColeta\"", "{\"Cadastro\": [}"}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(comoJson(le(texto)), limpo);
    }
}

// A trailing comma, line or block comments, and text after the closing brace are all tolerated,
// and PeriodoColeta 7 is still read.
TEST(LeCadastro, LeituraTolerante) {
    for (const char* texto : {"{\"PeriodoColeta\": 7,} // fim", "{\"PeriodoColeta\": 7} lixo",
                              "/* c */ {\"PeriodoColeta\": 7}"}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(le(texto).PeriodoColeta, 7);
    }
}

// Values are clamped to 0..500. Halves round to the even neighbour, as 30.5 → 30 and 31.5 → 32
// show. Integer text and booleans convert, while fractional text, other text, arrays, objects and
// null give 0. Values past the 64-bit range still clamp to the nearest limit.
TEST(LeCadastro, PeriodoColetaLimitadoAoSpinner) {
    const std::vector<std::pair<const char*, int>> casos = {
        {"30", 30},
        {"900", 500},
        {"500", 500},
        {"-5", 0},
        {"30.5", 30},
        {"31.5", 32},
        {"\"12\"", 12},
        {"true", 1},
        {"false", 0},
        {"\"12.5\"", 0},
        {"\"doze\"", 0},
        {"[30]", 0},
        {"{}", 0},
        {"null", 0},
        {"65536", 500},
        {"18446744073709551615", 500},
        {"-9223372036854775808", 0},
    };
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EXPECT_EQ(le(("{\"PeriodoColeta\": " + std::string(valor) + "}").c_str()).PeriodoColeta,
                  esperado);
    }
    // A missing key leaves the default 0.
    EXPECT_EQ(le("{}").PeriodoColeta, 0);
}

// The grid starts as 2×2 empty cells, widens to the longest row and grows past two rows when
// needed. Reading stops at a row that is empty or not a list, or at a null or non-scalar cell.
// Cells read before the stop stay, but a row beyond the first two is then not added. Bold marks
// only cells inside the grid and treats nonzero numbers and non-empty text as true. It stops at a
// non-list row or a null value.
TEST(LeCadastro, LinhasENegrito) {
    struct Caso {
        const char* nome;
        const char* cadastro;
        Grade grade;
        Celulas negrito;
    };
    const std::vector<Caso> casos = {
        {"linha de tres celulas alarga a grade",
         R"({"Linhas": [["a", "b", "c"], ["d"]]})",
         {{"a", "b", "c"}, {"d", "", ""}},
         {}},
        {"mais linhas que a grade inicial",
         R"({"Linhas": [["a"], ["b"], ["c"]]})",
         {{"a", ""}, {"b", ""}, {"c", ""}},
         {}},
        {"linha [] no meio termina a tabela",
         R"({"Linhas": [["a", "b"], [], ["c", "d"], ["e"]]})",
         {{"a", "b"}, {"", ""}},
         {}},
        {"linha que nao e lista termina a tabela",
         R"({"Linhas": [["a"], ["b"], "x", ["c"]]})",
         {{"a", ""}, {"b", ""}},
         {}},
        {"numeros e booleanos como texto JSON",
         R"({"Linhas": [[1, 2.5, true, "x"]]})",
         {{"1", "2.5", "true", "x"}, {"", "", "", ""}},
         {}},
        // the cells before the failing one were written; row 1 is shown anyway
        {"celula nula termina a tabela",
         R"({"Linhas": [["a", "b"], ["c", null, "d"], ["e"]]})",
         {{"a", "b"}, {"c", ""}},
         {}},
        {"celula nula alem da grade inicial nao aparece",
         R"({"Linhas": [["a"], ["b"], ["c", [], "d"]]})",
         {{"a", ""}, {"b", ""}},
         {}},
        {"Linhas como objeto vale como lista",
         R"({"Linhas": {"x": ["a", "b"]}})",
         {{"a", "b"}, {"", ""}},
         {}},
        {"Linhas de outro tipo", R"({"Linhas": "a"})", {{"", ""}, {"", ""}}, {}},
        {"Bold mais curto que Linhas",
         R"({"Linhas": [["a", "b"], ["c", "d"], ["e", "f"]], "Bold": [[true, true]]})",
         {{"a", "b"}, {"c", "d"}, {"e", "f"}},
         {{0, 0}, {0, 1}}},
        {"Bold com numeros e textos",
         R"({"Linhas": [["a", "b", "c", "d", "e"]], "Bold": [[1, 0, "x", "", false]]})",
         {{"a", "b", "c", "d", "e"}, {"", "", "", "", ""}},
         {{0, 0}, {0, 2}}},
        {"Bold sem Linhas vale para a grade vazia",
         R"({"Bold": [[false, true]]})",
         {{"", ""}, {"", ""}},
         {{0, 1}}},
        {"Bold fora da grade nao aparece",
         R"({"Linhas": [["a"]], "Bold": [[true, true, true]]})",
         {{"a", ""}, {"", ""}},
         {{0, 0}, {0, 1}}},
        {"Bold com elemento que nao e lista para ali",
         R"({"Linhas": [["a"], ["b"], ["c"]], "Bold": [[true], 1, [true]]})",
         {{"a", ""}, {"b", ""}, {"c", ""}},
         {{0, 0}}},
        {"Bold com valor nulo para ali",
         R"({"Linhas": [["a", "b"]], "Bold": [[true, null, true], [true]]})",
         {{"a", "b"}, {"", ""}},
         {{0, 0}}},
        {"Bold nao falha as linhas",
         R"({"Linhas": [["a", "b"]], "Bold": 7})",
         {{"a", "b"}, {"", ""}},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const CadastroMaquina c = le(("{\"Cadastro\": " + std::string(k.cadastro) + "}").c_str());
        EXPECT_EQ(grade(c.Cadastro), k.grade);
        EXPECT_EQ(negritos(c), k.negrito);
        // Whatever the input, Negrito must have the same shape as Cadastro, row by row, so the two
        // grids can be walked together.
        ASSERT_EQ(c.Negrito.size(), c.Cadastro.size());
        for (int i = 0; i < int(c.Negrito.size()); ++i)
            EXPECT_EQ(c.Negrito[i].size(), c.Cadastro[i].size());
    }
    // A Cadastro that is not an object leaves the default 2×2 empty grid.
    EXPECT_EQ(grade(le("{\"Cadastro\": 5}").Cadastro), (Grade{{"", ""}, {"", ""}}));
}

// The date is a day count, from a number or from text in the locale's number format, shown as the
// locale's short date. A fraction of a day is dropped. The date is read only when the text key is
// present. A date that is not a number, is out of range or is a list gives empty text. A number as
// the text shows as its digits, while an object fails the whole pair.
TEST(LeCadastro, DiagnosticoEProvidencias) {
    struct Caso {
        const char* nome;
        const char* json;
        const char* locale;
        const char* diagnostico;
        const char* data;
    };
    const std::vector<Caso> casos = {
        {"dia inteiro", R"({"Diagnostico": "d", "DataDiagnostico": 43000})", "pt_BR", "d",
         "22/09/2017"},
        {"dia em texto", R"({"Diagnostico": "d", "DataDiagnostico": "43000"})", "pt_BR", "d",
         "22/09/2017"},
        // a fraction is read with the locale's separator, not the JSON point
        {"fracao com ponto em pt_BR", R"({"Diagnostico": "d", "DataDiagnostico": 43000.5})",
         "pt_BR", "d", ""},
        {"fracao com virgula em pt_BR", R"({"Diagnostico": "d", "DataDiagnostico": "43000,75"})",
         "pt_BR", "d", "22/09/2017"},
        {"fracao com ponto em en_US", R"({"Diagnostico": "d", "DataDiagnostico": 43000.5})",
         "en_US", "d", "9/22/17"},
        {"sem data", R"({"Diagnostico": "d"})", "pt_BR", "d", ""},
        {"data sem diagnostico nao e lida", R"({"DataDiagnostico": 43000})", "pt_BR", "", ""},
        {"data que nao e numero", R"({"Diagnostico": "d", "DataDiagnostico": "ontem"})", "pt_BR",
         "d", ""},
        {"data fora do calendario", R"({"Diagnostico": "d", "DataDiagnostico": 9000000})", "pt_BR",
         "d", ""},
        {"data como lista", R"({"Diagnostico": "d", "DataDiagnostico": [43000]})", "pt_BR", "d",
         ""},
        {"diagnostico numero", R"({"Diagnostico": 12, "DataDiagnostico": 0})", "pt_BR", "12",
         "30/12/1899"},
        {"diagnostico objeto falha a secao", R"({"Diagnostico": {}, "DataDiagnostico": 43000})",
         "pt_BR", "", ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QLocale locale(QString::fromLatin1(k.locale));
        const CadastroMaquina c = le(k.json, locale);
        EXPECT_EQ(c.Diagnostico.toStdString(), k.diagnostico);
        EXPECT_EQ(c.DataDiagnostico.toStdString(), k.data);
        // the same rules under the other pair of keys
        QString outro = QString::fromUtf8(k.json);
        outro.replace(QStringLiteral("DataDiagnostico"), QStringLiteral("DataProvidencias"));
        outro.replace(QStringLiteral("Diagnostico"), QStringLiteral("Providencias"));
        const CadastroMaquina p = LeCadastro(outro, locale);
        EXPECT_EQ(p.Providencias.toStdString(), k.diagnostico);
        EXPECT_EQ(p.DataProvidencias.toStdString(), k.data);
        // Diagnostico must stay empty, which shows that the renamed JSON no longer feeds the first
        // pair.
        EXPECT_TRUE(p.Diagnostico.isEmpty());
    }
}

// Each row pairs the n-th Data with the n-th Titulo and Descritivo. The Data list sets the row
// count, and missing titles or descriptions stay empty while extra ones are dropped. With no
// usable dates, a single undated row shows the first title and description. Rows sort by date and
// time, then by title ignoring case, then by description, where "a" precedes "Z". In the mixed
// case, "43000.5" text parses but comma text and an object count as day 0, and true counts as day
// 1. Dates sort by value, not text, and a null title or an out-of-range date ends its list.
TEST(LeCadastro, Historico) {
    struct Caso {
        const char* nome;
        const char* historico;
        Grade linhas;
    };
    const std::vector<Caso> casos = {
        {"tres datas e dois titulos",
         R"({"Data": [43000, 43001, 43002], "Titulo": ["a", "b"], "Descritivo": ["x", "y", "z"]})",
         {{"22/09/2017", "a", "x"}, {"23/09/2017", "b", "y"}, {"24/09/2017", "", "z"}}},
        {"duas datas e tres titulos",
         R"({"Data": [43000, 43001], "Titulo": ["a", "b", "c"]})",
         {{"22/09/2017", "a", ""}, {"23/09/2017", "b", ""}}},
        {"ordenado por data",
         R"({"Data": [43101, 43000], "Titulo": ["B", "A"]})",
         {{"22/09/2017", "A", ""}, {"01/01/2018", "B", ""}}},
        {"uma entrada",
         R"({"Data": [43000.25], "Titulo": ["a"]})",
         {{"22/09/2017 06:00:00", "a", ""}}},
        {"dia zero e datas em texto, booleano e objeto",
         R"({"Data": [0, "43000.5", "43000,5", true, {}], "Titulo": ["a", "b", "c", "d", "e"]})",
         {{"30/12/1899", "a", ""},
          {"30/12/1899", "c", ""},
          {"30/12/1899", "e", ""},
          {"31/12/1899", "d", ""},
          {"22/09/2017 12:00:00", "b", ""}}},
        {"titulos sem datas ocupam a linha vazia",
         R"({"Titulo": ["a", "b"], "Descritivo": ["x"]})",
         {{"", "a", "x"}}},
        {"TAB no titulo e na descricao ficam inteiros",
         "{\"Data\": [43001, 43000], \"Titulo\": [\"x\\ty\", \"t\"], \"Descritivo\": [\"d\\te\", "
         "\"f\"]}",
         {{"22/09/2017", "t", "f"}, {"23/09/2017", "x\ty", "d\te"}}},
        {"datas antes de 1927 em ordem",
         R"({"Data": [10000, 9999, 100000], "Titulo": ["a", "b", "c"]})",
         {{"17/05/1927", "b", ""}, {"18/05/1927", "a", ""}, {"14/10/2173", "c", ""}}},
        {"mesmo dia: pela hora",
         R"({"Data": [43000.75, 43000.5], "Titulo": ["a", "b"]})",
         {{"22/09/2017 12:00:00", "b", ""}, {"22/09/2017 18:00:00", "a", ""}}},
        {"mesma data: titulo sem caixa, depois descricao",
         R"({"Data": [43000, 43000, 43000, 43000], "Titulo": ["b", "A", "b", "é"],
             "Descritivo": ["Z", "q", "a", "e"]})",
         {{"22/09/2017", "A", "q"},
          {"22/09/2017", "b", "a"},
          {"22/09/2017", "b", "Z"},
          {"22/09/2017", "é", "e"}}},
        {"titulo nulo termina os titulos",
         R"({"Data": [43000, 43001, 43002], "Titulo": ["a", null, "c"]})",
         {{"22/09/2017", "a", ""}, {"23/09/2017", "", ""}, {"24/09/2017", "", ""}}},
        {"data fora do calendario termina as datas",
         R"({"Data": [43001, 1e9, 43000], "Titulo": ["a", "b", "c"]})",
         {{"23/09/2017", "a", ""}}},
        {"listas como objeto",
         R"({"Data": {"p": 43001, "q": 43000}, "Titulo": {"p": "a", "q": "b"}})",
         {{"22/09/2017", "b", ""}, {"23/09/2017", "a", ""}}},
        {"Data de outro tipo", R"({"Data": 43000, "Titulo": ["a"]})", {{"", "a", ""}}},
        {"Historico de outro tipo", R"([43000])", {{"", "", ""}}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(historico(le(("{\"Historico\": " + std::string(k.historico) + "}").c_str())),
                  k.linhas);
    }
}

TEST(LeCadastro, CadaSecaoFalhaSozinha) {
    // every section but the actions is broken; the actions still show
    const CadastroMaquina c = le(R"({
        "Cadastro": {"Linhas": [[{}]], "Bold": "x"}, "PeriodoColeta": "muitos",
        "Diagnostico": [], "DataDiagnostico": 43000,
        "Providencias": "Trocar", "DataProvidencias": 43000,
        "Historico": {"Data": "x", "Titulo": 3, "Descritivo": null}})");
    // The expected record is the default with only the actions pair set. Comparing JSON forms
    // therefore shows that every broken section fell back to its default without keeping partial
    // values.
    CadastroMaquina esperado;
    esperado.Providencias = QStringLiteral("Trocar");
    esperado.DataProvidencias = QStringLiteral("22/09/2017");
    EXPECT_EQ(comoJson(c), comoJson(esperado));

    // and the other way round: only the actions broken
    const CadastroMaquina d = le(R"({
        "Cadastro": {"Linhas": [["a", "b"]], "Bold": [[true]]}, "PeriodoColeta": 7,
        "Diagnostico": "d", "Providencias": {}, "DataProvidencias": 43000,
        "Historico": {"Data": [43000], "Titulo": ["t"]}})");
    // An object as Providencias fails only that pair, and its date is dropped with it, while every
    // other section reads normally.
    EXPECT_EQ(grade(d.Cadastro), (Grade{{"a", "b"}, {"", ""}}));
    EXPECT_EQ(negritos(d), (Celulas{{0, 0}}));
    EXPECT_EQ(d.PeriodoColeta, 7);
    EXPECT_EQ(d.Diagnostico, QStringLiteral("d"));
    EXPECT_TRUE(d.Providencias.isEmpty());
    EXPECT_TRUE(d.DataProvidencias.isEmpty());
    EXPECT_EQ(historico(d), (Grade{{"22/09/2017", "t", ""}}));
}
