#include "views/Grade.h"

#include "views/LargurasColunas.h"

#include "views/GradeOrdenada.h"

#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <vector>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace qb::app {

namespace {

// Header that honours a per-section background colour (the yellow and red
// header cells of the alarm lists) under every style.
class CabecalhoGrade : public QHeaderView {
public:
    explicit CabecalhoGrade(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int section) const override {
        const QVariant cor =
            model() ? model()->headerData(section, Qt::Horizontal, Qt::BackgroundRole) : QVariant();
        if (!cor.isValid()) {
            QHeaderView::paintSection(p, r, section);
            return;
        }
        p->save();
        p->fillRect(r, cor.value<QColor>());
        p->setPen(QColor(0xA0, 0xA0, 0xA0));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        QFont f = font();
        f.setBold(true);
        p->setFont(f);
        p->setPen(Qt::black);
        const bool seta = isSortIndicatorShown() && sortIndicatorSection() == section;
        const int larguraSeta = seta ? r.height() / 2 + 4 : 0;
        p->drawText(r.adjusted(4, 0, -4 - larguraSeta, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString());
        if (seta) {
            // As the style draws it on the plain sections.
            QStyleOptionHeader o;
            o.initFrom(this);
            o.rect = QRect(r.right() - larguraSeta, r.top(), larguraSeta - 2, r.height());
            o.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                  ? QStyleOptionHeader::SortDown
                                  : QStyleOptionHeader::SortUp;
            style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &o, p, this);
        }
        p->restore();
    }
};

} // namespace

void GradeModel::setCabecalhos(const QStringList& c) {
    beginResetModel();
    m_cabecalhos = c;
    endResetModel();
}

void GradeModel::setLinhas(QList<LinhaGrade> linhas) {
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

void GradeModel::setCorCabecalho(int coluna, const QColor& cor) {
    m_coresCabecalho.insert(coluna, cor);
    Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int GradeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int GradeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_cabecalhos.size());
}

QVariant GradeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_linhas.size()) return {};
    const LinhaGrade& l = m_linhas[index.row()];
    if (index.column() >= l.size()) return {};
    const CelulaGrade& c = l[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return c.texto.isEmpty() ? QVariant() : QVariant(c.texto);
    case Qt::ToolTipRole: {
        // Names come from files and folders: a tip shows them as written, never
        // as markup (a tip guesses rich text from the text itself).
        const QString& dica = c.dica.isEmpty() ? c.texto : c.dica;
        return dica.isEmpty() ? QVariant() : QVariant(Qt::convertFromPlainText(dica));
    }
    case Qt::DecorationRole:
        return c.icone >= 0 && c.icone < m_icones.size() ? QVariant(m_icones[c.icone]) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alinhamento);
    case PapelIcone:
        return c.icone;
    case Qt::BackgroundRole:
        return index.column() == m_colunaFixa ? QVariant(QGuiApplication::palette().button())
                                              : QVariant();
    case PapelOrdem:
        if (c.chave.isValid()) return c.chave;
        if (!c.texto.isEmpty()) return c.texto;
        return c.icone;
    default:
        return {};
    }
}

QVariant GradeModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return m_cabecalhos.value(section);
    if (role == PapelNumerica) return m_numerica.value(section);
    if (role == PapelSoExportacao) return m_soExportacao >= 0 && section >= m_soExportacao;
    if (role == Qt::BackgroundRole && m_coresCabecalho.contains(section))
        return m_coresCabecalho.value(section);
    if (role == Qt::FontRole && m_negritoCabecalho) {
        QFont f;
        f.setBold(true);
        return f;
    }
    return {};
}

Grade::Grade(QWidget* parent)
    : QTableView(parent), m_modelo(new GradeModel(this)), m_ordenada(new GradeOrdenada(this)) {
    setHorizontalHeader(new CabecalhoGrade(this));
    m_ordenada->setSourceModel(m_modelo);
    setModel(m_ordenada);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    horizontalHeader()->setStretchLastSection(false);
    // A reset or new headers may bring columns that are for the CSV only.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &Grade::escondeSoExportacao);
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        Q_EMIT celulaClicada(m_ordenada->mapToSource(i).row() + 1, i.column());
    });
    // Sorting: ascending, descending, then the grid's own order again (-1).
    QHeaderView* h = horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicatorClearable(true);
    h->setSortIndicator(-1, Qt::AscendingOrder);
    connect(h, &QHeaderView::sortIndicatorChanged, this, [this](int coluna, Qt::SortOrder ordem) {
        const QScopedValueRollback<bool> r(m_entrandoFoco, true);
        m_ordenada->sort(coluna, ordem);
        if (currentIndex().isValid()) scrollTo(currentIndex());
    });
    // A header click still reports row 0, as a click on the header row does.
    connect(h, &QHeaderView::sectionClicked, this, [this](int c) { Q_EMIT celulaClicada(0, c); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex&) {
                if (atual.isValid() && !m_entrandoFoco)
                    Q_EMIT celulaMudou(m_ordenada->mapToSource(atual).row() + 1, atual.column());
            });
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        // new rows: measure once, then fit (resizes reuse the measure)
        medeConteudo();
        ajustaColunas(m_folga, m_estica);
    });
    connect(m_modelo, &QAbstractItemModel::headerDataChanged, this,
            [this] { m_largConteudo.clear(); });
}

