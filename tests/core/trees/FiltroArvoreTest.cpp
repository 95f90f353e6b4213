/*
 * Tests that FiltroArvore, built over an ArvoreCaminhos and a FiltroPalavras, shows each matching
 * node with its ancestors and descendants, lists the ancestors to open parents first, and counts
 * the matches. Two helpers turn what the filter gives into slash-joined paths: visiveis walks the
 * tree keeping only the nodes the filter shows, and caminhos rebuilds a node's path by climbing
 * its parents. A filter of blanks only is expected to be inactive, showing the whole tree and
 * opening nothing.
 */
#include "trees/FiltroArvore.h"

#include "trees/ArvoreCaminhos.h"

#include <functional>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

// Paths of the nodes in view, depth first in insertion order.
QStringList visiveis(const ArvoreCaminhos& a, const FiltroArvore& f) {
    QStringList r;
    // A std::function lets the lambda call itself. A hidden node is skipped along with its whole
    // subtree, so the list depends on the filter keeping every ancestor of what it shows.
    std::function<void(const NoArvore*, const QString&)> desce = [&](const NoArvore* n,
                                                                     const QString& pre) {
        for (int i = 0; i < n->NumFilhos(); ++i) {
            const NoArvore* c = n->Filho(i);
            if (!f.Visivel(c)) continue;
            r << pre + c->Texto();
            desce(c, pre + c->Texto() + u'/');
        }
    };
    desce(&a.Raiz(), {});
    return r;
}

QStringList caminhos(const QList<const NoArvore*>& nos) {
    QStringList r;
    for (const NoArvore* n : nos) {
        QString p = n->Texto();
        // The climb stops below the root, so the root's text never becomes part of a path.
        for (const NoArvore* a = n->Pai(); a && !a->Raiz(); a = a->Pai())
            p = a->Texto() + u'/' + p;
        r << p;
    }
    return r;
}

TEST(FiltroArvore, KeepsAncestorsAndDescendantsOfMatchesAndOpensTheAncestors) {
    ArvoreCaminhos a;
    // The last segment of each entry is a state, not a node, so these four entries make 9 nodes:
    // AREA1, its two machines and their three points, AREA2, its machine and its point.
    for (const char* e : {"AREA1\\BOMBA DE INCÊNDIO\\P1\\1", "AREA1\\BOMBA DE INCÊNDIO\\P2\\2",
                          "AREA1\\MOTOR\\P1\\1", "AREA2\\BOMBA 03\\P1\\3"})
        ASSERT_FALSE(a.MontaArvore(QString::fromUtf8(e)));
    const struct {
        const char* nome;
        const char* digitado;
        QStringList vistos;
        QStringList abrir;
        qsizetype encontrados;
    } casos[] = {
        {"a machine: its points come along",
         "bomba incendio",
         {"AREA1", "AREA1/BOMBA DE INCÊNDIO", "AREA1/BOMBA DE INCÊNDIO/P1",
          "AREA1/BOMBA DE INCÊNDIO/P2"},
         {"AREA1"},
         1},
        {"words on different levels",
         "area1 bomba",
         {"AREA1", "AREA1/BOMBA DE INCÊNDIO", "AREA1/BOMBA DE INCÊNDIO/P1",
          "AREA1/BOMBA DE INCÊNDIO/P2"},
         {"AREA1"},
         1},
        {"leaves everywhere: every ancestor opened once, parents first",
         "p1",
         {"AREA1", "AREA1/BOMBA DE INCÊNDIO", "AREA1/BOMBA DE INCÊNDIO/P1", "AREA1/MOTOR",
          "AREA1/MOTOR/P1", "AREA2", "AREA2/BOMBA 03", "AREA2/BOMBA 03/P1"},
         {"AREA1", "AREA1/BOMBA DE INCÊNDIO", "AREA1/MOTOR", "AREA2", "AREA2/BOMBA 03"},
         3},
        {"top levels match: nothing to open",
         "area",
         {"AREA1", "AREA1/BOMBA DE INCÊNDIO", "AREA1/BOMBA DE INCÊNDIO/P1",
          "AREA1/BOMBA DE INCÊNDIO/P2", "AREA1/MOTOR", "AREA1/MOTOR/P1", "AREA2", "AREA2/BOMBA 03",
          "AREA2/BOMBA 03/P1"},
         {},
         2},
        {"no match", "xyz", {}, {}, 0},
    };
    for (const auto& c : casos) {
        const FiltroArvore f(a, FiltroPalavras(QString::fromUtf8(c.digitado)));
        EXPECT_TRUE(f.Ativo()) << c.nome;
        EXPECT_EQ(visiveis(a, f), c.vistos) << c.nome;
        EXPECT_EQ(caminhos(f.Abrir()), c.abrir) << c.nome;
        EXPECT_EQ(f.Encontrados(), c.encontrados) << c.nome;
    }
    // No words: the whole tree, nothing opened.
    const FiltroArvore nenhum(a, FiltroPalavras(u" "));
    EXPECT_FALSE(nenhum.Ativo());
    // 9 is every node the four entries built, so a filter without words hides nothing.
    EXPECT_EQ(visiveis(a, nenhum).size(), 9);
    EXPECT_TRUE(nenhum.Abrir().isEmpty());
}

} // namespace
} // namespace qb::core
