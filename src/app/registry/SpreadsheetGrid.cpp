/*
 * A QTableWidget whose cells are written through setCell with the look of their column. fitColumns
 * measures each column's natural width into m_natural, and stretchColumns applies those widths,
 * stretched or with a wrapping column; stretchColumns runs again on every viewport resize while
 * stretching is on. Ctrl+C copies the selected rectangle as tab- and line-separated text, and a
 * tooltip shows the full text of a cell that is cut off.
 */
#include "registry/SpreadsheetGrid.h"

#include "views/LargurasColunas.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace qb::app {

SpreadsheetGrid::SpreadsheetGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setStretchLastSection(false);
    setWordWrap(false);
    // Contiguous selection keeps the selection to one rectangle, which is what selectionText
    // copies.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
}

void SpreadsheetGrid::setCell(int row, int column, const QString& text, bool bold) {
    auto* item = new QTableWidgetItem(text);
    // Leaving only ItemIsEnabled makes fixed cells neither selectable nor editable, and button
    // colours give them a header look.
    if (column < m_fixedColumns) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().brush(QPalette::Button));
        item->setForeground(palette().brush(QPalette::ButtonText));
    }
    if (bold) {
        QFont f; // only the weight is set; the rest follows the grid's font
        f.setBold(true);
        item->setFont(f);
    }
    setItem(row, column, item);
}

QString SpreadsheetGrid::cellText(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    return i ? i->text() : QString();
}

bool SpreadsheetGrid::cellBold(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    // Only an explicitly set font counts, so a cell with no font of its own reads as not bold even
    // when the grid's font is bold.
    return i && i->data(Qt::FontRole).isValid() && i->font().bold();
}

void SpreadsheetGrid::reset(int rows, int columns) {
    // Removing the rows closes an editor still open on them, so nothing typed
    // before outlives the new contents.
    setRowCount(0);
    // Rows go to zero before the columns change, then the rows are re-created empty.
    setColumnCount(columns);
    setRowCount(rows);
}

int SpreadsheetGrid::cellMargin() const {
    // the item delegate keeps this much room on each side of a cell's text
    return 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
}

int SpreadsheetGrid::textWidth(const QTableWidgetItem* item) const {
    if (!item || item->text().isEmpty()) return 0;
    const QVariant f = item->data(Qt::FontRole);
    // The cell's font is resolved against the grid's, so any attribute it leaves unset comes from
    // the grid.
    const QFont font = f.isValid() ? f.value<QFont>().resolve(this->font()) : this->font();
    const QFontMetrics fm(font);
    int w = 0;
    // The width is that of the widest line; carriage returns are removed, so text with CRLF line
    // ends measures the same.
    const QStringList lines = item->text().split(u'\n');
    for (QString line : lines) {
        line.remove(u'\r');
        w = std::max(w, fm.horizontalAdvance(line));
    }
    return w;
}

// For example, a widest text of 80 plus a 4-pixel margin gives 84; a header hint of 90 raises it
// to 90, and a padding of 3 makes the natural width 93.
void SpreadsheetGrid::fitColumns(int padding, bool stretch) {
    const int margin = cellMargin();
    const bool header = !horizontalHeader()->isHidden();
    m_natural.clear();
    for (int c = 0; c < columnCount(); ++c) {
        int w = 0;
        for (int r = 0; r < rowCount(); ++r)
            w = std::max(w, textWidth(item(r, c)));
        w += margin;
        if (header) w = std::max(w, horizontalHeader()->sectionSizeHint(c));
        m_natural.append(w + padding);
    }
    m_stretch = stretch;
    stretchColumns();
}

