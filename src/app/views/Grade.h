#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QTableView>

namespace qb::core {
class FiltroPalavras;
}

namespace qb::app {

// One data cell of a list grid: text, flag icon index (-1: none), alignment,
// and how it sorts: chave when given (a number for counts and dates), else
// the text, else (an icon cell) the icon index; dica, when given, is the
// cell's tip instead of its text.
struct CelulaGrade {
    QString texto;
    int icone = -1;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QVariant chave{};
    QString dica{};
};
using LinhaGrade = QList<CelulaGrade>;

class GradeOrdenada;

class GradeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A cell's icon index (-1: none), as the tree models give it.
    static constexpr int PapelIcone = Qt::UserRole + 1;
    // A cell's sort key (see CelulaGrade).
    static constexpr int PapelOrdem = Qt::UserRole + 2;
    // In the header: whether a column's cells are numbers (see core::Tabela::Numerica).
    static constexpr int PapelNumerica = Qt::UserRole + 3;
    // On a header: true for a column the grid does not show but its CSV holds.
    static constexpr int PapelSoExportacao = Qt::UserRole + 4;

    explicit GradeModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setCabecalhos(const QStringList& c);
    void setLinhas(QList<LinhaGrade> linhas);
    void setIcones(const QList<QIcon>& icones) { m_icones = icones; }
    void setCorCabecalho(int coluna, const QColor& cor);
    void setNegritoCabecalho(bool b) { m_negritoCabecalho = b; }
    // A fixed column is drawn like the header (the overdue grid's day counts).
    void setColunaFixa(int coluna) { m_colunaFixa = coluna; }
    // Per column: its cells are numbers, exported as such (others are text).
    void setNumerica(const QList<bool>& numerica) { m_numerica = numerica; }
    // The columns from `primeira` on are for the CSV only (-1: none).
    void setSoExportacaoDesde(int primeira) { m_soExportacao = primeira; }
    const QList<LinhaGrade>& linhas() const { return m_linhas; }
    QString cabecalho(int c) const { return m_cabecalhos.value(c); }
    const QStringList& cabecalhos() const { return m_cabecalhos; }
    QColor corCabecalho(int c) const { return m_coresCabecalho.value(c); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList m_cabecalhos;
    QList<LinhaGrade> m_linhas;
    QList<QIcon> m_icones;
    QHash<int, QColor> m_coresCabecalho;
    bool m_negritoCabecalho = true;
    int m_colunaFixa = -1;
    QList<bool> m_numerica;
    int m_soExportacao = -1;
};

// A list grid: one fixed header row (row 0) above the data rows 1..n. Clicks and
// selection moves are reported with grid rows, the header being row 0.
//
// The view shows the rows through GradeOrdenada: a click on a header sorts by
// that column, a second one reverses, a third one brings back the grid's own
// order; a filter narrows the rows shown. Grid rows (in signals and texto())
// are always those of the grid's own order, whatever is shown where.
class Grade : public QTableView {
    Q_OBJECT
public:
    explicit Grade(QWidget* parent = nullptr);
    GradeModel* modelo() const { return m_modelo; }
    GradeOrdenada* ordenada() const { return m_ordenada; }

    void setFiltro(const core::FiltroPalavras& filtro);
    // Grid row (1..n) of the row shown at position linhaVista (0-based); -1 when none.
    int linhaDaVista(int linhaVista) const;

    // Text of a cell by grid row (0 = header) and column.
    QString texto(int linha, int coluna) const;
    int linhasGrade() const { return int(m_modelo->linhas().size()) + 1; }

    // Sizes the columns to their widest text plus folga pixels and, when
    // estica, stretches them proportionally to fill the visible width.
    void ajustaColunas(int folga, bool estica);
    // Sets how the columns fit, without fitting now (the next reset or resize does).
    void setAjuste(int folga, bool estica) {
        m_folga = folga;
        m_estica = estica;
    }

Q_SIGNALS:
    void celulaClicada(int linha, int coluna);
    void celulaMudou(int linha, int coluna);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void escondeSoExportacao();
    void focusInEvent(QFocusEvent* e) override;

private:
    GradeModel* m_modelo;
    GradeOrdenada* m_ordenada;
    // The view moves its current cell itself on focus, and when a sort or a
    // filter moves or hides rows: those are not the user's moves.
    bool m_entrandoFoco = false;
    void medeConteudo();

    QList<int> m_largConteudo; // widest text of each column, measured once per reset
    int m_folga = 4;
    bool m_estica = true;
};

} // namespace qb::app
