#include "trees/ArvoreModel.h"
#include "trees/ArvoreOrdenada.h"
#include "trees/FiltroPalavras.h"
#include "views/ArvoreView.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <QTreeView>
#include <gtest/gtest.h>

namespace qb::app {
namespace {

using core::ArvoreCaminhos;

QList<QIcon> bandeiras() {
    QList<QIcon> r;
    for (Qt::GlobalColor c : {Qt::white, Qt::green, Qt::yellow, Qt::red}) {
        QPixmap p(16, 16);
        p.fill(c);
        r << QIcon(p);
    }
    return r;
}

// Collects what QAbstractItemModelTester reports instead of letting it abort.
class FalhasDoTester {
public:
    FalhasDoTester() {
        s_falhas.clear();
        m_anterior = qInstallMessageHandler(&FalhasDoTester::registra);
    }
    ~FalhasDoTester() { qInstallMessageHandler(m_anterior); }
    static QStringList s_falhas;

private:
    static void registra(QtMsgType tipo, const QMessageLogContext& ctx, const QString& msg) {
        if (tipo >= QtWarningMsg && QByteArray(ctx.category) == "qt.modeltest") s_falhas << msg;
    }
    QtMessageHandler m_anterior;
};
QStringList FalhasDoTester::s_falhas;

std::shared_ptr<const ArvoreCaminhos> arvoreDe(const QStringList& entradas) {
    auto a = std::make_shared<ArvoreCaminhos>();
    for (const QString& e : entradas)
        a->MontaArvore(e);
    return a;
}

TEST(ArvoreModel, StaysConsistentThroughSwapsOfWholeTrees) {
    FalhasDoTester falhas;
    ArvoreModel modelo(bandeiras());
    ArvoreOrdenada ordenada;
    ordenada.setSourceModel(&modelo);
    QAbstractItemModelTester t1(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester t2(&ordenada, QAbstractItemModelTester::FailureReportingMode::Warning);

    EXPECT_EQ(modelo.rowCount(), 0); // starts empty
    const auto primeira = arvoreDe({"M1\\P1\\T1\\B1\\2", "M1\\P1\\T1\\B2\\3", "m1\\P2\\1",
                                    "Bomba\\P\\1", "BOMBA\\Q\\2", "\\R\\0", "A\\\\B\\1"});
    modelo.setArvore(primeira);
    EXPECT_EQ(modelo.rowCount(), 4);
    // The next rebuild's tree goes on from a copy of the one shown.
    auto segunda = primeira->Clona();
    segunda->ZeraEstadosDetalhe();
    segunda->IniciaMarcacao();
    for (const char* e : {"M1\\P1\\T1\\B2\\1", "bomba\\Q\\3", "Z\\1"})
        segunda->MontaArvore(QString::fromUtf8(e));
    segunda->RemoveNaoAlcancados();
    modelo.setArvore(std::move(segunda));
    EXPECT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(ordenada.index(0, 0).data().toString(), "BOMBA");
    EXPECT_EQ(ordenada.index(0, 0).data(ArvoreModel::PapelIcone).toInt(), 3);
    // The copy never touched the tree it came from.
    EXPECT_EQ(primeira->Raiz().NumFilhos(), 4);
    modelo.setArvore(nullptr);
    EXPECT_EQ(modelo.rowCount(), 0);
    modelo.setArvore(arvoreDe({"N\\1"}));
    EXPECT_EQ(ordenada.rowCount(), 1);

    EXPECT_TRUE(FalhasDoTester::s_falhas.isEmpty())
        << qPrintable(FalhasDoTester::s_falhas.join('\n'));
}

TEST(ArvoreModel, ShowsTextAndFlagAndIsReadOnly) {
    ArvoreModel modelo(bandeiras());
    const auto arvore = arvoreDe({"Pico Max\\3", "Fora\\7", "Negativo\\-4"});
    modelo.setArvore(arvore);

    const QModelIndex pico = modelo.index(0, 0);
    EXPECT_EQ(pico.data().toString(), "Pico Max");
    EXPECT_TRUE(pico.data(Qt::DecorationRole).canConvert<QIcon>());
    EXPECT_EQ(pico.data(ArvoreModel::PapelIcone).toInt(), 3);
    EXPECT_FALSE(modelo.flags(pico) & Qt::ItemIsEditable);
    EXPECT_EQ(modelo.no(pico), arvore->Raiz().Filho(0));
    EXPECT_EQ(modelo.indice(arvore->Raiz().Filho(0)), pico);
    // states without an image show none
    EXPECT_FALSE(modelo.index(1, 0).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(modelo.index(2, 0).data(Qt::DecorationRole).isValid());
    EXPECT_EQ(modelo.index(2, 0).data(ArvoreModel::PapelIcone).toInt(), -1);
}

QStringList irmaos(const QAbstractItemModel& m, const QModelIndex& pai = {}) {
    QStringList r;
    for (int i = 0; i < m.rowCount(pai); ++i)
        r << m.index(i, 0, pai).data().toString();
    return r;
}

TEST(ArvoreOrdenada, SortsSiblingsByTheLocalesCaseSensitiveCollation) {
    ArvoreModel modelo(bandeiras());
    ArvoreOrdenada ordenada(nullptr, QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordenada.setSourceModel(&modelo);
    // Siblings never differ only in folded letters, but "ñ" is not folded.
    modelo.setArvore(arvoreDe({"Z\\1", "b\\1", "á\\1", "X\\1", "c\\1", "PIÑA\\1", "piña\\1"}));
    EXPECT_EQ(irmaos(modelo), (QStringList{"Z", "b", "á", "X", "c", "PIÑA", "piña"}));
    EXPECT_EQ(irmaos(ordenada), (QStringList{"á", "b", "c", "piña", "PIÑA", "X", "Z"}));
}

QModelIndex procura(const QAbstractItemModel& m, const QStringList& caminho) {
    QModelIndex pai;
    for (const QString& t : caminho) {
        QModelIndex achado;
        for (int i = 0; i < m.rowCount(pai); ++i)
            if (m.index(i, 0, pai).data().toString() == t) achado = m.index(i, 0, pai);
        if (!achado.isValid()) return {};
        pai = achado;
    }
    return pai;
}

// A rebuild that keeps the trees swaps in a new one: what was expanded and the
// current node come back by their paths, found as the tree finds nodes (a
// respelt text is the same node).
TEST(ArvoreView, ExpandedAndCurrentNodesSurviveASwapByTheirPaths) {
    ArvoreView vista(bandeiras());
    vista.show();
    const auto antes = arvoreDe({"M1\\P1\\T1\\B1\\1", "M2\\P1\\T1\\B1\\1", "M3\\P1\\1"});
    vista.mostra(antes);
    const QAbstractItemModel& ordenada = *vista.model();
    vista.expand(procura(ordenada, {"M1"}));
    vista.expand(procura(ordenada, {"M1", "P1"}));
    vista.setCurrentIndex(procura(ordenada, {"M1", "P1", "T1"}));

    auto depois = antes->Clona();
    depois->ZeraEstadosDetalhe();
    depois->IniciaMarcacao();
    // new siblings, a respelling, then M2, M3 and M1's other nodes dropped
    for (const char* e : {"A0\\P\\1", "M1\\P1\\T1\\B1\\3", "m1\\P9\\2"})
        depois->MontaArvore(QString::fromUtf8(e));
    depois->RemoveNaoAlcancados();
    vista.mostra(std::move(depois));

    EXPECT_EQ(irmaos(ordenada), (QStringList{"A0", "m1"}));
    EXPECT_TRUE(vista.isExpanded(procura(ordenada, {"m1"})));
    EXPECT_TRUE(vista.isExpanded(procura(ordenada, {"m1", "P1"})));
    EXPECT_FALSE(vista.isExpanded(procura(ordenada, {"A0"})));
    EXPECT_EQ(vista.currentIndex(), procura(ordenada, {"m1", "P1", "T1"}));
    EXPECT_EQ(vista.textosDoFocado(), (QStringList{"T1", "P1", "m1"}));
    EXPECT_EQ(procura(ordenada, {"m1"}).data(ArvoreModel::PapelIcone).toInt(), 3);

    vista.mostra(nullptr); // a full refresh empties it
    EXPECT_EQ(ordenada.rowCount(), 0);
}

// Under a filter the tree shows the matches with their ancestors and what lies
// below them, opened down to the matches, through the swaps of a rebuild;
// clearing it opens again what the user had open and keeps the focused node.
TEST(ArvoreView, FilterKeepsAncestorsOpensToMatchesAndSurvivesSwaps) {
    FalhasDoTester falhas;
    ArvoreView vista(bandeiras());
    vista.show();
    QAbstractItemModelTester tester(vista.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    const QAbstractItemModel& m = *vista.model();
    vista.mostra(arvoreDe({"AREA1\\BOMBA DE INCÊNDIO\\P1\\2", "AREA1\\BOMBA DE INCÊNDIO\\P2\\1",
                           "AREA1\\MOTOR\\P1\\1", "AREA2\\COMPRESSOR\\P1\\3"}));
    vista.expand(procura(m, {"AREA2"}));

    vista.setFiltro(core::FiltroPalavras(u"bomba incendio"));
    EXPECT_EQ(irmaos(m), QStringList{"AREA1"});
    EXPECT_EQ(irmaos(m, procura(m, {"AREA1"})), QStringList{"BOMBA DE INCÊNDIO"});
    EXPECT_TRUE(vista.isExpanded(procura(m, {"AREA1"})));
    EXPECT_EQ(irmaos(m, procura(m, {"AREA1", "BOMBA DE INCÊNDIO"})), (QStringList{"P1", "P2"}));
    vista.setCurrentIndex(procura(m, {"AREA1", "BOMBA DE INCÊNDIO", "P2"}));

    // A new reading: the filter holds on the new tree, new matches included.
    vista.mostra(arvoreDe({"AREA1\\BOMBA DE INCÊNDIO\\P1\\2", "AREA1\\BOMBA DE INCÊNDIO\\P2\\1",
                           "AREA1\\MOTOR\\P1\\1", "AREA2\\COMPRESSOR\\P1\\3",
                           "AREA3\\Bomba de incendio 2\\P1\\1"}));
    EXPECT_EQ(irmaos(m), (QStringList{"AREA1", "AREA3"}));
    EXPECT_EQ(vista.textosDoFocado(), (QStringList{"P2", "BOMBA DE INCÊNDIO", "AREA1"}));

    vista.setFiltro(core::FiltroPalavras(u"p1"));
    EXPECT_EQ(irmaos(m, procura(m, {"AREA1", "BOMBA DE INCÊNDIO"})), QStringList{"P1"});
    EXPECT_TRUE(vista.isExpanded(procura(m, {"AREA2", "COMPRESSOR"})));

    vista.setCurrentIndex(procura(m, {"AREA2", "COMPRESSOR"}));
    vista.setFiltro(core::FiltroPalavras());
    EXPECT_EQ(irmaos(m), (QStringList{"AREA1", "AREA2", "AREA3"}));
    EXPECT_EQ(irmaos(m, procura(m, {"AREA1", "BOMBA DE INCÊNDIO"})), (QStringList{"P1", "P2"}));
    EXPECT_TRUE(vista.isExpanded(procura(m, {"AREA2"})));
    EXPECT_EQ(vista.textosDoFocado(), (QStringList{"COMPRESSOR", "AREA2"}));

    EXPECT_TRUE(FalhasDoTester::s_falhas.isEmpty())
        << qPrintable(FalhasDoTester::s_falhas.join('\n'));
}

} // namespace
} // namespace qb::app
