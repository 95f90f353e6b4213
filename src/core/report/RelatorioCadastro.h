#pragma once

#include "registry/CadastroMaquina.h"
#include "report/JsonEscrita.h"

#include <QLocale>

namespace qb::core {

// Writes what the registry window shows as the members of a JSON object, in
// this order: Legenda, Cadastro (grid rows of cell texts), Negrito (the same
// shape of booleans), PeriodoColeta, Diagnostico, DataDiagnostico, Providencias,
// DataProvidencias, Historico (rows of date cell, title, description in the
// window's order) and Foto (true when a non-empty photo file is there).
void EscreveCadastroJson(const CadastroMaquina& c, JsonEscrita& w);

// The registry file arquivo as the window would show it, as one JSON object
// (no trailing line break). raiz is the root folder; when empty, the folder
// above the registry file's folder is taken. Moves an old-style registry
// file exactly when the window would.
QString RelatorioCadastroJson(const QString& arquivo, const QString& raiz, const QLocale& locale);

} // namespace qb::core
