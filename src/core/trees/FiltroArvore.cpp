#include "trees/FiltroArvore.h"

#include "trees/ArvoreCaminhos.h"

#include <algorithm>
#include <vector>

namespace qb::core {

FiltroArvore::FiltroArvore(const ArvoreCaminhos& arvore, const FiltroPalavras& filtro)
    : m_ativo(!filtro.Vazio()) {
    if (!m_ativo) return;
    const FiltroPalavras::Mascara todas = filtro.Todas();
    // Depth first without recursion (a tree may be deep); each frame is a
    // node, the words found on its path, and the next child to visit.
    struct Quadro {
        const NoArvore* no;
        FiltroPalavras::Mascara achadas;
        int proximo;
    };
    std::vector<Quadro> pilha{{&arvore.Raiz(), 0, 0}};
    while (!pilha.empty()) {
        Quadro& q = pilha.back();
        if (q.proximo == q.no->NumFilhos()) {
            pilha.pop_back();
            continue;
        }
        const NoArvore* filho = q.no->Filho(q.proximo++);
        const FiltroPalavras::Mascara m = q.achadas | filtro.Encontradas(filho->Texto());
        if (m != todas) {
            pilha.push_back({filho, m, 0});
            continue;
        }
        // A topmost match: its whole subtree matches, its ancestors are kept
        // open. Ancestors already marked have theirs marked too.
        m_topo.insert(filho);
        const qsizetype inicio = m_abrir.size();
        for (const NoArvore* a = filho->Pai(); a && !a->Raiz(); a = a->Pai()) {
            if (m_ancestrais.contains(a)) break;
            m_ancestrais.insert(a);
            m_abrir.append(a);
        }
        std::reverse(m_abrir.begin() + inicio, m_abrir.end());
    }
}

bool FiltroArvore::Visivel(const NoArvore* no) const {
    if (!m_ativo) return true;
    if (!no || no->Raiz()) return true;
    if (m_ancestrais.contains(no)) return true;
    for (; no && !no->Raiz(); no = no->Pai())
        if (m_topo.contains(no)) return true;
    return false;
}

} // namespace qb::core
