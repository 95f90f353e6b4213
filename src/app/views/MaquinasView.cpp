/*
 * Fills the machine-list tab's four grids (critical, alert, OK, no alarm defined) from a reading's
 * summary. The constructor gives each grid its headers and wraps it in a captioned panel. It
 * stacks the panels so the first three get a quarter of the height each and the last the rest, and
 * connects one filter box to all four grids. mostra turns each ListaMaquinas into rows with
 * linhasMaquinas and leaves alone any grid whose list and tips match what m_mostradas remembers.
 * It refits columns only when some grid changed, and a click in any grid emits the text in column
 * 0 of the clicked row.
 */
#include "views/MaquinasView.h"

#include "summary/PiorBanda.h"
#include "summary/Vistas.h"

#include "views/CaixaFiltro.h"
#include "views/PainelRotulado.h"
#include "views/PilhaPaineis.h"

#include <QVBoxLayout>

namespace qb::app {

namespace {

// A machine's row: its name, and in the six-column layout a spacer and the
// four state icons. With the reading's bands in alarm (the alarm grids) the
// row also holds its worst band: as the tip of every cell, and in the
// columns only the CSV shows.
QList<LinhaGrade> linhasMaquinas(const core::ListaMaquinas& l, const core::Vistas* v) {
    QList<LinhaGrade> r;
    r.reserve(l.Linhas.size());
    const QLocale locale;
    for (const core::LinhaMaquina& m : l.Linhas) {
        LinhaGrade g;
        g.append(CelulaGrade{m.Nome});
        // Only the six-column layout gets the spacer and icon cells; with any other column count
        // the row starts with the name alone.
        if (l.Colunas == 6) {
            // The empty cell sits under the header's second, empty column, so the icons line up
            // under the four state headers.
            g.append(CelulaGrade{});
            for (int ic : m.Icones)
                g.append(CelulaGrade{QString(), ic, Qt::AlignCenter});
        }
        // v is null for the OK and no-alarm grids, and a Vistas without a model or alarm bands
        // also yields no worst-band cells.
        if (v && v->modelo && v->bandasEmAlarme) {
            // The name is mapped to the model's machine index that DaMaquina takes; pior may be
            // empty, which is tested before building the tip.
            const auto pior = v->bandasEmAlarme->DaMaquina(v->modelo->IndiceMaquina(m.Nome));
            // These cells are appended whether or not pior holds a value; only the tip below
            // depends on it.
            for (const QString& t : core::TextosPiorBanda(pior, locale))
                g.append(CelulaGrade{t});
            if (pior) {
                const QString dica = core::DicaPiorBanda(*pior, locale);
                // Every cell of the row, the name included, carries the same tip, so the band
                // shows wherever the row is hovered.
                for (CelulaGrade& c : g)
                    c.dica = dica;
            }
        }
        r.append(std::move(g));
    }
    return r;
}

} // namespace

namespace {
// Builds a grid whose model already has the state icons and header row; the panel's layout later
// takes it over.
Grade* novaGrade(const QList<QIcon>& flags, const QStringList& cabecalhos) {
    auto* g = new Grade;
    g->modelo()->setIcones(flags);
    g->modelo()->setCabecalhos(cabecalhos);
    return g;
}
const QStringList kEstados = {QStringLiteral("Estado Atual"), QStringLiteral("Anterior"),
                              QStringLiteral("Anterior -1"), QStringLiteral("Anterior -2")};
} // namespace

MaquinasView::MaquinasView(const QList<QIcon>& flags, QWidget* parent) : QWidget(parent) {
    GridMaquAlarme2 =
        novaGrade(flags, QStringList{QStringLiteral("Máquinas em Alarme 2"), {}} + kEstados);
    GridMaquAlarme1 =
        novaGrade(flags, QStringList{QStringLiteral("Máquinas em Alarme 1"), {}} + kEstados);
    GridMaquOk = novaGrade(flags, QStringList{QStringLiteral("Máquinas OK"), {}} + kEstados);
    // The no-alarm grid gets only the name header, with no spacer or state columns.
    GridMaquSemAlarme = novaGrade(flags, {QStringLiteral("Máquinas Sem Alarme Definido")});
    // In the two alarm grids the worst-band columns follow the six headers; columns from 6 on (4
    // states + 2) are marked as CSV-only.
    for (Grade* g : {GridMaquAlarme2, GridMaquAlarme1}) {
        g->modelo()->setSoExportacaoDesde(int(kEstados.size()) + 2);
        // This has to run before the headers are extended: the false flags are counted from the
        // current six headers, then NumericaPiorBanda's flags follow for the new columns.
        g->modelo()->setNumerica(QList<bool>(g->modelo()->cabecalhos().size(), false) +
                                 core::NumericaPiorBanda());
        g->modelo()->setCabecalhos(g->modelo()->cabecalhos() + core::CabecalhoPiorBanda());
    }
    GridMaquAlarme1->modelo()->setCorCabecalho(0, QColor(255, 255, 0));
    GridMaquAlarme2->modelo()->setCorCabecalho(0, QColor(255, 0, 0));
    GridMaquAlarme2->setObjectName(QStringLiteral("GridMaquAlarme2"));
    GridMaquAlarme1->setObjectName(QStringLiteral("GridMaquAlarme1"));
    GridMaquOk->setObjectName(QStringLiteral("GridMaquOk"));
    GridMaquSemAlarme->setObjectName(QStringLiteral("GridMaquSemAlarme"));

    PanelMaqAlarm2 =
        new PainelRotulado(QStringLiteral("Crítico"), QColor(255, 0, 0), GridMaquAlarme2);
    PanelMaqAlarm1 =
        new PainelRotulado(QStringLiteral("Alerta"), QColor(255, 255, 0), GridMaquAlarme1);
    PanelMaqOk = new PainelRotulado(QStringLiteral("Ok"), QColor(50, 205, 50), GridMaquOk);
    PanelMaqSemAlarm =
        new PainelRotulado(QStringLiteral("Sem Alarme"), QColor(), GridMaquSemAlarme);
    PanelMaqAlarm2->setObjectName(QStringLiteral("PanelMaqAlarm2"));
    PanelMaqAlarm1->setObjectName(QStringLiteral("PanelMaqAlarm1"));
    PanelMaqOk->setObjectName(QStringLiteral("PanelMaqOk"));
    PanelMaqSemAlarm->setObjectName(QStringLiteral("PanelMaqSemAlarm"));

    // The rule splits the available height in quarters: h = 403 gives 100, 100 and 100, and the -1
    // lets the last panel take the remaining 103.
    m_pilha =
        new PilhaPaineis({PanelMaqAlarm2, PanelMaqAlarm1, PanelMaqOk, PanelMaqSemAlarm}, [](int h) {
            const int q = h / 4;
            return QList<int>{q, q, q, -1};
        });
    EditFiltroMaquinas = new CaixaFiltro(this);
    EditFiltroMaquinas->setObjectName(QStringLiteral("EditFiltroMaquinas"));
    // One filter is applied to all four grids, so they always narrow together.
    connect(EditFiltroMaquinas, &CaixaFiltro::filtroMudou, this,
            [this](const core::FiltroPalavras& f) {
                for (Grade* g : {GridMaquAlarme2, GridMaquAlarme1, GridMaquOk, GridMaquSemAlarme})
                    g->setFiltro(f);
            });
    connect(EditFiltroMaquinas, &CaixaFiltro::ativoMudou, this, &MaquinasView::filtroAtivoMudou);
    // Column 0 holds the machine's name, so that is what goes out for any clicked row.
    for (Grade* g : {GridMaquOk, GridMaquAlarme1, GridMaquAlarme2, GridMaquSemAlarme})
        connect(g, &Grade::celulaClicada, this,
                [this, g](int linha, int) { Q_EMIT maquinaEscolhida(g->texto(linha, 0)); });
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(EditFiltroMaquinas->emBarra());
    l->addWidget(m_pilha, 1);
}

// Heights are reapplied before the columns of each grid are fitted, with the same ajustaColunas
// arguments for all four.
void MaquinasView::TabMaqResize() {
    m_pilha->reaplica();
    for (Grade* g : {GridMaquOk, GridMaquAlarme1, GridMaquAlarme2, GridMaquSemAlarme})
        g->ajustaColunas(4, true);
}

void MaquinasView::mostra(const core::Vistas& v) {
    const core::Estatistica& e = v.estatistica;
    const std::array<std::pair<Grade*, const core::ListaMaquinas*>, 4> grades{
        {{GridMaquAlarme2, &e.GridMaquAlarme2},
         {GridMaquAlarme1, &e.GridMaquAlarme1},
         {GridMaquOk, &e.GridMaquOk},
         {GridMaquSemAlarme, &e.GridMaquSemAlarme}}};
    bool mudou = false;
    for (size_t k = 0; k < grades.size(); ++k) {
        const auto [grade, lista] = grades[k];
        std::optional<core::ListaMaquinas>& mostrada = m_mostradas[k];
        const bool alarme = k < 2; // the grids whose machines tell their worst band
        QList<LinhaGrade> linhas = linhasMaquinas(*lista, alarme ? &v : nullptr);
        // For the alarm grids an equal list is not enough, because the tips come from the alarm
        // bands. The first cell's tip of each new row is compared with the row the model holds,
        // and a different row count counts as a change. Grids without tips always count as equal
        // here.
        const auto mesmas = [&] {
            if (!alarme) return true;
            const QList<LinhaGrade>& antes = grade->modelo()->linhas();
            if (antes.size() != linhas.size()) return false;
            for (qsizetype r = 0; r < linhas.size(); ++r)
                if (antes[r].value(0).dica != linhas[r].value(0).dica) return false;
            return true;
        };
        // A grid is skipped only if it was shown before and its columns, rows and tips all match.
        // The first call therefore fills every grid, since m_mostradas starts empty.
        if (mostrada && mostrada->Colunas == lista->Colunas &&
            mostrada->Linhas == lista->Linhas && mesmas())
            continue;
        // linhas is moved into the model and not used after this.
        grade->modelo()->setLinhas(std::move(linhas));
        // The list is remembered only after its rows were set, so the next reading compares
        // against what is really shown.
        mostrada = *lista;
        mudou = true;
    }
    // Column fitting runs once for all grids after the loop, and not at all when no grid changed.
    if (mudou) TabMaqResize();
}

// One CSV table per grid, in the stack's order from critical to no alarm.
QList<TabelaCsv> MaquinasView::tabelasCsv() const {
    return {{GridMaquAlarme2, QStringLiteral("Maquinas em Alarme Critico")},
            {GridMaquAlarme1, QStringLiteral("Maquinas em Alerta")},
            {GridMaquOk, QStringLiteral("Maquinas OK")},
            {GridMaquSemAlarme, QStringLiteral("Maquinas Sem Alarme Definido")}};
}

} // namespace qb::app
