#pragma once

#include "model/DobraCaixa.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

namespace qb::core {

// Ordered text list, unsorted, duplicates allowed. Find compares ignoring letter
// case in the given locale (accented capitals equal their small letters; accents
// themselves count). Find is backed by a hash of folded texts, so uniqueness
// tests stay cheap on lists of many thousand entries.
class ListaTexto {
public:
    explicit ListaTexto(const QLocale& locale = QLocale::system()) : m_dobra(locale) {}

    int Add(const QString& s);                // appends, returns the new index
    void Insert(int index, const QString& s); // shifts the later entries
    int IndexOf(const QString& s) const;      // first case-blind match or -1
    void Clear();
    void Set(int index, const QString& s);

    // The same with the key Dobra(s) already computed (elsewhere, for instance
    // on another thread), and appending many at once.
    int Add(const QString& s, const QString& chave);
    int IndexOfChave(const QString& chave) const;
    void Append(const QStringList& itens);
    // Room for n entries, and for their keys once the list is looked into.
    void Reserva(qsizetype n);
    // Replaces the entries from inicio up to fim (excluded) with novos, the
    // others staying where they are, in a list whose keys are all different,
    // as they stay; chaves are the keys of novos. The index of keys, once
    // made, is brought up to date rather than made again.
    void SubstituiDistintos(int inicio, int fim, const QStringList& novos,
                            const QStringList& chaves);

    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.isEmpty(); }
    const QString& operator[](int i) const { return m_itens[i]; }
    const QStringList& Itens() const { return m_itens; }
    const QLocale& Locale() const { return m_dobra.Locale(); }
    const DobraCaixa& Dobrador() const { return m_dobra; }

    QString Dobra(const QString& s) const {
        return m_dobra(s);
    } // the key two texts share when they match

private:
    void indexa() const;

    DobraCaixa m_dobra;
    QStringList m_itens;
    mutable QHash<QString, int> m_indice; // folded text -> first index
    mutable bool m_indexado = false;
};

} // namespace qb::core
