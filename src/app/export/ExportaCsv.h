#pragma once

#include "export/Tabela.h"

#include <QString>

#include <functional>

class QAbstractItemView;
class QTreeView;

namespace qb::app {

// The role under which the window's grid and tree models give a cell's flag
// icon index (-1 or absent: none).
inline constexpr int kPapelIcone = Qt::UserRole + 1;
// The header role under which they tell a column of numbers (true), whose
// cells the CSV writes as numbers; every other column is text.
inline constexpr int kPapelNumerica = Qt::UserRole + 3;
// The header role under which a grid marks a column it hides but exports.
inline constexpr int kPapelSoExportacao = Qt::UserRole + 4;

// What a grid or tree shows, read through the view's own model (a sorting or
// filtering proxy included) in display order, hidden rows and columns left
// out. A grid gives its header (none when the view hides it) and its rows, a
// cell with no text but a flag giving the state's word, and its columns of
// numbers; the untitled empty columns go. A tree view gives one row per leaf shown, its path split
// into columns and its state as a word.
core::Tabela TabelaDaView(const QAbstractItemView& view);
// The leaves a tree view shows, in display order, with their state codes.
QList<core::Folha> FolhasDaView(const QTreeView& view);

// What "Exportar CSV…" of the view writes: the table its tab made for it
// (the detail tree's gives one row per band), else TabelaDaView.
core::Tabela TabelaExportada(const QAbstractItemView& view);

// Adds "Exportar CSV…" to the view's context menu (the view's actions; a view
// with a custom menu keeps it and lists its actions there): a save dialog offering
// `arquivo`.csv, then TabelaDaView written as CSV in the user's locale. A
// failure goes to `erro`. Right clicks no longer move the view's current
// cell (which would open a registry): they only open the menu.
// `tabela`, when given, makes the table instead of TabelaDaView; `salvo` is
// told the path of each file written.
void adicionaExportarCsv(QAbstractItemView* view, const QString& titulo, const QString& arquivo,
                         std::function<void(const QString&)> erro,
                         std::function<void(const QString&)> salvo = {},
                         std::function<core::Tabela()> tabela = {});

} // namespace qb::app
