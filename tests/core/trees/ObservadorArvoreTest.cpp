// What a view is told, and the removal of nodes no entry reaches any more.
#include "DespejoArvore.h"

#include "trees/ArvoreJson.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

using arvore_teste::Coerente;
using arvore_teste::Despejo;
using arvore_teste::Monta;

// Logs the events and checks that each "about to" call sees the old shape and
// each closing call the new one.
class Registro : public ObservadorArvore {
public:
    // The event log, one string per notification that changes something; appended and removed add
    // no line and only feed coerente.
    QStringList eventos;
    // Checks are combined with &=, so a single failed check anywhere leaves this false for the
    // rest of the test.
    bool coerente = true;

    // The row must equal the parent's current child count, so appends always go at the end. The
    // parent and that count are kept so appended can check that exactly one child was added.
    void aboutToAppend(const NoArvore* pai, int linha) override {
        coerente &= linha == pai->NumFilhos();
        m_pai = pai;
        m_antes = pai->NumFilhos();
        eventos << QString("+%1@%2").arg(nome(pai)).arg(linha);
    }
    void appended() override { coerente &= m_pai->NumFilhos() == m_antes + 1; }
    void iconChanged(const NoArvore* no) override {
        eventos << QString("icone %1=%2").arg(nome(no)).arg(no->Icone());
    }
    void textChanged(const NoArvore* no) override { eventos << "texto " + nome(no); }
    void aboutToClear() override { eventos << "limpa"; }
    void cleared() override { eventos << "limpo"; }
    // The range must lie within the current children. m_antes is the count expected afterwards;
    // for example, 5 children with rows 1..2 removed leaves 3.
    void aboutToRemove(const NoArvore* pai, int primeira, int ultima) override {
        coerente &= 0 <= primeira && primeira <= ultima && ultima < pai->NumFilhos();
        m_pai = pai;
        m_antes = pai->NumFilhos() - (ultima - primeira + 1);
        eventos << QString("-%1@%2..%3").arg(nome(pai)).arg(primeira).arg(ultima);
    }
    void removed() override { coerente &= m_pai->NumFilhos() == m_antes; }

private:
    // The root has no useful text, so it is logged as "/".
    static QString nome(const NoArvore* no) { return no->Raiz() ? "/" : no->Texto(); }
    const NoArvore* m_pai = nullptr;
    int m_antes = 0;
};

class ObservadorArvoreTest : public ::testing::Test {
protected:
    // The tree keeps the observer pointer, and TearDown unregisters it before the fixture members
    // go; registro is declared last, so it is destroyed before arvore.
    void SetUp() override { arvore.AdicionaObservador(&registro); }
    void TearDown() override { arvore.RemoveObservador(&registro); }
    QStringList eventosDe(const QStringList& entradas) {
        registro.eventos.clear();
        Monta(arvore, entradas);
        return registro.eventos;
    }
    ArvoreCaminhos arvore;
    Registro registro;
};

TEST_F(ObservadorArvoreTest, OneAppendPerEntryAndOnlyRealChanges) {
    // A new branch of three nodes is announced as one append of its topmost node, at row 0 of the
    // root.
    EXPECT_EQ(eventosDe({"Bomba\\P\\T\\1"}), QStringList{"+/@0"});
    // The entry matches Bomba ignoring case. The icon rises to 2, the text takes the new spelling,
    // and Q is appended at row 1.
    EXPECT_EQ(eventosDe({"BOMBA\\Q\\2"}),
              (QStringList{"icone Bomba=2", "texto BOMBA", "+BOMBA@1"}));
    // Repeating a known path at a lower state and the entry "x" change nothing, so no event is
    // sent.
    EXPECT_EQ(eventosDe({"Bomba\\P\\T\\1", "x"}), QStringList{}); // nothing changed
    // State 3 raises every node on the path, each node reporting its own icon change.
    EXPECT_EQ(eventosDe({"bomba\\P\\T\\3"}),
              (QStringList{"icone BOMBA=3", "icone P=3", "icone T=3"}));

    registro.eventos.clear();
    // Only nodes whose icon was not already 0 report, in depth-first insertion order, so the
    // second call sends nothing.
    arvore.ZeraEstadosDetalhe();
    arvore.ZeraEstadosDetalhe(); // already zero: silent
    EXPECT_EQ(registro.eventos,
              (QStringList{"icone BOMBA=0", "icone P=0", "icone T=0", "icone Q=0"}));

    registro.eventos.clear();
    // Clearing an empty tree sends nothing, so two calls give one pair.
    arvore.Clear();
    arvore.Clear();
    EXPECT_EQ(registro.eventos, (QStringList{"limpa", "limpo"}));
    EXPECT_TRUE(registro.coerente);
}

