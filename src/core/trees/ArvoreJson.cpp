/*
 * Writes a path tree as nested JSON arrays and objects, using an explicit stack of frames so that
 * depth costs heap rather than call stack; ArvoreJson runs this into a fresh JsonEscrita and
 * returns its text.
 */
#include "trees/ArvoreJson.h"

#include <utility>
#include <vector>

namespace qb::core {

void EscreveArvore(JsonEscrita& json, const ArvoreCaminhos& arvore) {
    // Each frame: a node whose "Filhos" list is open, and its next child.
    std::vector<std::pair<const NoArvore*, int>> pilha{{&arvore.Raiz(), 0}};
    json.AbreLista();
    while (!pilha.empty()) {
        auto& [no, proximo] = pilha.back();
        // Once the children run out, the node's list closes, and so does its object unless it is
        // the root, whose list is the top-level array opened above; a childless node thus writes
        // "Filhos": [].
        if (proximo == no->NumFilhos()) {
            json.FechaLista();
            if (!no->Raiz()) json.FechaObjeto();
            pilha.pop_back();
            continue;
        }
        const NoArvore* filho = no->Filho(proximo++);
        json.AbreObjeto()
            .Chave(QStringLiteral("Texto"))
            .Texto(filho->Texto())
            .Chave(QStringLiteral("Icone"))
            .Inteiro(filho->Icone())
            .Chave(QStringLiteral("Filhos"))
            .AbreLista();
        pilha.emplace_back(filho, 0); // invalidates no/proximo; not used after
    }
}

QString ArvoreJson(const ArvoreCaminhos& arvore) {
    JsonEscrita json;
    EscreveArvore(json, arvore);
    return json.Resultado();
}

} // namespace qb::core
