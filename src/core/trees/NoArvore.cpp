#include "trees/NoArvore.h"

namespace qb::core {

const QString& NoArvore::semTexto() {
    static const QString vazio;
    return vazio;
}

void* NoArvore::operator new(std::size_t n) {
    return ::operator new(n);
}

void NoArvore::operator delete(NoArvore* no, std::destroying_delete_t) {
    const bool doBloco = no->m_doBloco;
    no->~NoArvore();
    if (!doBloco)
        ::operator delete(no); // unsized: not every compiler offers the sized form by default
}

NoArvore::~NoArvore() {
    Descarta(std::move(m_filhos));
}

qsizetype NoArvore::Descarta(std::vector<std::unique_ptr<NoArvore>>&& nos) {
    std::vector<std::unique_ptr<NoArvore>> pilha = std::move(nos);
    qsizetype total = 0;
    while (!pilha.empty()) {
        std::unique_ptr<NoArvore> no = std::move(pilha.back());
        pilha.pop_back();
        for (auto& f : no->m_filhos)
            pilha.push_back(std::move(f));
        no->m_filhos.clear(); // childless now: its destructor does not recurse
        ++total;
    }
    return total;
}

} // namespace qb::core
