// Every date column of every grid of the window sorts by its day, whatever
// the order of its texts.
#include "app/navigation/PlantaNavegacao.h"

#include "app/Filho.h"

#include "views/PeriodoView.h"
#include "views/TendenciaView.h"

#include <QDateEdit>

namespace qb::app::teste {
namespace {

// Turns a day count into a date, counting from 30/12/1899 as day 0, so dia(44500) is 31/10/2021.
QDate dia(int n) {
    return QDate(1899, 12, 30).addDays(n);
}

class ColunasDataJanelaTest : public JanelaComPlanta {
protected:
    void SetUp() override {
        JanelaComPlanta::SetUp();
        // With the Brazilian locale, short dates read dd/MM/yyyy, so a column's text order and day
        // order differ. The test's own default-constructed QLocale also parses with this locale.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        w.reset();
        // Puts the default locale back to C so later tests in the same process don't parse or
        // format dates the Brazilian way.
        QLocale::setDefault(QLocale::c());
    }
};

TEST_F(ColunasDataJanelaTest, EveryDateColumnSortsByItsDay) {
    // Two machines before, two within and two after the period, each pair
    // dated so that its texts sort the other way round ("31/10/2021" after
    // "19/05/2022").
    const struct {
        const char* maquina;
        int dia;
    } maquinas[] = {{"ANTES1", 44500}, {"ANTES2", 44700}, {"DENTRO1", 44800},
                    {"DENTRO2", 44850}, {"APOS1", 44950},  {"APOS2", 44998}};
    for (const auto& m : maquinas)
        escreve(arquivo(QString::fromUtf8(m.maquina) + QStringLiteral("/m.json")),
                medida(m.dia, 0.5));
    // The period runs from day 44780 to day 44900 (07/08/2022 to 05/12/2022). This puts ANTES1 and
    // ANTES2 before it, DENTRO1 and DENTRO2 within it, and APOS1 and APOS2 after it.
    ASSERT_NO_FATAL_FAILURE(abre([](MainWindow& j) {
        filho<QDateEdit>(j.periodo(), "DateTimeMaqPerIni")->setDate(dia(44780));
        filho<QDateEdit>(j.periodo(), "DateTimeMaqPerFim")->setDate(dia(44900));
    }));
    // Crossings on 30/07/2026, 01/11/2027 and 27/07/2024.
    const auto item = [](double cruzamento) {
        return core::ItemPrevisao{QStringLiteral("ANTES1"), QStringLiteral("1H"),
                                  QStringLiteral("Velocidade"), QStringLiteral("RMS"),
                                  cruzamento - kAgora, cruzamento,
                                  core::PontoSerie{44500, 0.5, 1, 2, core::Normal}};
    };
    // The crossings 46233, 46692 and 45500 are given out of day order, so the forecast grid's date
    // column only passes if sorting really reorders it.
    w->tendencia()->mostraPrevisao({item(46233), item(46692), item(45500)});

    // Every grid, every column whose cells all read as dates.
    const QLocale locale;
    QStringList achadas;
    for (Grade* g : w->findChildren<Grade*>()) {
        const QAbstractItemModel* m = g->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            const auto datas = [&] {
                QList<QDate> r;
                for (int i = 0; i < m->rowCount(); ++i)
                    r << locale.toDate(m->index(i, c).data().toString(), QLocale::ShortFormat);
                return r;
            };
            const QList<QDate> antes = datas();
            // A column counts as a date column only if it has at least two rows and every cell
            // parses as a short date. One text cell anywhere keeps the column out of achadas.
            if (antes.size() < 2 || !std::all_of(antes.begin(), antes.end(),
                                                 [](const QDate& d) { return d.isValid(); }))
                continue;
            const QString onde =
                g->objectName() + u' ' + m->headerData(c, Qt::Horizontal).toString();
            achadas << onde;
            // Shows tab 0, then whichever ancestor of the grid is a page of PageControl, so the
            // grid is on the visible tab before its header is clicked.
            mostraAba(w->PageControl->widget(0));
            for (QWidget* p = g; p; p = p->parentWidget())
                if (w->PageControl->indexOf(p) >= 0) mostraAba(p);
            clicaCelula(g, 0, c); // ascending
            QList<QDate> subindo = datas();
            EXPECT_TRUE(std::is_sorted(subindo.begin(), subindo.end())) << onde.toStdString();
            clicaCelula(g, 0, c); // descending
            QList<QDate> descendo = datas();
            // QDate compares by day, so is_sorted checks day order and not text order. Descending
            // order is checked with reverse iterators.
            EXPECT_TRUE(std::is_sorted(descendo.rbegin(), descendo.rend())) << onde.toStdString();
            clicaCelula(g, 0, c); // back to the grid's own order
        }
    }
    // Sorting makes the comparison independent of the order findChildren returns. The list must
    // match exactly, so a date column that stops parsing, or an extra one, fails the test.
    achadas.sort();
    EXPECT_EQ(achadas, (QStringList{"GridAntesData Data", "GridAposData Data",
                                    "GridDentroData Data", "GridPrevisao Cruzamento"}));
}

} // namespace
} // namespace qb::app::teste
