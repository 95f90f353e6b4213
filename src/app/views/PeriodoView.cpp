/*
 * Builds the period tab. A top bar holds the start and end date pickers and a filter box. Below it
 * are three grids of machines measured after, within and before the period, stacked so that the
 * outer two take a third each of the space under the bar. mostra turns each GradePeriodo into rows
 * with sort keys and skips any grid whose data match m_mostradas. Clicks and selection moves in a
 * grid emit the machine name from that grid's name column, and changes to either picker emit
 * periodoMudou.
 */
#include "views/PeriodoView.h"

#include "summary/GradesPeriodo.h"

#include "views/CaixaFiltro.h"
#include "views/PainelRotulado.h"
#include "views/PilhaPaineis.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qb::app {

namespace {

QList<LinhaGrade> linhasPeriodo(const core::GradePeriodo& g) {
    QList<LinhaGrade> r;
    r.reserve(g.Linhas.size());
    for (qsizetype i = 0; i < g.Linhas.size(); ++i) {
        LinhaGrade x;
        for (const QString& s : g.Linhas[i]) {
            // Dates sort by their day, day counts as numbers, names as texts.
            QVariant chave;
            bool numero = false;
            // x.size() is the column of the cell being built. The first cell of row i sorts by
            // DiaMedida[i] when that exists. Otherwise the cell falls through to the number test,
            // which is skipped for the name column.
            if (x.isEmpty() && i < g.DiaMedida.size()) {
                chave = g.DiaMedida[i];
            } else if (x.size() != g.ColunaNome) {
                // The whole text has to parse as an integer: "12" gets the key 12, while "12 dias"
                // keeps no key.
                const qlonglong n = s.toLongLong(&numero);
                if (numero) chave = n;
            }
            // The cell has icon -1, is left-aligned, and its key is an empty QVariant when none
            // was found.
            x.append(CelulaGrade{s, -1, Qt::AlignLeft | Qt::AlignVCenter, chave});
        }
        r.append(std::move(x));
    }
    return r;
}

} // namespace

namespace {
// Each picker opens a calendar and starts at today's date.
QDateEdit* novoPicker(QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    d->setMinimumWidth(130);
    return d;
}
// Wraps one widget in a titled group box; it has no parent until the bar's layout takes it.
QGroupBox* grupo(const QString& titulo, QWidget* w) {
    auto* g = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(8, 4, 8, 6);
    l->addWidget(w);
    return g;
}
} // namespace

