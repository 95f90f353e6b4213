#pragma once

#include "loading/JsonEscrita.h"
#include "registry/CadastroMaquina.h"

#include <QLocale>

#include <functional>

namespace qb::core {

// Writes what the registry window shows as the members of a JSON object, in
// this order: Legenda, Cadastro (grid rows of cell texts), Negrito (the same
// shape of booleans), PeriodoColeta, Diagnostico, DataDiagnostico, Providencias,
// DataProvidencias, Historico (rows of date cell, title, description in the
// window's order) and Foto (true when c.Foto names a file).
void EscreveCadastroJson(const CadastroMaquina& c, JsonEscrita& w);

// Whether the window can show a photo file (it decodes as the window decodes
// it). The core reads no images: the program supplies the answer.
using FotoMostravel = std::function<bool(const QString& caminho)>;

// The registry file arquivo as the window would show it, as one JSON object
// (no trailing line break). raiz is the root folder; when empty, the folder
// above the registry file's folder is taken. Moves an old-style registry
// file exactly when the window would. "Foto" is true only for a photo that
// mostravel accepts (none without it).
QString RelatorioCadastroJson(const QString& arquivo, const QString& raiz, const QLocale& locale,
                              const FotoMostravel& mostravel);

} // namespace qb::core
