#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qb::core {

// What the user typed into a filter box, ready to test texts against. The
// typed text is split at white space into words; a text passes when it
// contains every word, letter case and accents ignored ("bomba incendio"
// passes "BOMBA DE INCÊNDIO"). Unlike the trees' own folding (RemoveAcentos),
// which knows only the Portuguese letters, this folds any letter that Unicode
// decomposes into a base letter and marks (ñ, è, ä, ř...), and every case.
//
// Words are kept once each, at most 64 (the rest are ignored), so the words a
// text holds fit one bit mask: a tree path adds up the words found on the way
// down (FiltroArvore).
class FiltroPalavras {
public:
    using Mascara = quint64;

    FiltroPalavras() = default; // no words: every text passes
    explicit FiltroPalavras(QStringView digitado);

    bool Vazio() const { return m_palavras.isEmpty(); }
    // The words, folded, in the order typed.
    const QStringList& Palavras() const { return m_palavras; }

    // True when texto contains every word.
    bool Aceita(QStringView texto) const { return Encontradas(texto) == Todas(); }
    // True when every word occurs in at least one of textos (the cells of a row).
    bool AceitaAlguma(const QStringList& textos) const;

    // The words texto contains, bit i for word i.
    Mascara Encontradas(QStringView texto) const;
    // The mask of a text that contains every word (0 when there are none).
    Mascara Todas() const { return m_todas; }

    // The folded form: marks dropped, letters case-folded.
    static QString Dobra(QStringView texto);
    static void Dobra(QStringView texto, QString& destino);

    friend bool operator==(const FiltroPalavras& a, const FiltroPalavras& b) {
        return a.m_palavras == b.m_palavras;
    }

private:
    QStringList m_palavras;
    Mascara m_todas = 0;
    mutable QString m_dobrado; // scratch of Encontradas, kept for its storage
};

} // namespace qb::core
