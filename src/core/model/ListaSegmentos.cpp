/*
 * Keeps the list as a shared Dados block: the runs plus fins, the running entry totals that start
 * at 0. Copies share the block. Add and Append clone it through proprios when another copy holds
 * it, while SubstituiSegmentos always builds a new one. Lookups by entry number binary-search
 * fins. SegmentosComuns compares runs by MesmoBloco, which tells which runs two lists hold in
 * common.
 */
#include "model/ListaSegmentos.h"

#include <algorithm>

namespace qb::core {

// Copy-on-write: makes the block on the first write and clones it while another copy shares it, so
// an append through one copy leaves the others as they were.
ListaSegmentos::Dados& ListaSegmentos::proprios() {
    if (!m_dados)
        m_dados = std::make_shared<Dados>();
    else if (m_dados.use_count() > 1)
        m_dados = std::make_shared<Dados>(*m_dados);
    return *m_dados;
}

void ListaSegmentos::Add(const QString& s) {
    Append(TrechoTextos{s});
}

void ListaSegmentos::Append(const TrechoTextos& segmento) {
    if (segmento.isEmpty()) return;
    Dados& d = proprios();
    d.segmentos.push_back(segmento);
    // fins gains the new running total: after runs of 3 and 5 entries it holds {0, 3, 8}, and its
    // last value is Count.
    d.fins.push_back(d.fins.back() + segmento.size());
}

void ListaSegmentos::SubstituiSegmentos(qsizetype inicio, qsizetype fim,
                                        const std::vector<TrechoTextos>& novos) {
    // A new block rather than an edit in place, so copies sharing the old one keep seeing the old
    // runs. Needs 0 <= inicio <= fim <= number of runs.
    auto d = std::make_shared<Dados>();
    const std::vector<TrechoTextos>& antes = Segmentos();
    d->segmentos.reserve(antes.size() - size_t(fim - inicio) + novos.size());
    d->fins.reserve(d->segmentos.capacity() + 1);
    auto poe = [&](const TrechoTextos& s) {
        if (s.isEmpty()) return;
        d->segmentos.push_back(s);
        d->fins.push_back(d->fins.back() + s.size());
    };
    for (qsizetype k = 0; k < inicio; ++k)
        poe(antes[size_t(k)]);
    for (const TrechoTextos& s : novos)
        poe(s);
    for (size_t k = size_t(fim); k < antes.size(); ++k)
        poe(antes[k]);
    m_dados = std::move(d);
}

QString ListaSegmentos::operator[](int i) const {
    const std::vector<qsizetype>& f = m_dados->fins;
    // Needs 0 <= i < Count, so the block exists. Example with fins {0, 3, 8} and i = 4:
    // upper_bound stops at 8, position 2, so k = 1, and the entry is number 4 - 3 = 1 of run 1.
    const size_t k = size_t(std::upper_bound(f.cbegin(), f.cend(), qsizetype(i)) - f.cbegin()) - 1;
    return m_dados->segmentos[k].at(i - f[k]);
}

QStringList ListaSegmentos::Itens() const {
    QStringList r;
    r.reserve(Count());
    ParaCada([&](const QString& e) { r.append(e); });
    return r;
}

const std::vector<TrechoTextos>& ListaSegmentos::Segmentos() const {
    // A list with no block, new or after Clear, reads as having no runs.
    static const std::vector<TrechoTextos> nenhum;
    return m_dados ? m_dados->segmentos : nenhum;
}

ListaSegmentos::Comuns ListaSegmentos::SegmentosComuns(const ListaSegmentos& outra) const {
    const std::vector<TrechoTextos>& a = Segmentos();
    const std::vector<TrechoTextos>& d = outra.Segmentos();
    auto mesmo = [](const TrechoTextos& x, const TrechoTextos& y) { return x.MesmoBloco(y); };
    Comuns c;
    // Two copies of one block share every run: all are counted at the start and none at the end.
    if (m_dados == outra.m_dados) {
        c.inicio = a.size();
        return c;
    }
    while (c.inicio < a.size() && c.inicio < d.size() && mesmo(a[c.inicio], d[c.inicio]))
        ++c.inicio;
    // The end scan only looks at the runs the start scan left in both lists, so no run counts
    // twice. With 5 and 4 runs and 2 alike at the start, it checks at most 2 more.
    while (c.fim < a.size() - c.inicio && c.fim < d.size() - c.inicio &&
           mesmo(a[a.size() - 1 - c.fim], d[d.size() - 1 - c.fim]))
        ++c.fim;
    return c;
}

bool ListaSegmentos::MesmosSegmentos(const ListaSegmentos& outra) const {
    const size_t n = Segmentos().size();
    // The same run count, and every run alike from the start.
    return n == outra.Segmentos().size() && SegmentosComuns(outra).inicio == n;
}

qsizetype ListaSegmentos::SegmentoQueComeca(qsizetype i) const {
    // A list with no block has no entries, and entry 0, its end, starts run 0 just as fins[0] = 0
    // does in a filled list.
    if (!m_dados) return i == 0 ? 0 : -1;
    const std::vector<qsizetype>& f = m_dados->fins;
    const auto it = std::lower_bound(f.cbegin(), f.cend(), i);
    // With fins {0, 3, 8}: i = 3 gives 1, i = 4 gives -1, and i = 8, the end, gives 2, one past
    // the last run.
    return it != f.cend() && *it == i ? qsizetype(it - f.cbegin()) : -1;
}

} // namespace qb::core
