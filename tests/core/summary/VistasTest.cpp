// The five trees built off the window's thread, from the previous reading's.
#include "summary/Vistas.h"
#include "core/summary/ConstrutorModelo.h"
#include "trees/ArvoreJson.h"

#include <gtest/gtest.h>

namespace qb::core {
namespace {

std::shared_ptr<Vistas> leitura(const QStringList& detalhe, const QStringList& defeitos) {
    auto m = std::make_shared<Modelo>(QLocale::c());
    for (const QString& e : detalhe)
        m->ListaDetalhe.Add(e);
    for (const QString& e : defeitos)
        m->ListaDefeitos.Add(e);
    auto v = std::make_shared<Vistas>(CalculaVistas(m, 0, 0, 45000, QLocale::c()));
    return v;
}

// Texts and icons, depth first: "text:icon" with children in brackets.
QString forma(const NoArvore& n) {
    QString s;
    for (int i = 0; i < n.NumFilhos(); ++i) {
        const NoArvore* f = n.Filho(i);
        s += QStringLiteral("%1:%2").arg(f->Texto()).arg(f->Icone());
        if (f->NumFilhos()) s += u'[' + forma(*f) + u']';
        if (i + 1 < n.NumFilhos()) s += u' ';
    }
    return s;
}

TEST(MontaArvores, KeepsOrEmptiesTheTreesAsTheRefreshAsks) {
    auto a = leitura({"M1\\P1\\T\\B\\3", "M2\\P1\\T\\B\\1"},
                     {"RMS\\Crítico\\M1\\P1\\3", "RMS\\Alerta\\M2\\P1\\2"});
    MontaArvores(*a, nullptr);
    EXPECT_EQ(forma(a->TreeListDetalhe->Raiz()), "M1:3[P1:3[T:3[B:3]]] M2:1[P1:1[T:1[B:1]]]");

    // The next reading: M1 became normal, M2 is gone.
    auto b = leitura({"M1\\P1\\T\\B\\1"}, {"RMS\\Alerta\\M1\\P1\\2"});
    MontaArvores(*b, a.get());
    // The detail tree keeps its nodes, icons recomputed: what no entry reached is white.
    EXPECT_EQ(forma(b->TreeListDetalhe->Raiz()), "M1:1[P1:1[T:1[B:1]]] M2:0[P1:0[T:0[B:0]]]");
    // The defect tree drops what no entry reached and settles the label's icon.
    EXPECT_EQ(forma(b->TreeListDefeitos->Raiz()), "RMS:2[Alerta:2[M1:2[P1:2]]]");
    // The trees shown before are untouched.
    EXPECT_EQ(forma(a->TreeListDetalhe->Raiz()), "M1:3[P1:3[T:3[B:3]]] M2:1[P1:1[T:1[B:1]]]");

    // A full refresh: everything from empty.
    auto c = leitura({"M1\\P1\\T\\B\\1"}, {});
    MontaArvores(*c, nullptr);
    EXPECT_EQ(forma(c->TreeListDetalhe->Raiz()), "M1:1[P1:1[T:1[B:1]]]");
    EXPECT_EQ(c->TreeListDefeitos->NumNos(), 0);
}

// A tree the previous views made from the very entries of this reading is
// shared, not made again; a tree whose entries changed is made again.
TEST(MontaArvores, TreesOfTheSameEntriesAreShared) {
    test::ConstrutorModelo c;
    c.Maquina("M1", Critico).Ponto("P1", Critico).Norma("T", Critico);
    c.Maquina("M2", SemAlarme).Ponto("P1", SemAlarme).Norma("T", SemAlarme);
    auto m = std::make_shared<Modelo>(c.Pronto());
    m->ListaDetalhe.Add(QStringLiteral("M1\\P1\\T\\B\\3"));
    m->ListaDetalhe.Add(QStringLiteral("M2\\P1\\T\\B\\0"));
    m->ListaDefeitos.Add(QStringLiteral("RMS\\Crítico\\M1\\P1\\3"));
    auto vistas = [](std::shared_ptr<const Modelo> modelo, const Vistas* anterior) {
        auto v = std::make_shared<Vistas>(CalculaVistas(std::move(modelo), 0, 0, 45000, QLocale::c()));
        MontaArvores(*v, anterior);
        return v;
    };
    const auto a = vistas(m, nullptr);
    ASSERT_EQ(a->TreePontoAla2->NumNos(), 2);

    // A rebuild where nothing changed shares the model's lists.
    const auto b = vistas(std::make_shared<Modelo>(*m), a.get());
    for (auto arvore : {&Vistas::TreeListDetalhe, &Vistas::TreeListDefeitos, &Vistas::TreePontoAla2,
                        &Vistas::TreePontoAla1, &Vistas::TreePontoSemAla})
        EXPECT_EQ((*b).*arvore, (*a).*arvore);

    // M1 becomes an alert; the detail list is made apart, its M2 entry alike.
    auto n = std::make_shared<Modelo>(*m);
    n->Maquinas[0].Estado = n->Maquinas[0].Ponto[0].Estado = Alerta;
    n->ListaDetalhe = ListaSegmentos(QLocale::c());
    n->ListaDetalhe.Add(QStringLiteral("M1\\P1\\T\\B\\2"));
    n->ListaDetalhe.Add(QStringLiteral("M2\\P1\\T\\B\\0"));
    n->ListaDefeitos = ListaTexto(QLocale::c());
    n->ListaDefeitos.Add(QStringLiteral("RMS\\Alerta\\M1\\P1\\2"));
    const auto d = vistas(n, b.get());
    EXPECT_EQ(forma(d->TreeListDetalhe->Raiz()), "M1:2[P1:2[T:2[B:2]]] M2:0[P1:0[T:0[B:0]]]");
    EXPECT_EQ(forma(d->TreeListDefeitos->Raiz()), "RMS:2[Alerta:2[M1:2[P1:2]]]");
    EXPECT_EQ(d->TreePontoAla2->NumNos(), 0);
    EXPECT_EQ(d->TreePontoAla1->NumNos(), 2);
    EXPECT_EQ(d->TreePontoSemAla, b->TreePontoSemAla); // M2 as it was
    // The trees shown before are untouched.
    EXPECT_EQ(forma(b->TreeListDetalhe->Raiz()), "M1:3[P1:3[T:3[B:3]]] M2:0[P1:0[T:0[B:0]]]");
    EXPECT_EQ(forma(b->TreeListDefeitos->Raiz()), "RMS:3[Crítico:3[M1:3[P1:3]]]");
}

TEST(ArvoreCaminhos, ACopyIsEqualAndGrowsApart) {
    ArvoreCaminhos a;
    for (const char* e : {"M1\\P1\\T1\\2", "m1\\P2\\1", "Bomba\\Q\\3", "Á\\B\\0"})
        a.MontaArvore(QString::fromUtf8(e));
    const auto c = a.Clona();
    EXPECT_EQ(ArvoreJson(*c), ArvoreJson(a));
    EXPECT_EQ(c->NumNos(), a.NumNos());
    // Its index works: existing nodes are found again, not duplicated.
    c->MontaArvore(QStringLiteral("M1\\P1\\T1\\3"));
    c->MontaArvore(QStringLiteral("a\\B\\1"));
    EXPECT_EQ(c->NumNos(), a.NumNos());
    EXPECT_NE(ArvoreJson(*c), ArvoreJson(a));
    EXPECT_NE(c->Procura(&c->Raiz(), QStringLiteral("BOMBA")), nullptr);
    EXPECT_EQ(c->Procura(&c->Raiz(), QStringLiteral("Nada")), nullptr);
}

} // namespace
} // namespace qb::core