PeriodoView::PeriodoView(QWidget* parent) : QWidget(parent) {
    PanelMaqPeriodoTop = new QWidget(this);
    PanelMaqPeriodoTop->setObjectName(QStringLiteral("PanelMaqPeriodoTop"));
    DateTimeMaqPerIni = novoPicker(PanelMaqPeriodoTop);
    DateTimeMaqPerFim = novoPicker(PanelMaqPeriodoTop);
    DateTimeMaqPerIni->setObjectName(QStringLiteral("DateTimeMaqPerIni"));
    DateTimeMaqPerFim->setObjectName(QStringLiteral("DateTimeMaqPerFim"));
    auto* top = new QHBoxLayout(PanelMaqPeriodoTop);
    top->setContentsMargins(6, 4, 6, 4);
    top->addWidget(grupo(QStringLiteral("Início"), DateTimeMaqPerIni));
    top->addWidget(grupo(QStringLiteral("Fim"), DateTimeMaqPerFim));
    top->addStretch(1);
    EditFiltroPeriodo = new CaixaFiltro(this, PanelMaqPeriodoTop);
    EditFiltroPeriodo->setObjectName(QStringLiteral("EditFiltroPeriodo"));
    EditFiltroPeriodo->setMinimumWidth(220);
    top->addWidget(EditFiltroPeriodo, 0, Qt::AlignBottom);

    GridAntesData = new Grade;
    GridAntesData->modelo()->setCabecalhos(
        {QStringLiteral("Data"), QStringLiteral("Dias"), QStringLiteral("Nome Máquina")});
    // Only the first two columns get flags: Data as text and Dias as numeric.
    GridAntesData->modelo()->setNumerica({false, true});
    GridAposData = new Grade;
    GridAposData->modelo()->setCabecalhos({QStringLiteral("Data"), QStringLiteral("Nome Máquina")});
    GridDentroData = new Grade;
    GridDentroData->modelo()->setCabecalhos(
        {QStringLiteral("Data"), QStringLiteral("Nome Máquina")});
    for (Grade* g : {GridAntesData, GridAposData, GridDentroData})
        g->setAjuste(4, false);
    GridAntesData->setObjectName(QStringLiteral("GridAntesData"));
    GridAposData->setObjectName(QStringLiteral("GridAposData"));
    GridDentroData->setObjectName(QStringLiteral("GridDentroData"));

    PanelAposData =
        new PainelRotulado(QStringLiteral("Posterior"), QColor(255, 255, 0), GridAposData);
    PanelDentroData = GridDentroData;
    PanelAntesData =
        new PainelRotulado(QStringLiteral("Anterior"), QColor(255, 0, 0), GridAntesData);
    PanelAposData->setObjectName(QStringLiteral("PanelAposData"));
    PanelAntesData->setObjectName(QStringLiteral("PanelAntesData"));
    // The rule ignores h and uses the tab's own height minus the top bar. With a 700 tab and a 100
    // bar, after and before get 200 each and the middle gets the rest of the stack. std::max keeps
    // the result at zero when the bar is taller than the tab.
    m_pilha = new PilhaPaineis({PanelAposData, PanelDentroData, PanelAntesData}, [this](int) {
        const int terco = std::max(0, height() - PanelMaqPeriodoTop->height()) / 3;
        return QList<int>{terco, -1, terco};
    });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(PanelMaqPeriodoTop);
    l->addWidget(m_pilha, 1);

    connect(EditFiltroPeriodo, &CaixaFiltro::filtroMudou, this,
            [this](const core::FiltroPalavras& f) {
                for (Grade* g : {GridAntesData, GridAposData, GridDentroData})
                    g->setFiltro(f);
            });
    connect(EditFiltroPeriodo, &CaixaFiltro::ativoMudou, this, &PeriodoView::filtroAtivoMudou);
    // Each picker reports on its own, so setting both dates can emit periodoMudou twice.
    for (QDateEdit* d : {DateTimeMaqPerIni, DateTimeMaqPerFim})
        connect(d, &QDateEdit::dateChanged, this, &PeriodoView::periodoMudou);
    // Moving the selection in these grids opens the machine moved to, as a click does.
    const auto escolhe = [this](Grade* g, int colunaMaquina) {
        // The same handler serves clicks and moves of the current cell. The name is in column 2 of
        // GridAntesData (Data, Dias, Nome) and in column 1 of the others.
        const auto emite = [this, g, colunaMaquina](int linha, int) {
            Q_EMIT maquinaEscolhida(g->texto(linha, colunaMaquina));
        };
        connect(g, &Grade::celulaClicada, this, emite);
        connect(g, &Grade::celulaMudou, this, emite);
    };
    escolhe(GridAntesData, 2);
    escolhe(GridAposData, 1);
    escolhe(GridDentroData, 1);
}

// Both ends use the fixed horaPicker time, so inicio and fim differ only in their dates.
QDateTime PeriodoView::inicio() const {
    return QDateTime(DateTimeMaqPerIni->date(), horaPicker());
}
QDateTime PeriodoView::fim() const {
    return QDateTime(DateTimeMaqPerFim->date(), horaPicker());
}

void PeriodoView::setDatas(const QDate& inicio, const QDate& fim) {
    DateTimeMaqPerFim->setDate(fim);
    DateTimeMaqPerIni->setDate(inicio);
}

void PeriodoView::setPickersEnabled(bool on) {
    DateTimeMaqPerIni->setEnabled(on);
    DateTimeMaqPerFim->setEnabled(on);
}

void PeriodoView::FormResize() {
    m_pilha->reaplica();
}

// The base handler runs first, so the rule reads the new height() when the panels are restacked.
void PeriodoView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    FormResize();
}

// Each grid is rebuilt and its columns refitted only when its ColunaNome, Linhas or DiaMedida
// changed; the first call fills all three.
void PeriodoView::mostra(const core::GradesPeriodo& g) {
    const std::array<std::pair<Grade*, const core::GradePeriodo*>, 3> grades{
        {{GridAntesData, &g.GridAntesData},
         {GridAposData, &g.GridAposData},
         {GridDentroData, &g.GridDentroData}}};
    for (size_t k = 0; k < grades.size(); ++k) {
        const auto [grade, fonte] = grades[k];
        std::optional<core::GradePeriodo>& mostrada = m_mostradas[k];
        if (mostrada && mostrada->ColunaNome == fonte->ColunaNome &&
            mostrada->Linhas == fonte->Linhas && mostrada->DiaMedida == fonte->DiaMedida)
            continue;
        grade->modelo()->setLinhas(linhasPeriodo(*fonte));
        grade->ajustaColunas(4, false);
        mostrada = *fonte;
    }
}

// The tables follow the stack's order from top to bottom: after, within, before.
QList<TabelaCsv> PeriodoView::tabelasCsv() const {
    return {{GridAposData, QStringLiteral("Maquinas Apos o Periodo")},
            {GridDentroData, QStringLiteral("Maquinas Dentro do Periodo")},
            {GridAntesData, QStringLiteral("Maquinas Antes do Periodo")}};
}

} // namespace qb::app
