#pragma once

// A main window on a small plant with registry files, for the navigation
// tests: every grid and tree has something to click.
#include "mainwindow/MainWindow.h"
#include "registry/FrmCadMaquina.h"
#include "registry/SpreadsheetGrid.h"
#include "views/ArvoreView.h"
#include "views/Grade.h"
#include "views/GradeOrdenada.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qb::app::teste {

// One measurement file: a channel with one dated band; limits 0 mean none.
inline QByteArray medida(double data, double valor, double alarme1 = 1, double alarme2 = 2,
                         const QString& canal = QStringLiteral("1H")) {
    QString c = canal;
    c.replace(u'\\', QStringLiteral("\\\\"));
    return QStringLiteral(
               R"({"Canais":[{"Nome_do_Canal":"%1","Medidas":[{"Norma_da_Medida":"Velocidade",
      "Data":[{"Data":%2,"Bandas":[{"Nome_da_Banda":"RMS","Valor":%3,"Alarme_1":%4,"Alarme_2":%5}]}]}]}]})")
        .arg(c)
        .arg(data)
        .arg(valor)
        .arg(alarme1)
        .arg(alarme2)
        .toUtf8();
}

inline void escreve(const QString& path, const QByteArray& b) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(b);
}

inline QByteArray leArquivo(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A registry file whose first table line names what it belongs to.
inline QByteArray cadastroCom(QString marca, int periodo = 0) {
    marca.replace(u'\\', QStringLiteral("\\\\"));
    return QStringLiteral(R"({"Cadastro":{"Linhas":[["Maquina","%1"]]},"PeriodoColeta":%2})")
        .arg(marca)
        .arg(periodo)
        .toUtf8();
}

class JanelaComPlanta : public ::testing::Test {
protected:
    static constexpr double kAgora = 45000;

    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(base.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QApplication::setApplicationName(QStringLiteral("Quelbrim"));
        raiz = base.path() + QStringLiteral("/PLANTA");
        QDir().mkpath(raiz);
    }

    QString arquivo(const QString& rel) const { return raiz + u'/' + rel; }

    // The registry file path the window builds for the machine rel ('\' between
    // levels; empty: the root folder itself).
    QString cadastroDe(const QString& rel) const {
        if (rel.isEmpty()) return raiz + QStringLiteral("\\PLANTA.CDT1");
        return raiz + u'\\' + rel + u'\\' + rel.section(u'\\', -1) + QStringLiteral(".CDT1");
    }

    // Opens the window on the root and waits for the first rebuild.
    void abre(const std::function<void(MainWindow&)>& antes = {}) {
        w = std::make_unique<MainWindow>(raiz);
        w->setClock([] { return kAgora; });
        w->setErrorReporter([this](const QString& t) { erros.append(t); });
        if (antes) antes(*w);
        QSignalSpy spy(w.get(), &MainWindow::rebuildFinished);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(spy.wait(8000));
        ASSERT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    }

    void mostraAba(QWidget* aba) {
        w->PageControl->setCurrentWidget(aba);
        QApplication::processEvents();
    }

    // Grid row (1..n) whose cell in column holds texto; -1 when none does.
    static int linhaDe(const Grade* g, int coluna, const QString& texto) {
        for (int r = 1; r < g->linhasGrade(); ++r)
            if (g->texto(r, coluna) == texto) return r;
        return -1;
    }

    static void clicaCelula(Grade* g, int linha, int coluna) {
        if (linha == 0) {
            QHeaderView* h = g->horizontalHeader();
            const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2,
                           h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
            return;
        }
        // The grid row as shown, whatever sort or filter is on.
        const QModelIndex i = g->ordenada()->mapFromSource(g->modelo()->index(linha - 1, coluna));
        ASSERT_TRUE(i.isValid()) << "row not shown";
        g->scrollTo(i);
        const QRect r = g->visualRect(i);
        ASSERT_TRUE(r.isValid() && g->viewport()->rect().contains(r.center()));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The node reached by the texts from the top level down; invalid if absent.
    static QModelIndex no(const ArvoreView* t, const QStringList& caminho) {
        QModelIndex pai;
        for (const QString& texto : caminho) {
            QModelIndex achado;
            for (int r = 0; r < t->model()->rowCount(pai); ++r) {
                const QModelIndex i = t->model()->index(r, 0, pai);
                if (i.data().toString() == texto) achado = i;
            }
            if (!achado.isValid()) return {};
            pai = achado;
        }
        return pai;
    }

    static void clicaNo(ArvoreView* t, const QStringList& caminho) {
        const QModelIndex i = no(t, caminho);
        ASSERT_TRUE(i.isValid()) << caminho.join(u'/').toStdString();
        t->scrollTo(i);
        QApplication::processEvents();
        const QRect r = t->visualRect(i);
        ASSERT_TRUE(r.isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }

    // A click below the last node.
    static void clicaVazio(ArvoreView* t) {
        const QPoint p(t->viewport()->width() / 2, t->viewport()->height() - 4);
        ASSERT_FALSE(t->indexAt(p).isValid());
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    }

    // The registry window shows the file of rel (its caption and first line).
    void esperaMaquina(const QString& rel, const char* onde) const {
        const FrmCadMaquina* c = w->cadastro();
        EXPECT_EQ(w->NomeCadastro, cadastroDe(rel)) << onde;
        EXPECT_EQ(w->NomeMaquina, rel.isEmpty() ? QStringLiteral("PLANTA") : rel.section(u'\\', -1))
            << onde;
        EXPECT_EQ(c->windowTitle(), rel) << onde;
        EXPECT_EQ(c->GridCadastro()->cellText(0, 1), QStringLiteral("reg ") + rel) << onde;
    }

    void esperaLimpa(const char* onde) const {
        const FrmCadMaquina* c = w->cadastro();
        EXPECT_EQ(c->windowTitle(), QStringLiteral("Cadastro Máquina")) << onde;
        EXPECT_EQ(c->GridCadastro()->cellText(0, 0), QString()) << onde;
        EXPECT_EQ(c->GridCadastro()->cellText(0, 1), QString()) << onde;
    }

    QTemporaryDir config, base;
    QString raiz;
    QStringList erros;
    std::unique_ptr<MainWindow> w;
};

} // namespace qb::app::teste
