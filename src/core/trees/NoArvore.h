#pragma once

#include <QString>
#include <array>
#include <memory>
#include <new>
#include <vector>

namespace qb::core {

class ArvoreCaminhos;
class IndiceFilhos;

// One node of a path tree. Owned by its parent (the invisible root node is owned
// by the tree); views hold plain pointers and learn of removals through
// ObservadorArvore before the node goes away.
class NoArvore {
public:
    NoArvore() = default;
    ~NoArvore();
    NoArvore(const NoArvore&) = delete;
    NoArvore& operator=(const NoArvore&) = delete;

    const QString& Texto() const { return *m_texto; }
    // Index into the state flag images; -1 only while a node is being built.
    int Icone() const { return m_icone; }
    // nullptr for the root node.
    const NoArvore* Pai() const { return m_pai; }
    bool Raiz() const { return m_pai == nullptr; }
    // Position among the parent's children (insertion order).
    int Linha() const { return m_linha; }
    int NumFilhos() const { return int(m_filhos.size()); }
    const NoArvore* Filho(int i) const { return m_filhos[size_t(i)].get(); }

    // A node made in a block of its tree's (as the tree makes them all) is
    // destroyed but not freed on its own: the block goes with the tree.
    static void* operator new(std::size_t n);
    static void operator delete(NoArvore* no, std::destroying_delete_t);

private:
    friend class ArvoreCaminhos;
    friend class IndiceFilhos;
    class IndiceFilhos;

    // Destroys a whole subtree without recursion, so an entry with thousands of
    // levels cannot exhaust the stack. Returns the number of nodes destroyed.
    static qsizetype Descarta(std::vector<std::unique_ptr<NoArvore>>&& nos);

    // One of its tree's texts, kept once each (ArvoreCaminhos::m_textos): the
    // same names recur on every machine, and a pointer is a third of a QString.
    const QString* m_texto = &semTexto();
    static const QString& semTexto();
    int m_icone = -1;
    int m_linha = 0;
    quint32 m_marca = 0;
    // The worst state among the entries that reached the node since the
    // marking m_marca was opened; what the icon settles to when pruning.
    int m_iconeMarcado = -1;
    // How many entries of each state 0..3 end at this node since the tree's
    // last ZeraEstadosDetalhe(): what lets a changed list be applied entry by
    // entry (ArvoreCaminhos::TrocaEntradas). Entries seldom repeat; past 255
    // alike the tree stops counting and a changed list is fed whole.
    std::array<quint8, 4> m_terminam{};
    // A large plant's detail tree has hundreds of thousands of nodes: with the
    // counts in bytes, this flag in the number's top bit and the text by
    // pointer, a node takes 64 bytes.
    quint32 m_id : 31 = 0;     // the child index's number for the node (the root: 0)
    quint32 m_doBloco : 1 = 0; // made in a block of the tree's, not on its own
    NoArvore* m_pai = nullptr;
    std::vector<std::unique_ptr<NoArvore>> m_filhos;
};

static_assert(sizeof(void*) != 8 || sizeof(NoArvore) == 64);

} // namespace qb::core