TEST_F(ObservadorArvoreTest, RemovesWhatNoEntryOfTheRebuildReached) {
    Monta(arvore, {"A\\P\\1", "A\\Q\\2", "B\\R\\3", "C\\S\\1", "D\\T\\0", "E\\U\\1"});
    registro.eventos.clear();

    arvore.ZeraEstadosDetalhe();
    // The icons are zeroed before marking, so after the rebuild they reflect only what it reached.
    arvore.IniciaMarcacao();
    Monta(arvore, {"A\\P\\1", "D\\T\\2"});
    registro.eventos.clear();
    // The root holds A, B, C, D and E at rows 0..4, and only A and D are reached. The ranges B..C
    // (1..2) and E (4) are removed last first, so earlier rows stay valid; then Q at row 1 of A.
    arvore.RemoveNaoAlcancados();

    EXPECT_EQ(Despejo(arvore), "[A]1{[P]1},[D]2{[T]2}");
    // contiguous unreached siblings go in one range, the later ranges first
    EXPECT_EQ(registro.eventos, (QStringList{"-/@4..4", "-/@1..2", "-A@1..1"}));
    EXPECT_TRUE(registro.coerente);
    EXPECT_TRUE(Coerente(arvore));

    // removed names are gone from the index: they come back as new nodes
    registro.eventos.clear();
    // B and Q were removed, so b comes back as a new node at root row 2 after A and D, and q at
    // row 1 of A. A's icon rises to 3; new nodes send no icon event.
    Monta(arvore, {"b\\R\\1", "A\\q\\3"});
    EXPECT_EQ(Despejo(arvore), "[A]3{[P]1,[q]3},[D]2{[T]2},[b]1{[R]1}");
    EXPECT_EQ(registro.eventos, (QStringList{"+/@2", "icone A=3", "+A@1"}));
}

TEST_F(ObservadorArvoreTest, MarkingCoversFoundAndCreatedNodesOnly) {
    Monta(arvore, {"A\\P\\1"});
    // Without IniciaMarcacao nothing is removed.
    arvore.RemoveNaoAlcancados(); // no rebuild opened: everything counts as reached
    EXPECT_EQ(Despejo(arvore), "[A]1{[P]1}");

    arvore.IniciaMarcacao();
    // "A\\1" reaches A only, so P goes. "B\\x" creates and marks nothing, and neither does "2".
    Monta(arvore, {"A\\1", "B\\x", "2"}); // a bad entry and a lone state mark nothing
    arvore.RemoveNaoAlcancados();
    EXPECT_EQ(Despejo(arvore), "[A]1");

    // A marking that no entry follows leaves nothing reached, so the whole tree goes.
    arvore.IniciaMarcacao();
    arvore.RemoveNaoAlcancados();
    EXPECT_TRUE(arvore.Vazia());
    EXPECT_EQ(arvore.NumNos(), 0);
    EXPECT_TRUE(registro.coerente);
}

TEST_F(ObservadorArvoreTest, IconsOfWhatStaysAreTheWorstTheRebuildReached) {
    // A defect gone from critical to alert only: the label keeps no red flag.
    Monta(arvore, {"RMS\\Crítico\\M1\\P1\\3", "RMS\\Alerta\\M2\\P1\\2"});
    arvore.IniciaMarcacao();
    Monta(arvore, {"RMS\\Alerta\\M2\\P1\\2"});
    registro.eventos.clear();
    // The unreached Crítico branch goes and RMS drops to 2, the worst state reached; the icon
    // event comes before the removal.
    arvore.RemoveNaoAlcancados();
    EXPECT_EQ(Despejo(arvore), "[RMS]2{[Alerta]2{[M2]2{[P1]2}}}");
    EXPECT_EQ(registro.eventos, (QStringList{"icone RMS=2", "-RMS@0..0"}));
    EXPECT_TRUE(registro.coerente);
}

TEST(RemoveNaoAlcancados, IconsSettleToTheWorstStateOfTheRebuild) {
    struct Caso {
        const char* nome;
        QStringList antes, rebuild;
        QString arvore;
    };
    // In the last case the rebuild list is empty, so no marking is opened and nothing is removed;
    // the icon still settles to 1, the state entered after the reset.
    const QList<Caso> casos = {
        {"the same path at a lower state", {"A\\P\\3"}, {"A\\P\\1"}, "[A]1{[P]1}"},
        {"a new branch counts, the old one goes",
         {"A\\P\\2"},
         {"A\\Q\\1", "A\\R\\3"},
         "[A]3{[Q]1,[R]3}"},
        {"the worst of several entries", {"A\\P\\1"}, {"A\\P\\2", "A\\P\\0"}, "[A]2{[P]2}"},
        {"after the icons were reset", {"A\\P\\3", "ZERA", "A\\P\\1"}, {}, "[A]1{[P]1}"},
    };
    for (const Caso& c : casos) {
        ArvoreCaminhos a;
        for (const QString& e : c.antes)
            e == "ZERA" ? a.ZeraEstadosDetalhe() : void(a.MontaArvore(e));
        if (!c.rebuild.isEmpty()) {
            a.IniciaMarcacao();
            Monta(a, c.rebuild);
        }
        a.RemoveNaoAlcancados();
        EXPECT_EQ(Despejo(a), c.arvore) << c.nome;
    }
}

TEST(ArvoreJson, WritesNodesInInsertionOrder) {
    ArvoreCaminhos a;
    EXPECT_EQ(ArvoreJson(a), "[]");
    // The leading backslash of the third entry makes a top-level node with empty text, and the
    // quote in P"1 is escaped in the JSON; M1 takes 3, the worst of its children.
    Monta(a, {"M1\\P\"1\\2", "M1\\P\\T\\3", "\\x\\0"});
    EXPECT_EQ(ArvoreJson(a), "[{\"Texto\":\"M1\",\"Icone\":3,\"Filhos\":["
                             "{\"Texto\":\"P\\\"1\",\"Icone\":2,\"Filhos\":[]},"
                             "{\"Texto\":\"P\",\"Icone\":3,\"Filhos\":["
                             "{\"Texto\":\"T\",\"Icone\":3,\"Filhos\":[]}]}]},"
                             "{\"Texto\":\"\",\"Icone\":0,\"Filhos\":["
                             "{\"Texto\":\"x\",\"Icone\":0,\"Filhos\":[]}]}]");
}

} // namespace
} // namespace qb::core
