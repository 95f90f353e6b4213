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
// Folded texts are numbered too (the same names recur under every machine), so
// an entry of the large table is three numbers.
class IndiceFilhos {
public:
    NoArvore* Procura(const NoArvore* pai, const QString& dobrado) const {
        const quint32 texto = m_textos.value(dobrado, 0);
        if (!texto) return nullptr;
        const quint32 id = m_hash.value(Chave{pai->m_id, texto}, 0);
        return id ? m_nos[id] : nullptr;
    }
    // Gives a new node its number, before anything is keyed under it.
    void Numera(NoArvore* no) {
        // 31 bits: more nodes than that would not fit in memory.
        Q_ASSERT(m_nos.size() < (size_t(1) << 31));
        no->m_id = quint32(m_nos.size());
        m_nos.push_back(no);
    }
    void Insere(const NoArvore* pai, const QString& dobrado, const NoArvore* filho) {
        Q_ASSERT(filho->m_id != 0);
        auto t = m_textos.constFind(dobrado);
        if (t == m_textos.constEnd()) {
            quint32 novo = quint32(m_usos.size());
            if (m_livres.empty()) {
                m_usos.push_back(0);
            } else {
                novo = m_livres.back();
                m_livres.pop_back();
            }
            t = m_textos.insert(dobrado, novo);
        }
        ++m_usos[t.value()];
        m_hash.insert(Chave{pai->m_id, t.value()}, filho->m_id);
    }
    void Remove(const NoArvore* pai, const QString& dobrado) {
        const quint32 texto = m_textos.value(dobrado, 0);
        if (!texto) return;
        const auto it = m_hash.constFind(Chave{pai->m_id, texto});
        if (it == m_hash.constEnd()) return;
        m_nos[it.value()] = nullptr;
        m_hash.erase(it);
        // A text no node is keyed by any more goes, so that a tree pruned
        // rebuild after rebuild does not keep every name it ever held.
        if (--m_usos[texto] == 0) {
            m_textos.remove(dobrado);
            m_livres.push_back(texto);
        }
    }
    void Clear() {
        m_hash.clear();
        m_textos.clear();
        m_usos.assign(1, 0);
        m_livres.clear();
        m_nos.assign(1, nullptr);
    }
    void Reserva(qsizetype n) {
        if (n > m_hash.capacity()) m_hash.reserve(n);
        m_nos.reserve(size_t(n) + 1);
    }
    qsizetype Tamanho() const { return m_hash.size(); }
    // Gives back the room for node numbers reserved but not taken.
    void Compacta() { m_nos.shrink_to_fit(); }

    // The table for a copy of the tree: the copy's nodes take the numbers of
    // the originals and each is registered before it is looked up.
    IndiceFilhos CopiaSemNos() const {
        IndiceFilhos c;
        c.m_hash = m_hash;
        c.m_textos = m_textos;
        c.m_usos = m_usos;
        c.m_livres = m_livres;
        c.m_nos.assign(m_nos.size(), nullptr);
        return c;
    }
    void Registra(NoArvore* no) { m_nos[no->m_id] = no; }

private:
    struct Chave {
        quint32 pai, texto;
        friend bool operator==(const Chave&, const Chave&) = default;
        friend size_t qHash(const Chave& c, size_t seed) noexcept {
            return qHash((quint64(c.pai) << 32) | c.texto, seed);
        }
    };
    QHash<Chave, quint32> m_hash;
    QHash<QString, quint32> m_textos;      // folded text -> its number (from 1)
    std::vector<quint32> m_usos{0};        // by text number: entries of m_hash keyed by it
    std::vector<quint32> m_livres;         // numbers of texts gone, to be given again
    std::vector<NoArvore*> m_nos{nullptr}; // by number; removed ones are null
};

} // namespace qb::core
