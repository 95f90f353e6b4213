#include "model/DobraCaixa.h"

namespace qb::core {

namespace {

QString minusculaAscii(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && !(s[i] >= u'A' && s[i] <= u'Z'))
        ++i;
    if (i == s.size()) return s; // nothing to change: share the text
    QString r = s;
    for (QChar* c = r.data() + i; c != r.data() + r.size(); ++c)
        if (*c >= u'A' && *c <= u'Z') *c = QChar(c->unicode() + 32);
    return r;
}

bool ehAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

} // namespace

DobraCaixa::DobraCaixa(const QLocale& locale) : m_locale(locale) {
    // The locale's own mapping of every ASCII character, checked once. Case
    // mapping of ASCII text depends on no context, so the characters can be
    // checked all in one text.
    QString todos(128, Qt::Uninitialized);
    for (int c = 0; c < 128; ++c)
        todos[c] = QChar(c);
    m_asciiComum = m_locale.toLower(m_locale.toUpper(todos)) == minusculaAscii(todos);
}

QString DobraCaixa::operator()(const QString& s) const {
    if (m_asciiComum && ehAscii(s)) return minusculaAscii(s);
    return m_locale.toLower(m_locale.toUpper(s));
}

} // namespace qb::core