void Grade::setFiltro(const core::FiltroPalavras& filtro) {
    const QScopedValueRollback<bool> r(m_entrandoFoco, true);
    m_ordenada->setFiltro(filtro);
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

int Grade::linhaDaVista(int linhaVista) const {
    const QModelIndex i = m_ordenada->mapToSource(m_ordenada->index(linhaVista, 0));
    return i.isValid() ? i.row() + 1 : -1;
}

QString Grade::texto(int linha, int coluna) const {
    if (linha == 0) return m_modelo->cabecalho(coluna);
    const auto& ls = m_modelo->linhas();
    if (linha - 1 >= ls.size() || coluna >= ls[linha - 1].size()) return {};
    return ls[linha - 1][coluna].texto;
}

void Grade::medeConteudo() {
    const int n = m_modelo->columnCount();
    m_largConteudo = QList<int>(n, 0);
    QFont fb = font();
    fb.setBold(true);
    const QFontMetrics fmHeader(fb), fm(font());
    const int icone = iconSize().width() + 6;
    for (int c = 0; c < n; ++c)
        m_largConteudo[c] = fmHeader.horizontalAdvance(m_modelo->cabecalho(c)) + 12;
    // Measuring every text of a list of thousands costs more than it tells:
    // per column only the texts with the most characters are measured.
    constexpr qsizetype kCandidatos = 24;
    const auto& ls = m_modelo->linhas();
    for (int c = 0; c < n; ++c) {
        std::vector<std::pair<qsizetype, qsizetype>> maiores; // (length, row), a min-heap
        bool temIcone = false;
        for (qsizetype r = 0; r < ls.size(); ++r) {
            if (c >= ls[r].size()) continue;
            temIcone = temIcone || ls[r][c].icone >= 0;
            const qsizetype len = ls[r][c].texto.size();
            if (qsizetype(maiores.size()) < kCandidatos) {
                maiores.emplace_back(len, r);
                std::push_heap(maiores.begin(), maiores.end(), std::greater<>());
            } else if (len > maiores.front().first) {
                std::pop_heap(maiores.begin(), maiores.end(), std::greater<>());
                maiores.back() = {len, r};
                std::push_heap(maiores.begin(), maiores.end(), std::greater<>());
            }
        }
        int w = 0;
        for (const auto& [len, r] : maiores)
            w = std::max(w, fm.horizontalAdvance(ls[r][c].texto) + 8);
        if (temIcone) w += icone;
        m_largConteudo[c] = std::max(m_largConteudo[c], w);
    }
}

void Grade::ajustaColunas(int folga, bool estica) {
    m_folga = folga;
    m_estica = estica;
    const int n = m_modelo->columnCount();
    if (n == 0) return;
    if (m_largConteudo.size() != n) medeConteudo();
    QList<int> larg = m_largConteudo;
    for (int c = 0; c < n; ++c)
        larg[c] = isColumnHidden(c) ? 0 : larg[c] + folga;
    int disponivel = viewport()->width();
    // A vertical scroll bar about to appear takes its width from the columns.
    if (!verticalScrollBar()->isVisible() &&
        (m_modelo->rowCount() + 1) * verticalHeader()->defaultSectionSize() > height())
        disponivel -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (estica) larg = EsticaLarguras(std::move(larg), disponivel);
    for (int c = 0; c < n; ++c)
        if (!isColumnHidden(c)) setColumnWidth(c, larg[c]);
}

void Grade::escondeSoExportacao() {
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        setColumnHidden(
            c, m_modelo->headerData(c, Qt::Horizontal, GradeModel::PapelSoExportacao).toBool());
}

void Grade::focusInEvent(QFocusEvent* e) {
    m_entrandoFoco = true;
    QTableView::focusInEvent(e);
    m_entrandoFoco = false;
}

void Grade::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    ajustaColunas(m_folga, m_estica);
}

} // namespace qb::app
