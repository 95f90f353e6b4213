#pragma once

#include "model/TrechoTextos.h"

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

namespace qb::core {

// An ordered text list held as runs shared with where they came from (each
// measurement file's entries, a TrechoTextos): copying the list, or replacing a
// few runs of a list of hundreds of thousands of entries, touches the runs,
// not the texts.
// A plain value, copied in constant time.
class ListaSegmentos {
public:
    explicit ListaSegmentos(const QLocale& locale = QLocale::system()) : m_locale(locale) {}

    void Add(const QString& s);                // one more entry
    void Append(const TrechoTextos& segmento); // a run, shared (none when empty)
    // Replaces the runs from inicio up to fim (excluded) with novos (the
    // empty ones left out).
    void SubstituiSegmentos(qsizetype inicio, qsizetype fim, const std::vector<TrechoTextos>& novos);
    void Clear() { m_dados.reset(); }

    int Count() const { return m_dados ? int(m_dados->fins.back()) : 0; }
    bool isEmpty() const { return Count() == 0; }
    QString operator[](int i) const;
    // Every entry in one list (a copy: for reports and tests).
    QStringList Itens() const;
    // The runs, none empty.
    const std::vector<TrechoTextos>& Segmentos() const;
    // The run that starts at entry i, or -1 when none does.
    qsizetype SegmentoQueComeca(qsizetype i) const;
    const QLocale& Locale() const { return m_locale; }
    // How many runs at the start and, after those, at the end the two lists
    // hold the very same (the same texts shared, not texts alike): the runs a
    // change between them did not touch.
    struct Comuns {
        size_t inicio = 0, fim = 0;
    };
    Comuns SegmentosComuns(const ListaSegmentos& outra) const;
    // Both lists hold the very same runs, then the same entries. Lists alike
    // made apart answer false.
    bool MesmosSegmentos(const ListaSegmentos& outra) const;

    // f(const QString&) for each entry in order, valid during the call only.
    template <class F> void ParaCada(F&& f) const {
        for (const TrechoTextos& s : Segmentos())
            s.ParaCada(f);
    }

private:
    struct Dados {
        std::vector<TrechoTextos> segmentos;
        std::vector<qsizetype> fins{0}; // fins[k + 1]: entries up to the end of run k
    };
    Dados& proprios(); // the runs, not shared with another copy

    std::shared_ptr<Dados> m_dados;
    QLocale m_locale;
};

} // namespace qb::core
