/*
 * Keeps the entries in a QStringList, together with a hash from each folded key to the first index
 * holding it. The hash is built lazily on the first lookup. While it is valid, Add, Append,
 * Reserva and SubstituiDistintos keep it in step. Insert and Set mark it stale instead, and the
 * next lookup builds it again from scratch.
 */
#include "model/ListaTexto.h"

namespace qb::core {

// Const, since it only fills the mutable cache; it does nothing while the cache is still valid.
void ListaTexto::indexa() const {
    if (m_indexado) return;
    m_indice.clear();
    // Room for as many as the list has room for: a list reserved for many
    // entries and filled one by one grows its index without a rehash.
    m_indice.reserve(m_itens.capacity());
    // insert() keeps the last value given; walking backwards leaves the first index
    for (int i = int(m_itens.size()) - 1; i >= 0; --i)
        m_indice.insert(Dobra(m_itens[i]), i);
    m_indexado = true;
}

int ListaTexto::Add(const QString& s) {
    m_itens.append(s);
    const int idx = int(m_itens.size()) - 1;
    if (m_indexado) {
        const QString k = Dobra(s);
        // A later duplicate is not entered, so the key keeps pointing at the first entry that
        // folds to it.
        if (!m_indice.contains(k)) m_indice.insert(k, idx);
    }
    return idx;
}

int ListaTexto::Add(const QString& s, const QString& chave) {
    m_itens.append(s);
    const int idx = int(m_itens.size()) - 1;
    // chave must equal Dobra(s); nothing here checks that.
    if (m_indexado && !m_indice.contains(chave)) m_indice.insert(chave, idx);
    return idx;
}

void ListaTexto::Append(const QStringList& itens) {
    // With a live index, each entry goes through Add so its key is entered. Otherwise the plain
    // append is enough, and the index is made later on demand.
    if (m_indexado)
        for (const QString& s : itens)
            Add(s);
    else
        m_itens.append(itens);
}

void ListaTexto::Reserva(qsizetype n) {
    m_itens.reserve(n);
    if (m_indexado) m_indice.reserve(n);
}

void ListaTexto::Insert(int index, const QString& s) {
    m_itens.insert(index, s);
    // An insert moves every later index, so the cache is dropped rather than patched.
    m_indexado = false;
}

void ListaTexto::Set(int index, const QString& s) {
    m_itens[index] = s;
    // The old text's key may still point here, so the cache is dropped.
    m_indexado = false;
}

void ListaTexto::SubstituiDistintos(int inicio, int fim, const QStringList& novos,
                                    const QStringList& chaves) {
    const qsizetype n = novos.size(), delta = n - (fim - inicio);
    if (m_indexado) {
        // Since all keys differ, each removed key belonged to the replaced entry alone.
        for (int i = inicio; i < fim; ++i)
            m_indice.remove(Dobra(m_itens[i]));
        // Shifts the entries after the range. Replacing entries 2 and 3 with three texts gives
        // delta 1: the entry at 4 is now found at 5.
        if (delta != 0)
            for (auto it = m_indice.begin(); it != m_indice.end(); ++it)
                if (it.value() >= fim) it.value() += int(delta);
        for (qsizetype k = 0; k < n; ++k)
            m_indice.insert(chaves[k], int(inicio + k));
    }
    // Rebuilt as a new list in one pass, instead of removing and inserting entries one at a time.
    QStringList r;
    r.reserve(m_itens.size() + delta);
    for (int i = 0; i < inicio; ++i)
        r.append(m_itens[i]);
    r.append(novos);
    for (qsizetype i = fim; i < m_itens.size(); ++i)
        r.append(m_itens[i]);
    m_itens = std::move(r);
}

int ListaTexto::IndexOf(const QString& s) const {
    // An empty list answers -1 without folding the text or building the index.
    if (m_itens.isEmpty()) return -1;
    return IndexOfChave(Dobra(s));
}

int ListaTexto::IndexOfChave(const QString& chave) const {
    if (m_itens.isEmpty()) return -1;
    indexa();
    auto it = m_indice.constFind(chave);
    return it == m_indice.constEnd() ? -1 : it.value();
}

void ListaTexto::Clear() {
    m_itens.clear();
    m_indice.clear();
    m_indexado = false;
}

} // namespace qb::core
