/*
 * Each value keeps its text in one of two forms, told apart by m_tamanho. A value of 0 to 22 is a
 * count of Latin-1 bytes in m_letras. The marker kLongo means m_letras holds the address of a
 * QString that this value owns. Copies, moves and comparisons look at that marker first.
 */
#include "model/TextoCurto.h"

namespace qb::core {

void TextoCurto::atribui(QStringView s) {
    // For example, "45000.25" has 8 characters, all at or below 0xFF, so it is kept in place with
    // m_tamanho 8. A text of 23 characters, or one holding any character above 0xFF, falls through
    // to the QString form.
    if (s.size() <= kMax) {
        bool latin1 = true;
        for (const QChar c : s)
            latin1 = latin1 && c.unicode() <= 0xFF;
        if (latin1) {
            for (qsizetype i = 0; i < s.size(); ++i)
                m_letras[i] = static_cast<char>(s[i].unicode());
            m_tamanho = static_cast<unsigned char>(s.size());
            return;
        }
    }
    auto* p = new QString(s.toString());
    // Only the pointer's bytes are stored; the static_assert in the header guarantees that
    // m_letras has room for them.
    std::memcpy(m_letras, &p, sizeof p);
    m_tamanho = kLongo;
}

TextoCurto::TextoCurto(QLatin1String s) {
    if (s.size() <= kMax) {
        // The characters are Latin-1 already, so they are copied byte for byte, with no check on
        // each one.
        std::memcpy(m_letras, s.data(), size_t(s.size()));
        m_tamanho = static_cast<unsigned char>(s.size());
    } else {
        atribui(QString(s));
    }
}

void TextoCurto::copia(const TextoCurto& o) {
    if (o.longo()) {
        // A long text is given a QString of its own, so that the copy and the original each delete
        // only their own.
        auto* p = new QString(*o.texto());
        std::memcpy(m_letras, &p, sizeof p);
    } else {
        std::memcpy(m_letras, o.m_letras, sizeof m_letras);
    }
    m_tamanho = o.m_tamanho;
}

void TextoCurto::libera() noexcept {
    if (longo()) delete texto();
    // Resetting to 0 leaves an empty short value, so a later libera or the destructor deletes
    // nothing a second time.
    m_tamanho = 0;
}

QString TextoCurto::toString() const {
    if (longo()) return *texto();
    if (m_tamanho == 0) return {};
    return QString::fromLatin1(m_letras, m_tamanho);
}

bool operator==(const TextoCurto& a, QStringView b) noexcept {
    if (a.longo()) return QStringView(*a.texto()) == b;
    if (b.size() != a.m_tamanho) return false;
    for (int i = 0; i < a.m_tamanho; ++i)
        if (b[i].unicode() != static_cast<unsigned char>(a.m_letras[i])) return false;
    return true;
}

bool operator==(const TextoCurto& a, const TextoCurto& b) noexcept {
    // Each text has one form: short Latin-1 ones always in place.
    if (a.longo() != b.longo()) return false;
    if (a.longo()) return *a.texto() == *b.texto();
    return a.m_tamanho == b.m_tamanho && std::memcmp(a.m_letras, b.m_letras, a.m_tamanho) == 0;
}

} // namespace qb::core
