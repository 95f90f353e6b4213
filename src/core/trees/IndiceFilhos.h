#pragma once

#include "trees/NoArvore.h"

#include <QHash>
#include <QString>
#include <vector>

namespace qb::core {

// Every node's children by folded text, in one table for the whole tree: a
// hash per node would cost more than a kilobyte for each node with children.
// Every insertion searches first, so no two siblings share a folded text and a
// lookup answers like a scan of the siblings would.
//
// Nodes are keyed by a number each gets when inserted (the root is 0), not by
// their address: a copy of the tree whose nodes keep their numbers takes the
// table as it is (CopiaSemNos, Registra) instead of hashing every node again.
class IndiceFilhos {
public:
    NoArvore* Procura(const NoArvore* pai, const QString& dobrado) const {
        const quint32 id = m_hash.value(Chave{pai->m_id, dobrado}, 0);
        return id ? m_nos[id] : nullptr;
    }
    // Gives a new node its number, before anything is keyed under it.
    void Numera(NoArvore* no) {
        no->m_id = quint32(m_nos.size());
        m_nos.push_back(no);
    }
    void Insere(const NoArvore* pai, const QString& dobrado, const NoArvore* filho) {
        Q_ASSERT(filho->m_id != 0);
        m_hash.insert(Chave{pai->m_id, dobrado}, filho->m_id);
    }
    void Remove(const NoArvore* pai, const QString& dobrado) {
        const auto it = m_hash.constFind(Chave{pai->m_id, dobrado});
        if (it == m_hash.constEnd()) return;
        m_nos[it.value()] = nullptr;
        m_hash.erase(it);
    }
    void Clear() {
        m_hash.clear();
        m_nos.assign(1, nullptr);
    }
    void Reserva(qsizetype n) {
        if (n > m_hash.capacity()) m_hash.reserve(n);
        m_nos.reserve(size_t(n) + 1);
    }
    qsizetype Tamanho() const { return m_hash.size(); }

    // The table for a copy of the tree: the copy's nodes take the numbers of
    // the originals and each is registered before it is looked up.
    IndiceFilhos CopiaSemNos() const {
        IndiceFilhos c;
        c.m_hash = m_hash;
        c.m_nos.assign(m_nos.size(), nullptr);
        return c;
    }
    void Registra(NoArvore* no) { m_nos[no->m_id] = no; }

private:
    struct Chave {
        quint32 pai;
        QString texto;
        friend bool operator==(const Chave& a, const Chave& b) {
            return a.pai == b.pai && a.texto == b.texto;
        }
        // Names are short and not chosen by an adversary with access to the
        // seed; a multiply-mix over the UTF-16 words is several times cheaper
        // than Qt's default string hash.
        static size_t espalha(const Chave& c, size_t seed) noexcept;
        friend size_t qHash(const Chave& c, size_t seed) noexcept { return espalha(c, seed); }
    };
    QHash<Chave, quint32> m_hash;
    std::vector<NoArvore*> m_nos{nullptr}; // by number; removed ones are null
};

} // namespace qb::core
