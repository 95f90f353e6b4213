// A list grid sorted by header clicks and narrowed by a filter, checked through
// the item models; clicks and moves still name the grid's own rows.
#include "views/GradeOrdenada.h"
#include "trees/FiltroPalavras.h"
#include "views/Grade.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

class GradeOrdenadaTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        g = std::make_unique<Grade>();
        tester = std::make_unique<QAbstractItemModelTester>(
            g->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        g->modelo()->setCabecalhos({"Data", "Dias", "Nome Máquina", "Estado"});
        // The dates' texts sort otherwise than their days.
        g->modelo()->setLinhas({
            linha("01/02/2024", 45323, "9", "BOMBA 02", 2),
            linha("15/01/2024", 45306, "10", "ábaco", 3),
            linha("20/12/2023", 45280, "100", "Caldeira", -1),
            linha("01/02/2024", 45323, "9", "ZETA", 2),
        });
        g->resize(500, 300);
        g->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g.get()));
    }
    void TearDown() override {
        tester.reset();
        g.reset();
        QLocale::setDefault(QLocale::c());
    }

    static LinhaGrade linha(const QString& data, double dia, const QString& dias,
                            const QString& nome, int icone) {
        bool ok = false;
        return {CelulaGrade{data, -1, Qt::AlignLeft, dia},
                CelulaGrade{dias, -1, Qt::AlignCenter, dias.toLongLong(&ok)}, CelulaGrade{nome},
                CelulaGrade{QString(), icone, Qt::AlignCenter}};
    }

    void clicaCabecalho(int coluna) {
        QHeaderView* h = g->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2,
                                 h->height() / 2));
    }

    // The machine names in the order shown.
    QStringList nomes() const {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i)
            r << g->model()->index(i, 2).data().toString();
        return r;
    }

    std::unique_ptr<Grade> g;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(GradeOrdenadaTest, HeaderClicksSortAscendingDescendingThenTheOwnOrder) {
    const QStringList propria{"BOMBA 02", "ábaco", "Caldeira", "ZETA"};
    const struct {
        int coluna;
        QStringList subindo, descendo;
    } casos[] = {
        // dates by their day; equal keys keep the own order both ways
        {0, {"Caldeira", "ábaco", "BOMBA 02", "ZETA"}, {"BOMBA 02", "ZETA", "ábaco", "Caldeira"}},
        // day counts as numbers: 9 < 10 < 100
        {1, {"BOMBA 02", "ZETA", "ábaco", "Caldeira"}, {"Caldeira", "ábaco", "BOMBA 02", "ZETA"}},
        // names in the locale's collation: á beside a, case not first
        {2, {"ábaco", "BOMBA 02", "Caldeira", "ZETA"}, {"ZETA", "Caldeira", "BOMBA 02", "ábaco"}},
        // state icons by state, none lowest
        {3, {"Caldeira", "BOMBA 02", "ZETA", "ábaco"}, {"ábaco", "BOMBA 02", "ZETA", "Caldeira"}},
    };
    QSignalSpy cliques(g.get(), &Grade::celulaClicada);
    for (const auto& c : casos) {
        clicaCabecalho(c.coluna);
        EXPECT_EQ(nomes(), c.subindo) << c.coluna;
        clicaCabecalho(c.coluna);
        EXPECT_EQ(nomes(), c.descendo) << c.coluna;
        clicaCabecalho(c.coluna);
        EXPECT_EQ(nomes(), propria) << c.coluna;
        EXPECT_EQ(g->horizontalHeader()->sortIndicatorSection(), -1);
    }
    // Each header click is still a click on the header row, never on a machine.
    ASSERT_EQ(cliques.size(), 12);
    for (const auto& a : cliques)
        EXPECT_EQ(a.at(0).toInt(), 0);
}

TEST_F(GradeOrdenadaTest, FilterAndSortHoldThroughNewRowsAndClicksNameTheOwnRow) {
    clicaCabecalho(2);
    clicaCabecalho(2); // names descending
    g->setFiltro(core::FiltroPalavras(u"2024 a"));
    EXPECT_EQ(nomes(), (QStringList{"ZETA", "BOMBA 02", "ábaco"}));

    // A click on the first row shown names the grid's own row of ZETA.
    QSignalSpy cliques(g.get(), &Grade::celulaClicada);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 2)).center());
    ASSERT_EQ(cliques.size(), 1);
    EXPECT_EQ(cliques[0].at(0).toInt(), 4);
    EXPECT_EQ(g->texto(cliques[0].at(0).toInt(), 2), "ZETA");
    EXPECT_EQ(g->linhaDaVista(1), 1);
    EXPECT_EQ(g->linhaDaVista(3), -1);

    // Hiding or moving the current row is not a move of the user's.
    QSignalSpy mudancas(g.get(), &Grade::celulaMudou);
    g->setFiltro(core::FiltroPalavras(u"bomba"));
    clicaCabecalho(0);
    g->setFiltro(core::FiltroPalavras());
    EXPECT_EQ(mudancas.size(), 0);

    // A new reading keeps both.
    g->setFiltro(core::FiltroPalavras(u"incêndio"));
    clicaCabecalho(0); // dates descending
    g->modelo()->setLinhas({linha("01/01/2020", 43831, "1", "BOMBA DE INCENDIO 1", 1),
                            linha("02/01/2020", 43832, "1", "MOTOR", 1),
                            linha("03/01/2020", 43833, "1", "Bomba de Incêndio 3", 1)});
    EXPECT_EQ(nomes(), (QStringList{"Bomba de Incêndio 3", "BOMBA DE INCENDIO 1"}));
}

} // namespace
} // namespace qb::app
