/*
 * Turns what an item view shows into a core::Tabela for CSV, and puts an "Exportar CSV…" action
 * into a view's context menu. Grids are read through the view's model, skipping the rows and
 * columns the table view hides. Trees are walked depth first into leaves, each with its path of
 * node names. A tab can attach its own table builder to a view as a FonteTabela child:
 * TabelaExportada looks for that child first and otherwise falls back to TabelaDaView.
 * adicionaExportarCsv adds the child, the action and a right-click filter, and the file is written
 * only when the action fires.
 */
#include "export/ExportaCsv.h"

#include "export/Csv.h"
#include "export/TabelasVistas.h"
#include "trees/ArvoreModel.h"
#include "views/Grade.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeView>

#include <vector>

// Every model of the window gives its flag under the one role the export reads.
static_assert(qb::app::GradeModel::PapelIcone == qb::app::kPapelIcone);
static_assert(qb::app::ArvoreModel::PapelIcone == qb::app::kPapelIcone);
static_assert(qb::app::GradeModel::PapelNumerica == qb::app::kPapelNumerica);
static_assert(qb::app::GradeModel::PapelSoExportacao == qb::app::kPapelSoExportacao);

namespace qb::app {

namespace {

// A model with no value under the role gives -1, the "no flag" code.
int icone(const QModelIndex& i) {
    const QVariant v = i.data(kPapelIcone);
    return v.isValid() ? v.toInt() : -1;
}

core::Tabela tabelaDaGrade(const QAbstractItemView& view, const QAbstractItemModel& m) {
    const auto* tabela = qobject_cast<const QTableView*>(&view);
    // A view that is not a QTableView keeps every column. A table view keeps its shown columns
    // plus any hidden column whose header is marked export-only.
    QList<int> colunas;
    for (int c = 0; c < m.columnCount(); ++c)
        if (!tabela || !tabela->isColumnHidden(c) ||
            m.headerData(c, Qt::Horizontal, kPapelSoExportacao).toBool())
            colunas.append(c);
    core::Tabela t;
    // The header row is filled only when the table's horizontal header is shown; the numeric flags
    // are filled for every kept column regardless.
    if (!tabela || !tabela->horizontalHeader()->isHidden())
        for (int c : colunas)
            t.Cabecalho.append(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    for (int c : colunas)
        t.Numerica.append(m.headerData(c, Qt::Horizontal, kPapelNumerica).toBool());
    for (int r = 0; r < m.rowCount(); ++r) {
        if (tabela && tabela->isRowHidden(r)) continue;
        QStringList linha;
        for (int c : colunas) {
            const QModelIndex i = m.index(r, c);
            QString s = i.data(Qt::DisplayRole).toString();
            // A cell with no text takes the word for its flag, so a column of flag icons exports
            // as state names.
            if (s.isEmpty()) s = core::EstadoPorExtenso(icone(i));
            linha.append(s);
        }
        t.Linhas.append(std::move(linha));
    }
    // The untitled empty columns are dropped from the finished table.
    return core::SemColunasVazias(std::move(t));
}

// caminho holds one name per open level, and popping a finished frame removes its node's name.
// Example: root → A → {x, y}: x gives {A, x}, y gives {A, y}, then A's frame ends and "A" goes.
// The root frame has no name, so the guard leaves caminho empty when it ends.
QList<core::Folha> folhasDaArvore(const QTreeView& view, const QAbstractItemModel& m) {
    QList<core::Folha> folhas;
    // Depth first without recursion: one frame per open level.
    struct Nivel {
        QModelIndex pai;
        int proxima = 0;
    };
    std::vector<Nivel> pilha{{QModelIndex(), 0}};
    QStringList caminho;
    while (!pilha.empty()) {
        Nivel& n = pilha.back();
        if (n.proxima >= m.rowCount(n.pai)) {
            pilha.pop_back();
            if (!caminho.isEmpty()) caminho.removeLast();
            continue;
        }
        // The index advances before any descent, so after a child's frame is popped the loop
        // resumes at the next sibling.
        const int r = n.proxima++;
        // Skipping a hidden row also skips its whole subtree.
        if (view.isRowHidden(r, n.pai)) continue;
        const QModelIndex i = m.index(r, 0, n.pai);
        caminho.append(i.data(Qt::DisplayRole).toString());
        // Only rows without children become leaves; inner nodes only lend their names to the path.
        if (m.rowCount(i) == 0) {
            folhas.append(core::Folha{caminho, icone(i)});
            caminho.removeLast();
        } else {
            pilha.push_back({i, 0});
        }
    }
    return folhas;
}

// The table a tab made for one of its views, kept as a child of the view.
class FonteTabela : public QObject {
public:
    FonteTabela(std::function<core::Tabela()> f, QObject* parent)
        : QObject(parent), tabela(std::move(f)) {
        setObjectName(QStringLiteral("FonteTabelaCsv"));
    }
    std::function<core::Tabela()> tabela;
};

// Swallows right-button presses on a view's viewport: the context menu
// still opens, but the current cell stays where it was.
class SemCliqueDireito : public QObject {
public:
    using QObject::QObject;
    // Right-button press, release and double-click are consumed. The context menu arrives as its
    // own event, so it still reaches the view.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

} // namespace

core::Tabela TabelaDaView(const QAbstractItemView& view) {
    const QAbstractItemModel* m = view.model();
    // A view without a model gives an empty table.
    if (!m) return {};
    // Tree views become one row per leaf; every other view, a list view included, is read as a
    // grid.
    if (const auto* arvore = qobject_cast<const QTreeView*>(&view))
        return core::TabelaFolhas(folhasDaArvore(*arvore, *m));
    return tabelaDaGrade(view, *m);
}

QList<core::Folha> FolhasDaView(const QTreeView& view) {
    return view.model() ? folhasDaArvore(view, *view.model()) : QList<core::Folha>{};
}

core::Tabela TabelaExportada(const QAbstractItemView& view) {
    // The first FonteTabela child holding a non-empty function wins; otherwise the view's own
    // contents are read.
    for (const QObject* o : view.children())
        if (const auto* f = dynamic_cast<const FonteTabela*>(o); f && f->tabela) return f->tabela();
    return TabelaDaView(view);
}

void adicionaExportarCsv(QAbstractItemView* view, const QString& titulo, const QString& arquivo,
                         std::function<void(const QString&)> erro,
                         std::function<void(const QString&)> salvo,
                         std::function<core::Tabela()> tabela) {
    // Owned by the view, so the builder goes away with it.
    if (tabela) new FonteTabela(std::move(tabela), view);
    auto* acao = new QAction(QStringLiteral("Exportar CSV…"), view);
    acao->setObjectName(QStringLiteral("ExportarCsv"));
    acao->setData(arquivo);
    view->addAction(acao);
    // A view that builds its own menu (CustomContextMenu) lists its actions in it.
    if (view->contextMenuPolicy() != Qt::CustomContextMenu)
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Owned by the view as well; installed on the viewport, where the mouse events arrive.
    view->viewport()->installEventFilter(new SemCliqueDireito(view));
    // Captures the strings and callbacks by value. The table is built only after a path is chosen,
    // so it reflects the view at save time, and Titulo and Arquivo overwrite whatever the builder
    // set. A non-empty error string goes to erro, and salvo is called only when it was given.
    QObject::connect(acao, &QAction::triggered, view, [view, titulo, arquivo, erro, salvo] {
        const QString destino = QFileDialog::getSaveFileName(
            view->window(), QStringLiteral("Exportar CSV: %1").arg(titulo),
            QDir::home().filePath(arquivo + QStringLiteral(".csv")), QStringLiteral("CSV (*.csv)"));
        if (destino.isEmpty()) return;
        core::Tabela t = TabelaExportada(*view);
        t.Titulo = titulo;
        t.Arquivo = arquivo;
        if (const QString e = core::GravaCsv(destino, t, QLocale()); !e.isEmpty())
            erro(e);
        else if (salvo)
            salvo(destino);
    });
}

} // namespace qb::app
