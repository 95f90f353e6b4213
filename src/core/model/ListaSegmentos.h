#pragma once

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

namespace qb::core {

// An ordered text list held as runs shared with where they came from (each
// measurement file's entries): copying the list, or replacing a few runs of a
// list of hundreds of thousands of entries, touches the runs, not the texts.
// A plain value, copied in constant time.
class ListaSegmentos {
public:
    explicit ListaSegmentos(const QLocale& locale = QLocale::system()) : m_locale(locale) {}

    void Add(const QString& s);                // one more entry
    void Append(const QStringList& segmento);  // a run, shared (none when empty)
    // Replaces the runs from inicio up to fim (excluded) with novos (the
    // empty ones left out).
    void SubstituiSegmentos(qsizetype inicio, qsizetype fim, const std::vector<QStringList>& novos);
    void Clear() { m_dados.reset(); }

    int Count() const { return m_dados ? int(m_dados->fins.back()) : 0; }
    bool isEmpty() const { return Count() == 0; }
    const QString& operator[](int i) const;
    // Every entry in one list (a copy: for reports and tests).
    QStringList Itens() const;
    // The runs, none empty.
    const std::vector<QStringList>& Segmentos() const;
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

    template <class F> void ParaCada(F&& f) const {
        for (const QStringList& s : Segmentos())
            for (const QString& e : s)
                f(e);
    }

private:
    struct Dados {
        std::vector<QStringList> segmentos;
        std::vector<qsizetype> fins{0}; // fins[k + 1]: entries up to the end of run k
    };
    Dados& proprios(); // the runs, not shared with another copy

    std::shared_ptr<Dados> m_dados;
    QLocale m_locale;
};

} // namespace qb::core
