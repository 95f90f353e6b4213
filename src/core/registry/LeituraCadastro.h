#pragma once

#include "registry/CadastroMaquina.h"

#include <QLocale>

namespace qb::core {

// Reads the decoded text of a registry file into what the registry window
// shows, caption and photo left as in the cleared window. Each section (the
// registration lines, the bold flags, the period, the actions, the diagnosis,
// the history dates, titles and descriptions) is read on its own: a missing
// member or a value of the wrong type ends that section where it is, keeping
// what it had filled, and the other sections are still read. Text that is not
// JSON, or whose top level is not an object, gives the cleared contents.
// Dates are shown in the locale's formats; day numbers held as text are read
// with its decimal separator.
CadastroMaquina LeCadastro(const QString& texto, const QLocale& locale);

// Orders the history rows by date value, then title, then description (texts
// compared in the locale ignoring letter case); rows that compare equal keep
// their order. Fewer than two dated rows are left as they are.
void SortHistMaq(QList<LinhaHistorico>& linhas, const QLocale& locale);

// The whole of what the window shows for the registry file path nome (a path
// built from clicked texts, '\' or '/' between levels) below the root folder:
// the files are found and checked by ResolveCadastro (which may move an
// old-style registry file), then read with LeCadastro. The cleared window when
// there is no registry file to read.
CadastroMaquina AbreCadastro(const QString& nome, const QString& raiz, const QLocale& locale);

} // namespace qb::core
