#pragma once

#include "model/ListaSegmentos.h"
#include "trees/IndiceFilhos.h"
#include "trees/NoArvore.h"
#include "trees/ObservadorArvore.h"
#include "trees/SeparaPartes.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace qb::core {

// The state part of a path entry did not convert to an integer.
struct ErroConversao {
    QString parte; // the offending last part (empty for an empty entry)
    QString Mensagem() const;
};

// A tree list filled from path entries ("machine\point\technique\band\digit" and
// the like). Each part before the state opens one level; existing nodes are
// found again by their folded text (RemoveAcentos), missing ones are appended as
// last child, and every node on the entry's path has its icon raised to the
// entry's state, never lowered. Children keep insertion order; sorting is the
// view's business.
//
// Children are indexed by folded text, so an entry costs O(depth) whatever the
// number of siblings.
class ArvoreCaminhos {
public:
    ArvoreCaminhos();
    ~ArvoreCaminhos();
    ArvoreCaminhos(const ArvoreCaminhos&) = delete;
    ArvoreCaminhos& operator=(const ArvoreCaminhos&) = delete;

    // Adds one entry. When its last part is not an integer (which includes an
    // empty entry and one ending in a backslash) the tree is left untouched and
    // the error is returned; an entry that is only a state changes nothing.
    std::optional<ErroConversao> MontaArvore(const QString& entrada);

    // Sets every node's icon to 0 (the white flag); the nodes stay.
    void ZeraEstadosDetalhe();

    // For a tree fed exactly the entries antes since its last
    // ZeraEstadosDetalhe(): makes it what ZeraEstadosDetalhe() and feeding
    // depois would, working only on the entries between the lists' common
    // start and common end. False when that would not be much cheaper (too
    // many entries differ), when a state outside 0..3 was fed, or when pruning
    // has been used since the last ZeraEstadosDetalhe(); the tree is then as
    // it was, or at worst holds some of depois's new nodes, and
    // ZeraEstadosDetalhe() and feeding depois whole still give the right tree.
    bool TrocaEntradas(const QStringList& antes, const QStringList& depois);
    // The same for lists held as runs: runs that are the very same on both
    // sides, at the start and at the end, are passed over unread.
    bool TrocaEntradas(const ListaSegmentos& antes, const ListaSegmentos& depois);

    void Clear();

    // Room in the child index for this many nodes in all, so that feeding a
    // large list does not stop to regrow the index halfway.
    void Reserva(qsizetype nos);
    // Gives back what a Reserva too large, or a list that outgrew it, left
    // unused; for a tree that is done growing for now.
    void Compacta();

    // Pruning across rebuilds: IniciaMarcacao() opens a rebuild; every node
    // an entry passes through (found or created) is marked; RemoveNaoAlcancados()
    // then drops every node that no entry of that rebuild reached and sets the
    // icon of every node left to the worst state of the entries of that
    // rebuild that reached it, so an icon also comes down when the only worse
    // branch below it went. Until then icons only rise, as MontaArvore says.
    // Without IniciaMarcacao() every node counts as reached since it was made
    // (or since ZeraEstadosDetalhe()).
    void IniciaMarcacao();
    void RemoveNaoAlcancados();

    // A deep copy (texts, icons, marks, order): a rebuild that keeps a tree
    // the window shows works on a copy of it, off the window's thread.
    std::unique_ptr<ArvoreCaminhos> Clona() const;

    // The child of pai whose text folds (RemoveAcentos) like texto, as the
    // tree itself finds nodes again; nullptr when there is none.
    const NoArvore* Procura(const NoArvore* pai, const QString& texto) const;

    const NoArvore& Raiz() const { return m_raiz; }
    bool Vazia() const { return m_raiz.m_filhos.empty(); }
    // Nodes below the root.
    qsizetype NumNos() const { return m_numNos; }

    // Observers are not owned; each must detach before it or the tree dies.
    void AdicionaObservador(ObservadorArvore* o);
    void RemoveObservador(ObservadorArvore* o);

private:
    // TrocaEntradas, for lists of total entries after (for what counts as
    // much cheaper) of which antes and depois are the part that may differ.
    bool troca(const QStringList& antes, const QStringList& depois, qsizetype total);
    void eleva(NoArvore* no, int estado);
    void marca(NoArvore* no, int estado);
    void assenta(NoArvore* no);
    void renumeraDesde(NoArvore* pai, int linha);
    void conta(NoArvore* no, int estado, int delta);
    const QString* interna(QStringView texto);
    NoArvore* achaTerminal(const QString& entrada, int& estado);
    void tiraDoIndice(const NoArvore* subarvore);

    // Blocks the nodes are made in (Clona: one for the whole copy; new nodes:
    // blocks growing with the tree), freed after the nodes: declared before
    // the root, which owns them. A node removed leaves its place in its block
    // until the tree goes; a tree a rebuild goes on from is a fresh copy.
    std::vector<std::unique_ptr<std::byte[]>> m_blocos;
    NoArvore* m_livre = nullptr; // the next free place in the last block
    size_t m_livres = 0;         // free places left there
    std::unique_ptr<NoArvore> novoNo();
    void novoBloco(size_t nos); // the next nodes' block, of room for nos
    NoArvore m_raiz;
    IndiceFilhos m_indice;
    QString m_chave; // scratch: folded text of the part being looked up
    // One copy of each node text: the same names recur on every machine
    // (points, techniques, bands). Nodes point into it, so it must never move
    // a text (a node-based set); a copy of the tree has its own. Looked up by
    // view, with no QString made for a text it holds. Texts stay until
    // Clear(). The index keeps the folded keys.
    struct HashTexto {
        using is_transparent = void;
        size_t operator()(QStringView s) const noexcept { return qHash(s); }
    };
    std::unordered_set<QString, HashTexto, std::equal_to<>> m_textos;

    PartesCaminho m_partesCaminho; // scratch of MontaArvore, kept for its storage

    // Entries come grouped (one machine, point, technique after another), so
    // the nodes of the previous entry's path answer most levels without a
    // lookup: a node whose parent is the current node and whose text equals the
    // part exactly is the one the index would find. Removals forget the path.
    QVarLengthArray<NoArvore*, 16> m_caminhoAnterior;
    qsizetype m_numNos = 0;
    quint32 m_marca = 0;
    // The nodes' m_terminam counts hold every entry since the last
    // ZeraEstadosDetalhe().
    bool m_contagemValida = true;
    QList<ObservadorArvore*> m_observadores;
};

} // namespace qb::core
