#pragma once

#include "trees/ArvoreCaminhos.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qb::core::arvore_teste {

// Compact picture of a tree: "[text]icon", children in braces, siblings
// separated by commas, insertion order: "[M1]2{[P1]2,[P2]3}".
inline QString Despejo(const NoArvore& pai) {
    QString r;
    for (int i = 0; i < pai.NumFilhos(); ++i) {
        const NoArvore* f = pai.Filho(i);
        if (i) r += u',';
        r += u'[' + f->Texto() + u']' + QString::number(f->Icone());
        if (f->NumFilhos()) r += u'{' + Despejo(*f) + u'}';
    }
    return r;
}
inline QString Despejo(const ArvoreCaminhos& a) {
    return Despejo(a.Raiz());
}

inline QStringList Monta(ArvoreCaminhos& a, const QStringList& entradas) {
    QStringList erros;
    for (const QString& e : entradas)
        if (auto erro = a.MontaArvore(e)) erros << erro->parte;
    return erros;
}

// Parents, rows and the node count agree with the children lists.
inline bool Coerente(const ArvoreCaminhos& a) {
    qsizetype total = 0;
    std::vector<const NoArvore*> pilha{&a.Raiz()};
    while (!pilha.empty()) {
        const NoArvore* no = pilha.back();
        pilha.pop_back();
        for (int i = 0; i < no->NumFilhos(); ++i) {
            const NoArvore* f = no->Filho(i);
            if (f->Pai() != no || f->Linha() != i) return false;
            ++total;
            pilha.push_back(f);
        }
    }
    return total == a.NumNos();
}

} // namespace qb::core::arvore_teste
