/*
 * Builds JSON text by appending to one string in the order calls are made. Every writer except the
 * two closers first calls virgula, which puts a comma between siblings and leaves none right after
 * a key. Openers reset m_primeiro so a container's first child gets no comma. Nothing checks that
 * opens and closes balance or that keys alternate with values.
 */
#include "loading/JsonEscrita.h"

#include "loading/Json.h"

namespace qb::core {

// Chave sets m_depoisChave so its value follows the colon directly: Chave("a"), Inteiro(1),
// Chave("b") gives "a":1,"b":.
void JsonEscrita::virgula() {
    if (m_depoisChave) {
        m_depoisChave = false;
        return;
    }
    if (!m_primeiro) m_s += u',';
    m_primeiro = false;
}

JsonEscrita& JsonEscrita::AbreObjeto() {
    virgula();
    m_s += u'{';
    m_primeiro = true;
    return *this;
}
// Setting m_primeiro false gives the next sibling a comma.
JsonEscrita& JsonEscrita::FechaObjeto() {
    m_s += u'}';
    m_primeiro = false;
    return *this;
}
JsonEscrita& JsonEscrita::AbreLista() {
    virgula();
    m_s += u'[';
    m_primeiro = true;
    return *this;
}
JsonEscrita& JsonEscrita::FechaLista() {
    m_s += u']';
    m_primeiro = false;
    return *this;
}
JsonEscrita& JsonEscrita::Chave(const QString& k) {
    virgula();
    m_s += Escapa(k);
    m_s += u':';
    m_depoisChave = true;
    return *this;
}
JsonEscrita& JsonEscrita::Texto(const QString& s) {
    virgula();
    m_s += Escapa(s);
    return *this;
}
JsonEscrita& JsonEscrita::Inteiro(qint64 v) {
    virgula();
    m_s += QString::number(v);
    return *this;
}
JsonEscrita& JsonEscrita::Numero(double v) {
    virgula();
    m_s += json::TextoNumero(v);
    return *this;
}
JsonEscrita& JsonEscrita::Booleano(bool b) {
    virgula();
    m_s += b ? QStringLiteral("true") : QStringLiteral("false");
    return *this;
}
// Appended as given, with no check that it is JSON.
JsonEscrita& JsonEscrita::Bruto(const QString& j) {
    virgula();
    m_s += j;
    return *this;
}

QString JsonEscrita::Escapa(const QString& s) {
    QString r;
    r.reserve(s.size() + 2);
    r += u'"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'"':
            r += QStringLiteral("\\\"");
            break;
        case u'\\':
            r += QStringLiteral("\\\\");
            break;
        case u'\n':
            r += QStringLiteral("\\n");
            break;
        case u'\r':
            r += QStringLiteral("\\r");
            break;
        case u'\t':
            r += QStringLiteral("\\t");
            break;
        case u'\b':
            r += QStringLiteral("\\b");
            break;
        case u'\f':
            r += QStringLiteral("\\f");
            break;
        default:
            if (c.unicode() < 0x20)
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                r += c;
        }
    }
    r += u'"';
    return r;
}

} // namespace qb::core