void SpreadsheetGrid::stretchColumns() {
    const int n = int(m_natural.size());
    // After a reset changes the column count, stretching waits until the next fitColumns supplies
    // matching widths.
    if (n != columnCount()) return;
    int sum = 0;
    for (int w : m_natural)
        sum += w;
    const int available = viewport()->width();
    // For example, natural widths of 80, 100 and 300 (sum 480) in a 400-pixel view with wrap
    // column 2 give column 2 a width of 400 − 180 = 220, and the rows are refitted; if the others
    // took 350, column 2 would get 120 and the grid would scroll.
    if (m_wrapColumn >= 0 && m_wrapColumn < n && sum > available) {
        // Too wide: the wrapping column gives way and its rows grow instead.
        int others = 0;
        for (int c = 0; c < n; ++c)
            if (c != m_wrapColumn) {
                setColumnWidth(c, m_natural[c]);
                others += m_natural[c];
            }
        setColumnWidth(m_wrapColumn, std::max(120, available - others));
        fitRows();
        return;
    }
    // With stretching on, EsticaLarguras turns the natural widths into widths for the available
    // space; otherwise the natural widths are used as they are.
    const QList<int> larg = m_stretch ? EsticaLarguras(m_natural, available) : m_natural;
    for (int c = 0; c < n; ++c)
        setColumnWidth(c, larg[c]);
}

void SpreadsheetGrid::fitRows() {
    // A row is at least the font height plus 8 pixels, or its own size hint plus 4 if that is
    // taller.
    const int minimum = fontMetrics().height() + 8;
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, std::max(sizeHintForRow(r) + 4, minimum));
}

QString SpreadsheetGrid::selectionText() const {
    const QModelIndexList sel = selectedIndexes();
    if (sel.isEmpty()) return {};
    int top = sel.first().row(), bottom = top, left = sel.first().column(), right = left;
    for (const QModelIndex& i : sel) {
        top = std::min(top, i.row());
        bottom = std::max(bottom, i.row());
        left = std::min(left, i.column());
        right = std::max(right, i.column());
    }
    // The bounding rectangle, with any unselected cell left as an empty string.
    QList<QStringList> rows(bottom - top + 1, QStringList(right - left + 1));
    for (const QModelIndex& i : sel)
        rows[i.row() - top][i.column() - left] = i.data(Qt::DisplayRole).toString();
    return spreadsheetText(rows);
}

void SpreadsheetGrid::copySelection() const {
    const QString text = selectionText();
    // An empty selection leaves the clipboard unchanged.
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

QString SpreadsheetGrid::spreadsheetText(const QList<QStringList>& rows) {
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QString& cell : row) {
            // For example, a cell holding a"b, a line break and c becomes "a""b, a line break and
            // c", all wrapped in quotes.
            if (cell.contains(u'\n') || cell.contains(u'\r')) {
                QString quoted = cell;
                quoted.replace(u'"', QStringLiteral("\"\""));
                cells.append(u'"' + quoted + u'"');
            } else {
                cells.append(cell);
            }
        }
        lines.append(cells.join(u'\t'));
    }
    return lines.join(u'\n');
}

void SpreadsheetGrid::keyPressEvent(QKeyEvent* e) {
    // QKeySequence::Copy matches the platform's copy shortcut; the event is accepted so the base
    // class does not handle it as well.
    if (e == QKeySequence::Copy) {
        copySelection();
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

// A cell whose text does not fit its column shows the whole text as a tip.
bool SpreadsheetGrid::showCutText(const QPoint& pos) {
    const QModelIndex i = indexAt(pos);
    const QTableWidgetItem* it = i.isValid() ? item(i.row(), i.column()) : nullptr;
    // No tip is shown when the text plus the cell margin fits the cell; returning false lets the
    // base class handle the event.
    if (!it || textWidth(it) + cellMargin() <= visualRect(i).width()) return false;
    // The registry file's text as written, never as markup.
    QToolTip::showText(viewport()->mapToGlobal(pos), Qt::convertFromPlainText(it->text()),
                       viewport(), visualRect(i));
    return true;
}

bool SpreadsheetGrid::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::ToolTip && showCutText(static_cast<QHelpEvent*>(e)->pos()))
        return true;
    const bool r = QTableWidget::viewportEvent(e);
    // The base class handles the resize first, so the viewport already has its new width when the
    // columns are stretched again.
    if (e->type() == QEvent::Resize && m_stretch) stretchColumns();
    return r;
}

} // namespace qb::app
