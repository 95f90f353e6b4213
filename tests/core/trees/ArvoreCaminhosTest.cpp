#include "DespejoArvore.h"

#include "trees/RemoveAcentos.h"
#include "trees/SeparaPartes.h"
#include "trees/TextoParaInteiro.h"

#include <QThreadPool>

#include <gtest/gtest.h>
#include <random>

namespace qb::core {
namespace {

using arvore_teste::Coerente;
using arvore_teste::Despejo;
using arvore_teste::Monta;

struct CasoArvore {
    const char* nome;
    QStringList entradas;
    QString arvore;
};

TEST(MontaArvore, BuildsFindsAndRaises) {
    const QList<CasoArvore> casos = {
        {"chain", {"M1\\P1\\T1\\B1\\2"}, "[M1]2{[P1]2{[T1]2{[B1]2}}}"},
        {"second band raises the path",
         {"M1\\P1\\T1\\B1\\2", "M1\\P1\\T1\\B2\\3"},
         "[M1]3{[P1]3{[T1]3{[B1]2,[B2]3}}}"},
        {"a lower state changes nothing",
         {"M1\\P1\\T1\\B1\\2", "M1\\P1\\T1\\B2\\3", "M1\\P1\\T1\\B1\\1"},
         "[M1]3{[P1]3{[T1]3{[B1]2,[B2]3}}}"},
        {"appending below a node respells it",
         {"Bomba\\P\\1", "BOMBA\\Q\\2"},
         "[BOMBA]2{[P]1,[Q]2}"},
        {"finding every level respells nothing",
         {"Bomba\\P\\1", "BOMBA\\Q\\2", "Bomba\\P\\3"},
         "[BOMBA]3{[P]3,[Q]2}"},
        {"only the deepest match is respelled",
         {"m\\p\\x\\1", "M\\P\\y\\1"},
         "[m]1{[P]1{[x]1,[y]1}}"},
        {"accents fold",
         {"Motor Principál\\P\\1", "MOTOR PRINCIPAL\\Q\\2"},
         "[MOTOR PRINCIPAL]2{[P]1,[Q]2}"},
        {"ñ does not fold",
         {"PIÑA\\1", "PINA\\2", "pinã\\3", "piña\\0"},
         "[PIÑA]1,[PINA]3,[piña]0"},
        {"blanks survive", {"Pico Max\\Alerta\\M1\\P1\\2"}, "[Pico Max]2{[Alerta]2{[M1]2{[P1]2}}}"},
        {"ÿ becomes a blank", {"AÿB\\1", "A B\\2"}, "[A B]2"},
        {"a state alone", {"2"}, ""},
        {"doubled backslash gives an empty level", {"M\\\\B\\1"}, "[M]1{[]1{[B]1}}"},
        {"root-folder machine gives an empty top node", {"\\P\\1", "\\Q\\2"}, "[]2{[P]1,[Q]2}"},
        {"control characters split", {"M\x01P\\1", "M\\P\t\\2"}, "[M]2{[P]2}"},
        {"quoted part keeps its backslash", {"\"A\\B\"\\C\\1"}, "[A\\B]1{[C]1}"},
        {"the state converts like the platform", {"M\\$3", "N\\ 2", "O\\+1"}, "[M]3,[N]2,[O]1"},
        {"a new node keeps -1 below it", {"M\\-5", "M\\P\\-1"}, "[M]-1{[P]-1}"},
    };
    for (const auto& c : casos) {
        ArvoreCaminhos a;
        EXPECT_TRUE(Monta(a, c.entradas).isEmpty()) << c.nome;
        EXPECT_EQ(Despejo(a), c.arvore) << c.nome;
        EXPECT_TRUE(Coerente(a)) << c.nome;
    }
}

TEST(MontaArvore, NonIntegerStateLeavesTheTreeUnchanged) {
    const QList<std::pair<QString, QString>> casos = {
        {"", ""},
        {"\\", ""},
        {"M1\\P1\\", ""},
        {"M1\\P9\\x", "x"},
        {"M1\\P9\\2 ", "2 "},
        {"M1\\P9\\2.0", "2.0"},
        {"M1\\P9\\99999999999", "99999999999"},
        {"M1\\\x01", "M1"},
    };
    for (const auto& [entrada, parte] : casos) {
        ArvoreCaminhos a;
        Monta(a, {"M1\\P1\\1"});
        const auto erro = a.MontaArvore(entrada);
        ASSERT_TRUE(erro.has_value()) << qPrintable(entrada);
        EXPECT_EQ(erro->parte, parte);
        EXPECT_EQ(erro->Mensagem(), "'" + parte + "' is not a valid integer value");
        EXPECT_EQ(Despejo(a), "[M1]1{[P1]1}") << qPrintable(entrada);
    }
}

TEST(ZeraEstadosDetalhe, ResetsEveryIconAndKeepsNodes) {
    ArvoreCaminhos a;
    Monta(a, {"M1\\P1\\T1\\B1\\2", "M1\\P2\\3", "N\\1"});
    a.ZeraEstadosDetalhe();
    EXPECT_EQ(Despejo(a), "[M1]0{[P1]0{[T1]0{[B1]0}},[P2]0},[N]0");
    // The next reading raises again only what it reaches: a band gone normal shows normal.
    Monta(a, {"M1\\P1\\T1\\B1\\1"});
    EXPECT_EQ(Despejo(a), "[M1]1{[P1]1{[T1]1{[B1]1}},[P2]0},[N]0");
}

TEST(ArvoreCaminhos, ClearEmptiesAndTheTreeRefillsFromScratch) {
    ArvoreCaminhos a;
    Monta(a, {"Bomba\\P\\3"});
    a.Clear();
    EXPECT_TRUE(a.Vazia());
    EXPECT_EQ(a.NumNos(), 0);
    Monta(a, {"BOMBA\\P\\1"});
    EXPECT_EQ(Despejo(a), "[BOMBA]1{[P]1}");
}

// A copy's nodes are made together: pruned, grown, cleared (a large tree is
// freed on another thread) or destroyed, it goes as the tree it copies would.
TEST(ArvoreCaminhos, ACopyIsPrunedGrownAndClearedAsTheTreeItself) {
    QStringList todas, metade;
    for (int m = 0; m < 300; ++m)
        for (int b = 0; b < 100; ++b) {
            const QString e = QStringLiteral("M%1\\P\\B%2\\%3").arg(m).arg(b).arg((m + b) % 4);
            todas << e;
            if (m % 2 == 0) metade << e;
        }
    ArvoreCaminhos original;
    for (const QString& e : todas)
        original.MontaArvore(e);
    ASSERT_GT(original.NumNos(), 20000);
    auto copia = original.Clona();
    {
        auto outra = original.Clona(); // destroyed whole
    }
    {
        auto outra = original.Clona(); // cleared: its nodes freed on another thread
        outra->Clear();
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_TRUE(outra->Vazia());
    }
    // The same steps on the copy and on the tree itself.
    for (ArvoreCaminhos* a : {copia.get(), &original}) {
        a->IniciaMarcacao();
        for (const QString& e : metade)
            a->MontaArvore(e);
        a->MontaArvore(QStringLiteral("NOVA\\P\\B\\2"));
        a->RemoveNaoAlcancados();
    }
    EXPECT_EQ(Despejo(*copia), Despejo(original));
    EXPECT_EQ(copia->NumNos(), original.NumNos());
    copia->Clear();
    QThreadPool::globalInstance()->waitForDone();
    Monta(*copia, {"Bomba\\P\\3"});
    EXPECT_EQ(Despejo(*copia), "[Bomba]3{[P]3}");
}

TEST(ArvoreCaminhos, ThousandsOfLevelsNeitherOverflowNorLeak) {
    // A channel name full of backslashes comes from a file: outside input.
    QString entrada = QString("a\\").repeated(200000) + "1";
    ArvoreCaminhos a;
    EXPECT_FALSE(a.MontaArvore(entrada).has_value());
    EXPECT_EQ(a.NumNos(), 200000);
    EXPECT_FALSE(a.MontaArvore(entrada).has_value()); // found again, level by level
    EXPECT_EQ(a.NumNos(), 200000);
    a.IniciaMarcacao();
    a.RemoveNaoAlcancados();
    EXPECT_TRUE(a.Vazia());
    a.MontaArvore(entrada);
    // the destructor must not recurse either
}

// The plain rule: scan every sibling, folding each, the last match wins.
struct NoLinear {
    QString texto;
    int icone = -1;
    std::vector<std::unique_ptr<NoLinear>> filhos;
};

NoLinear* procuraLinear(NoLinear& pai, const QString& parte) {
    QString alvo = parte;
    RemoveAcentos(alvo);
    NoLinear* achado = nullptr;
    for (auto& f : pai.filhos) {
        QString t = f->texto;
        RemoveAcentos(t);
        if (t == alvo) achado = f.get();
    }
    return achado;
}

void montaLinear(NoLinear& raiz, const QString& entrada) {
    QStringList partes = SeparaPartes(entrada);
    if (partes.isEmpty()) return;
    const auto estado = TextoParaInteiro(partes.takeLast());
    if (!estado || partes.isEmpty()) return;
    auto eleva = [&](NoLinear* no) {
        if (no->icone < *estado) no->icone = *estado;
    };
    NoLinear* n = procuraLinear(raiz, partes[0]);
    int j = 0;
    if (!n) {
        raiz.filhos.push_back(std::make_unique<NoLinear>());
        n = raiz.filhos.back().get();
    } else {
        eleva(n);
        for (int k = 1; k < partes.size(); ++k) {
            NoLinear* f = procuraLinear(*n, partes[k]);
            if (!f) break;
            n = f;
            j = k;
            eleva(n);
        }
        if (j == partes.size() - 1) return;
    }
    for (;;) {
        n->texto = partes[j];
        eleva(n);
        if (++j >= partes.size()) return;
        n->filhos.push_back(std::make_unique<NoLinear>());
        n = n->filhos.back().get();
    }
}

QString despejoLinear(const NoLinear& pai) {
    QString r;
    for (size_t i = 0; i < pai.filhos.size(); ++i) {
        const NoLinear& f = *pai.filhos[i];
        if (i) r += u',';
        r += u'[' + f.texto + u']' + QString::number(f.icone);
        if (!f.filhos.empty()) r += u'{' + despejoLinear(f) + u'}';
    }
    return r;
}

TEST(MontaArvore, IndexedSearchMatchesTheSiblingScan) {
    const QStringList nomes = {
        "bomba",           "BOMBA",           "Bómba", "piña", "PIÑA", "PINA", "pinã",
        "Motor Principál", "MOTOR PRINCIPAL", "",      "x",    "X",    "ç",    "C"};
    std::mt19937 rng(20240303);
    auto sorteia = [&](int n) { return int(rng() % unsigned(n)); };
    ArvoreCaminhos a;
    NoLinear raiz;
    QStringList anterior;
    for (int i = 0; i < 4000; ++i) {
        // Like real lists, most entries repeat a prefix of the one before,
        // sometimes with another spelling of the same name.
        QStringList partes = anterior.mid(0, sorteia(int(anterior.size()) + 1));
        const int niveis = 1 + sorteia(4);
        while (partes.size() < niveis)
            partes << nomes[sorteia(int(nomes.size()))];
        if (!partes.isEmpty() && sorteia(4) == 0)
            partes[sorteia(int(partes.size()))] = nomes[sorteia(int(nomes.size()))];
        anterior = partes;
        partes << QString::number(sorteia(4));
        const QString entrada = partes.join(u'\\');
        a.MontaArvore(entrada);
        montaLinear(raiz, entrada);
        if (i % 1000 == 999) {
            a.ZeraEstadosDetalhe();
            std::vector<NoLinear*> pilha{&raiz};
            while (!pilha.empty()) {
                NoLinear* no = pilha.back();
                pilha.pop_back();
                if (no != &raiz) no->icone = 0;
                for (auto& f : no->filhos)
                    pilha.push_back(f.get());
            }
        }
    }
    EXPECT_EQ(Despejo(a), despejoLinear(raiz));
    EXPECT_TRUE(Coerente(a));
}

TEST(MontaArvore, RemovalsForgetThePreviousEntrysPath) {
    // The same entry right after its nodes were removed must build them anew.
    ArvoreCaminhos a;
    Monta(a, {"A\\P\\1"});
    a.IniciaMarcacao();
    a.RemoveNaoAlcancados();
    Monta(a, {"A\\P\\2"});
    EXPECT_EQ(Despejo(a), "[A]2{[P]2}");

    a.Clear();
    Monta(a, {"A\\P\\3", "A\\Q\\1"});
    EXPECT_EQ(Despejo(a), "[A]3{[P]3,[Q]1}");
    EXPECT_TRUE(Coerente(a));
}

// Nodes point at their tree's one copy of each text; a copy of the tree has
// its own, so it reads the same when the tree it copies is cleared, refilled
// with other names (their room reused) or gone.
TEST(ArvoreCaminhos, ACopyKeepsItsTextsWhenTheTreeItCopiesGoes) {
    auto original = std::make_unique<ArvoreCaminhos>();
    Monta(*original, {"ÁREA 1\\Bomba\\Mancal LA\\RMS\\2", "ÁREA 1\\Motor\\Pico\\1"});
    const std::unique_ptr<ArvoreCaminhos> copia = original->Clona();
    const QString esperado =
        QStringLiteral("[ÁREA 1]2{[Bomba]2{[Mancal LA]2{[RMS]2}},[Motor]1{[Pico]1}}");
    ASSERT_EQ(Despejo(*copia), esperado);
    original->Clear();
    QThreadPool::globalInstance()->waitForDone();
    Monta(*original, {"XXXXXX\\YYYY\\ZZZZZZZZZ\\WWW\\3", "XXXXXX\\VVVVV\\UUUU\\0"});
    EXPECT_EQ(Despejo(*copia), esperado);
    original.reset();
    EXPECT_EQ(Despejo(*copia), esperado);
    Monta(*copia, {"área 1\\MOTOR\\Pico\\3"});
    EXPECT_EQ(Despejo(*copia), "[ÁREA 1]3{[Bomba]2{[Mancal LA]2{[RMS]2}},[Motor]3{[Pico]3}}");
    EXPECT_TRUE(Coerente(*copia));
}

TEST(ArvoreCaminhos, NamesWhoseNodesWereAllPrunedAreForgotten) {
    // The names of pruned nodes leave the index, and new names take their
    // place in it without answering for them; a copy keeps its own.
    ArvoreCaminhos a;
    Monta(a, {"A\\X\\1", "B\\Y\\1"});
    const std::unique_ptr<ArvoreCaminhos> copia = a.Clona();
    a.IniciaMarcacao();
    Monta(a, {"B\\Y\\1"});
    a.RemoveNaoAlcancados();
    Monta(a, {"C\\Z\\2"});
    EXPECT_EQ(a.Procura(&a.Raiz(), QStringLiteral("a")), nullptr);
    const NoArvore* c = a.Procura(&a.Raiz(), QStringLiteral("c"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a.Procura(c, QStringLiteral("x")), nullptr);
    EXPECT_NE(a.Procura(c, QStringLiteral("z")), nullptr);
    Monta(a, {"A\\X\\3", "C\\X\\1"});
    EXPECT_EQ(Despejo(a), "[B]1{[Y]1},[C]2{[Z]2,[X]1},[A]3{[X]3}");
    EXPECT_TRUE(Coerente(a));

    ASSERT_NE(copia->Procura(&copia->Raiz(), QStringLiteral("a")), nullptr);
    Monta(*copia, {"A\\X\\2", "D\\W\\1"});
    EXPECT_EQ(Despejo(*copia), "[A]2{[X]2},[B]1{[Y]1},[D]1{[W]1}");
    EXPECT_TRUE(Coerente(*copia));
}

TEST(TrocaEntradas, EqualsResettingAndFeedingTheWholeList) {
    // A list made of per-file blocks; each generation rewrites one block (other
    // states, new and respelled paths, entries gone) and the changed entries
    // applied to a copy of the tree must give what a reset and the whole list
    // give, generation after generation of copies.
    const QStringList maquinas = {"A\\M1", "A\\M2", "A\\m2", "B\\Bómba", "B\\BOMBA", "C"};
    const QStringList pontos = {"P1", "p1", "P2", "Pº", "x"};
    std::mt19937 rng(20261213);
    auto sorteia = [&](int n) { return int(rng() % unsigned(n)); };
    auto bloco = [&] {
        QStringList b;
        const QString m = maquinas[sorteia(int(maquinas.size()))];
        for (int i = sorteia(12); i >= 0; --i)
            b << m + QStringLiteral("\\") + pontos[sorteia(int(pontos.size()))] +
                     QStringLiteral("\\T\\B") + QString::number(sorteia(3)) + u'\\' +
                     QString::number(sorteia(4));
        if (sorteia(6) == 0) b << m + QStringLiteral("\\2"); // an entry ending above the bands
        if (sorteia(8) == 0) b << QStringLiteral("x\\nao");  // no state: never changes the tree
        return b;
    };
    QList<QStringList> blocos;
    for (int i = 0; i < 30; ++i)
        blocos << bloco();
    auto junta = [](const QList<QStringList>& bs) {
        QStringList r;
        for (const auto& b : bs)
            r += b;
        return r;
    };

    auto arvore = std::make_unique<ArvoreCaminhos>();
    QStringList lista = junta(blocos);
    Monta(*arvore, lista);
    int trocadas = 0;
    for (int g = 0; g < 300; ++g) {
        const int k = sorteia(int(blocos.size()));
        if (sorteia(5) == 0)
            blocos.removeAt(k);
        else if (sorteia(5) == 0)
            blocos.insert(k, bloco());
        else
            blocos[k] = bloco();
        const QStringList nova = junta(blocos);

        auto esperada = arvore->Clona();
        esperada->ZeraEstadosDetalhe();
        Monta(*esperada, nova);
        auto obtida = arvore->Clona();
        if (obtida->TrocaEntradas(lista, nova)) {
            ++trocadas;
        } else {
            obtida->ZeraEstadosDetalhe();
            Monta(*obtida, nova);
        }
        ASSERT_EQ(Despejo(*obtida), Despejo(*esperada)) << "generation " << g;
        ASSERT_TRUE(Coerente(*obtida));
        arvore = std::move(obtida);
        lista = nova;
    }
    EXPECT_GT(trocadas, 250); // the changed entries were applied, not the whole list
}

TEST(TrocaEntradas, RefusesWhatCountsCannotFollow) {
    ArvoreCaminhos a;
    Monta(a, {"M\\P\\7"}); // a state outside 0..3
    EXPECT_FALSE(a.TrocaEntradas({"M\\P\\7"}, {"M\\P\\1"}));
    EXPECT_EQ(Despejo(a), "[M]7{[P]7}");

    ArvoreCaminhos b;
    Monta(b, {"M\\P\\1"});
    b.IniciaMarcacao(); // pruning may drop counted nodes
    EXPECT_FALSE(b.TrocaEntradas({"M\\P\\1"}, {"M\\P\\2"}));

    ArvoreCaminhos c;
    Monta(c, {"M\\P\\1"});
    // antes names an entry the tree was never fed
    EXPECT_FALSE(c.TrocaEntradas({"M\\Q\\1"}, {"M\\P\\2"}));
    EXPECT_EQ(Despejo(c), "[M]1{[P]1}");
    // and a new state outside 0..3 is refused before anything changes
    EXPECT_FALSE(c.TrocaEntradas({"M\\P\\1"}, {"M\\P\\9"}));
    EXPECT_EQ(Despejo(c), "[M]1{[P]1}");
    EXPECT_TRUE(c.TrocaEntradas({"M\\P\\1"}, {"M\\P\\0"}));
    EXPECT_EQ(Despejo(c), "[M]0{[P]0}");
}

// Many alike entries end at one node: the tree either follows the change
// exactly or refuses, whatever its counts can hold, and never goes wrong.
TEST(TrocaEntradas, ManyAlikeEntriesFollowOrAreRefused) {
    for (const int n : {2, 255, 256, 257, 300, 70000}) {
        SCOPED_TRACE(n);
        QStringList antes(n, QStringLiteral("M\\P\\2"));
        ArvoreCaminhos a;
        Monta(a, antes);
        // One entry at a time comes down, then all but the last: while one
        // 2 is left the icon stays 2; with none it falls to 1.
        QStringList um = antes;
        um[0] = QStringLiteral("M\\P\\1");
        QStringList todos(n, QStringLiteral("M\\P\\1"));
        QStringList quase = todos;
        quase.back() = QStringLiteral("M\\P\\2");
        QStringList atual = antes;
        for (const QStringList* depois : {&um, &quase, &todos, &antes}) {
            if (!a.TrocaEntradas(atual, *depois)) {
                a.ZeraEstadosDetalhe();
                Monta(a, *depois);
            }
            ArvoreCaminhos esperada;
            Monta(esperada, *depois);
            ASSERT_EQ(Despejo(a), Despejo(esperada));
            atual = *depois;
        }
    }
}

} // namespace
} // namespace qb::core
