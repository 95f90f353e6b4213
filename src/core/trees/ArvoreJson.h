#pragma once

#include "loading/JsonEscrita.h"
#include "trees/ArvoreCaminhos.h"

namespace qb::core {

// Writes the top level of a tree as a JSON array of nodes, each
// {"Texto": ..., "Icone": ..., "Filhos": [...]}, children in insertion order.
// Iterative, so any depth is safe.
void EscreveArvore(JsonEscrita& json, const ArvoreCaminhos& arvore);

QString ArvoreJson(const ArvoreCaminhos& arvore);

} // namespace qb::core
