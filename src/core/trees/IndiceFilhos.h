#pragma once

#include <QHash>
#include <QString>

namespace qb::core {

class NoArvore;

// Every node's children by folded text, in one table for the whole tree: a
// hash per node would cost more than a kilobyte for each node with children.
// Every insertion searches first, so no two siblings share a folded text and a
// lookup answers like a scan of the siblings would.
class IndiceFilhos {
public:
    NoArvore* Procura(const NoArvore* pai, const QString& dobrado) const {
        return m_hash.value(Chave{pai, dobrado}, nullptr);
    }
    void Insere(const NoArvore* pai, const QString& dobrado, NoArvore* filho) {
        m_hash.insert(Chave{pai, dobrado}, filho);
    }
    void Remove(const NoArvore* pai, const QString& dobrado) { m_hash.remove(Chave{pai, dobrado}); }
    void Clear() { m_hash.clear(); }
    void Reserva(qsizetype n) {
        if (n > m_hash.capacity()) m_hash.reserve(n);
    }
    qsizetype Tamanho() const { return m_hash.size(); }

private:
    struct Chave {
        const NoArvore* pai;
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
    QHash<Chave, NoArvore*> m_hash;
};

} // namespace qb::core
