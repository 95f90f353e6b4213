/*
 * Construtor joins every text into one QString and records where each one ends. Termina then finds
 * the start all texts share, and keeps each remainder once in a single shared Dados. It uses
 * Latin-1 bytes when every remainder allows it, and UTF-16 otherwise. at, Itens and ParaCada
 * rebuild each text as the shared start followed by its remainder.
 */
#include "model/TrechoTextos.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qb::core {

TrechoTextos::TrechoTextos(const QStringList& textos) {
    Construtor c;
    for (const QString& t : textos)
        c.Adiciona(t);
    *this = c.Termina();
}

void TrechoTextos::Construtor::Fecha() {
    // The ends are stored as quint32, so a total of more than 4294967295 characters cannot be
    // recorded. The builder is emptied before the throw, which leaves it usable.
    if (quint64(m_textos.size()) > std::numeric_limits<quint32>::max()) {
        Recomeca();
        throw std::length_error("run of texts too long");
    }
    m_fins.push_back(quint32(m_textos.size()));
}

void TrechoTextos::Construtor::Recomeca() {
    m_textos.resize(0);
    m_fins.clear();
}

TrechoTextos TrechoTextos::Construtor::Termina() {
    TrechoTextos r;
    // With no text added, m_dados stays null: size() is 0 and isEmpty() is true.
    if (m_fins.empty()) {
        Recomeca();
        return r;
    }
    const QStringView todos(m_textos);
    // Text i runs from the previous end up to its own end. For example, with fins {3, 7}, text 1
    // is characters 3 to 6.
    auto texto = [&](size_t i) {
        const qsizetype de = i ? qsizetype(m_fins[i - 1]) : 0;
        return todos.mid(de, qsizetype(m_fins[i]) - de);
    };
    // The longest start all texts share.
    const QStringView primeiro = texto(0);
    qsizetype comum = primeiro.size();
    // Each text can only shorten the match. For "ab/x", "ab/y" and "a", comum is 4, then 3, then
    // 1. The loop stops early once comum reaches 0.
    for (size_t i = 1; i < m_fins.size() && comum > 0; ++i) {
        const QStringView t = texto(i);
        const qsizetype n = std::min(comum, t.size());
        qsizetype k = 0;
        while (k < n && t[k] == primeiro[k])
            ++k;
        comum = k;
    }
    auto d = std::make_shared<Dados>();
    d->prefixo = primeiro.left(comum).toString();
    d->fins.reserve(m_fins.size());
    // Latin-1 or not is settled on the rests alone: the start is kept apart.
    bool latin1 = true;
    for (size_t i = 0; i < m_fins.size() && latin1; ++i) {
        const QStringView resto = texto(i).mid(comum);
        latin1 =
            std::all_of(resto.begin(), resto.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    }
    // This is every character less the shared start, counted once per text. For example, 3 texts
    // of 10 characters sharing 4 give 30 - 12 = 18.
    const qsizetype total = m_textos.size() - comum * qsizetype(m_fins.size());
    // The Latin-1 block is sized exactly and filled through a pointer; the UTF-16 one is reserved
    // and then appended to.
    if (latin1)
        d->restos1.resize(total);
    else
        d->restos.reserve(total);
    char* escrita = latin1 ? d->restos1.data() : nullptr;
    qsizetype fim = 0;
    for (size_t i = 0; i < m_fins.size(); ++i) {
        const QStringView resto = texto(i).mid(comum);
        if (latin1) {
            for (const QChar c : resto)
                *escrita++ = char(c.unicode());
        } else {
            d->restos.append(resto);
        }
        fim += resto.size();
        // Ends accumulate across all the remainders, so inicioResto(i) is simply the end of text
        // i-1.
        d->fins.push_back(quint32(fim));
        // Keeping the longest remainder lets ParaCada reserve its buffer once for every text.
        d->maiorResto = std::max(d->maiorResto, resto.size());
    }
    r.m_dados = std::move(d);
    Recomeca();
    return r;
}

QString TrechoTextos::at(qsizetype i) const {
    Q_ASSERT(i >= 0 && i < size());
    QString t;
    // The reservation is exact: the shared start plus this text's remainder, which runs from
    // inicioResto(i) to fins[i].
    t.reserve(m_dados->prefixo.size() + qsizetype(m_dados->fins[size_t(i)]) - inicioResto(i));
    t.append(m_dados->prefixo);
    anexaResto(t, i);
    return t;
}

QStringList TrechoTextos::Itens() const {
    QStringList r;
    r.reserve(size());
    // ParaCada reuses a single buffer for every text, and append stores a copy of each one.
    ParaCada([&](const QString& t) { r.append(t); });
    return r;
}

bool operator==(const TrechoTextos& a, const TrechoTextos& b) {
    // The same block, or two empty runs, compare equal; a run with no block never equals one that
    // has a block.
    if (a.m_dados == b.m_dados) return true;
    if (!a.m_dados || !b.m_dados) return false;
    const TrechoTextos::Dados &x = *a.m_dados, &y = *b.m_dados;
    // Either form is the one the characters call for, so equal runs match field for field.
    return x.fins == y.fins && x.prefixo == y.prefixo && x.restos == y.restos &&
           x.restos1 == y.restos1;
}

} // namespace qb::core
