#pragma once

#include <QList>
#include <QStringList>
#include <QTableWidget>

namespace qb::app {

// A string grid whose selection copies to the clipboard in the text form that
// spreadsheets paste (Ctrl+C). Columns below fixedColumns() look like header
// cells and can be neither selected nor edited.
class SpreadsheetGrid : public QTableWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpreadsheetGrid)
public:
    explicit SpreadsheetGrid(QWidget* parent = nullptr);

    void setFixedColumns(int n) { m_fixedColumns = n; }
    int fixedColumns() const { return m_fixedColumns; }

    // Writes a cell, creating its item with the look of its column.
    void setCell(int row, int column, const QString& text, bool bold = false);
    QString cellText(int row, int column) const;
    bool cellBold(int row, int column) const;

    // Drops every row (and any editor open on them), then sets the size. Column
    // widths that survive are kept.
    void reset(int rows, int columns);

    // Sizes each column to its widest text, visible header included, plus
    // padding pixels. With stretch the widths then grow in proportion to fill
    // the visible width, and keep doing so when the grid changes size; a grid
    // whose texts are wider than its view scrolls instead of shrinking them.
    void fitColumns(int padding, bool stretch);
    // Gives every row the height of its lines, with some air.
    void fitRows();
    // A column whose texts wrap: when the columns are wider than the view it
    // takes what the others leave (at least 120 pixels) and rows grow instead
    // of the grid scrolling sideways. -1: none.
    void setWrapColumn(int column) { m_wrapColumn = column; }

    // The selected cells (their bounding rectangle, unselected cells empty) as
    // spreadsheet text; empty when nothing is selected.
    QString selectionText() const;
    void copySelection() const;

    // Columns separated by TAB, rows by a line break; a cell with several lines
    // is enclosed in double quotes, its own double quotes doubled.
    static QString spreadsheetText(const QList<QStringList>& rows);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    bool showCutText(const QPoint& pos);
    int cellMargin() const;
    int textWidth(const QTableWidgetItem* item) const;
    void stretchColumns();

    int m_fixedColumns = 0;
    bool m_stretch = false;
    int m_wrapColumn = -1;
    QList<int> m_natural; // widths before stretching
};

} // namespace qb::app
