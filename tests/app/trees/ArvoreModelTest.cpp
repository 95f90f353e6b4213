#include "trees/ArvoreModel.h"
#include "trees/ArvoreOrdenada.h"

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

void monta(ArvoreCaminhos& a, const QStringList& entradas) {
    for (const QString& e : entradas)
        a.MontaArvore(e);
}

TEST(ArvoreModel, StaysConsistentThroughEveryKindOfChange) {
    FalhasDoTester falhas;
    ArvoreCaminhos arvore;
    ArvoreModel modelo(arvore, bandeiras());
    ArvoreOrdenada ordenada;
    ordenada.setSourceModel(&modelo);
    QAbstractItemModelTester t1(&modelo, QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester t2(&ordenada, QAbstractItemModelTester::FailureReportingMode::Warning);

    monta(arvore, {"M1\\P1\\T1\\B1\\2", "M1\\P1\\T1\\B2\\3", "m1\\P2\\1", "Bomba\\P\\1",
                   "BOMBA\\Q\\2", "\\R\\0", "A\\\\B\\1", "M1\\P1\\T1\\B1\\x"});
    EXPECT_EQ(modelo.rowCount(), 4);
    arvore.ZeraEstadosDetalhe();
    arvore.IniciaMarcacao();
    monta(arvore, {"M1\\P1\\T1\\B2\\1", "bomba\\Q\\3", "Z\\1"});
    arvore.RemoveNaoAlcancados();
    EXPECT_EQ(modelo.rowCount(), 3);
    EXPECT_EQ(ordenada.index(0, 0).data().toString(), "BOMBA");
    arvore.Clear();
    EXPECT_EQ(modelo.rowCount(), 0);
    monta(arvore, {"N\\1"});
    EXPECT_EQ(ordenada.rowCount(), 1);

    EXPECT_TRUE(FalhasDoTester::s_falhas.isEmpty())
        << qPrintable(FalhasDoTester::s_falhas.join('\n'));
}

TEST(ArvoreModel, HearsOfAnIconThatComesDownWhenABranchIsPruned) {
    ArvoreCaminhos arvore;
    ArvoreModel modelo(arvore, bandeiras());
    monta(arvore, {"RMS\\Crítico\\M1\\P1\\3", "RMS\\Alerta\\M2\\P1\\2"});
    arvore.IniciaMarcacao();
    monta(arvore, {"RMS\\Alerta\\M2\\P1\\2"});
    QSignalSpy mudou(&modelo, &QAbstractItemModel::dataChanged);
    arvore.RemoveNaoAlcancados();

    const QModelIndex rms = modelo.index(0, 0);
    EXPECT_EQ(rms.data(ArvoreModel::PapelIcone).toInt(), 2);
    bool ouviu = false;
    for (const QList<QVariant>& sinal : mudou) {
        const auto de = sinal[0].value<QModelIndex>(), ate = sinal[1].value<QModelIndex>();
        ouviu |= de.parent() == rms.parent() && de.row() <= rms.row() && rms.row() <= ate.row();
    }
    EXPECT_TRUE(ouviu);
}

TEST(ArvoreModel, ShowsTextAndFlagAndIsReadOnly) {
    ArvoreCaminhos arvore;
    ArvoreModel modelo(arvore, bandeiras());
    monta(arvore, {"Pico Max\\3", "Fora\\7", "Negativo\\-4"});

    const QModelIndex pico = modelo.index(0, 0);
    EXPECT_EQ(pico.data().toString(), "Pico Max");
    EXPECT_TRUE(pico.data(Qt::DecorationRole).canConvert<QIcon>());
    EXPECT_EQ(pico.data(ArvoreModel::PapelIcone).toInt(), 3);
    EXPECT_FALSE(modelo.flags(pico) & Qt::ItemIsEditable);
    EXPECT_EQ(modelo.no(pico), arvore.Raiz().Filho(0));
    EXPECT_EQ(modelo.indice(arvore.Raiz().Filho(0)), pico);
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
    ArvoreCaminhos arvore;
    ArvoreModel modelo(arvore, bandeiras());
    ArvoreOrdenada ordenada(nullptr, QLocale(QLocale::Portuguese, QLocale::Brazil));
    ordenada.setSourceModel(&modelo);
    // Siblings never differ only in folded letters, but "ñ" is not folded.
    monta(arvore, {"Z\\1", "b\\1", "á\\1", "X\\1", "c\\1", "PIÑA\\1", "piña\\1"});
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

TEST(ArvoreModel, ExpandedNodesStayExpandedWhileEntriesArrive) {
    ArvoreCaminhos arvore;
    QTreeView vista;
    ArvoreModel modelo(arvore, bandeiras(), &vista);
    ArvoreOrdenada ordenada(&vista);
    ordenada.setSourceModel(&modelo);
    vista.setModel(&ordenada);
    vista.show();

    monta(arvore, {"M1\\P1\\T1\\B1\\1", "M2\\P1\\T1\\B1\\1", "M3\\P1\\1"});
    vista.expand(procura(ordenada, {"M1"}));
    vista.expand(procura(ordenada, {"M1", "P1"}));
    vista.setCurrentIndex(procura(ordenada, {"M1", "P1", "T1"}));

    // new siblings before and after, a new level inside, a respelling, raised icons
    monta(arvore, {"A0\\P\\1", "M1\\P0\\2", "M1\\P1\\T0\\B\\3", "m1\\P9\\2", "M1\\P1\\T2\\B\\2",
                   "M1\\P1\\T1\\B1\\3"});
    arvore.ZeraEstadosDetalhe();
    arvore.IniciaMarcacao();
    monta(arvore, {"m1\\P1\\T1\\B1\\1", "A0\\P\\1"}); // drops M2, M3 and M1's other nodes
    arvore.RemoveNaoAlcancados();

    EXPECT_EQ(irmaos(ordenada), (QStringList{"A0", "m1"}));
    EXPECT_TRUE(vista.isExpanded(procura(ordenada, {"m1"})));
    EXPECT_TRUE(vista.isExpanded(procura(ordenada, {"m1", "P1"})));
    EXPECT_FALSE(vista.isExpanded(procura(ordenada, {"A0"})));
    EXPECT_EQ(vista.currentIndex(), procura(ordenada, {"m1", "P1", "T1"}));
}

} // namespace
} // namespace qb::app
