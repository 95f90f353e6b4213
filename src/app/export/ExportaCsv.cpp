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

namespace qb::app {

namespace {

int icone(const QModelIndex& i) {
    const QVariant v = i.data(kPapelIcone);
    return v.isValid() ? v.toInt() : -1;
}

core::Tabela tabelaDaGrade(const QAbstractItemView& view, const QAbstractItemModel& m) {
    const auto* tabela = qobject_cast<const QTableView*>(&view);
    QList<int> colunas;
    for (int c = 0; c < m.columnCount(); ++c)
        if (!tabela || !tabela->isColumnHidden(c)) colunas.append(c);
    core::Tabela t;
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
            if (s.isEmpty()) s = core::EstadoPorExtenso(icone(i));
            linha.append(s);
        }
        t.Linhas.append(std::move(linha));
    }
    return core::SemColunasVazias(std::move(t));
}

core::Tabela tabelaDaArvore(const QTreeView& view, const QAbstractItemModel& m) {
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
        const int r = n.proxima++;
        if (view.isRowHidden(r, n.pai)) continue;
        const QModelIndex i = m.index(r, 0, n.pai);
        caminho.append(i.data(Qt::DisplayRole).toString());
        if (m.rowCount(i) == 0) {
            folhas.append(core::Folha{caminho, icone(i)});
            caminho.removeLast();
        } else {
            pilha.push_back({i, 0});
        }
    }
    return core::TabelaFolhas(folhas);
}

// Swallows right-button presses on a view's viewport: the context menu
// still opens, but the current cell stays where it was.
class SemCliqueDireito : public QObject {
public:
    using QObject::QObject;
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
    if (!m) return {};
    if (const auto* arvore = qobject_cast<const QTreeView*>(&view))
        return tabelaDaArvore(*arvore, *m);
    return tabelaDaGrade(view, *m);
}

void adicionaExportarCsv(QAbstractItemView* view, const QString& titulo, const QString& arquivo,
                         std::function<void(const QString&)> erro) {
    auto* acao = new QAction(QStringLiteral("Exportar CSV…"), view);
    acao->setObjectName(QStringLiteral("ExportarCsv"));
    acao->setData(arquivo);
    view->addAction(acao);
    // A view that builds its own menu (CustomContextMenu) lists its actions in it.
    if (view->contextMenuPolicy() != Qt::CustomContextMenu)
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
    view->viewport()->installEventFilter(new SemCliqueDireito(view));
    QObject::connect(acao, &QAction::triggered, view, [view, titulo, arquivo, erro] {
        const QString destino = QFileDialog::getSaveFileName(
            view->window(), QStringLiteral("Exportar CSV: %1").arg(titulo),
            QDir::home().filePath(arquivo + QStringLiteral(".csv")), QStringLiteral("CSV (*.csv)"));
        if (destino.isEmpty()) return;
        core::Tabela t = TabelaDaView(*view);
        t.Titulo = titulo;
        t.Arquivo = arquivo;
        if (const QString e = core::GravaCsv(destino, t, QLocale()); !e.isEmpty()) erro(e);
    });
}

} // namespace qb::app
