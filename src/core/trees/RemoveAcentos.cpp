/*
 * Folds text through one 256-entry table built at compile time; codes from 256 up pass through
 * unchanged. The in-place fold first scans for the first character the table changes and writes
 * only from there on.
 */
#include "trees/RemoveAcentos.h"

#include <array>

namespace qb::core {

namespace {

// Every character that folding changes lies below U+0100, so one table covers it.
struct TabelaDobra {
    std::array<char16_t, 256> para{};
    constexpr TabelaDobra() {
        for (int c = 0; c < 256; ++c)
            para[c] = char16_t(c);
        constexpr char16_t acentos[] = u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ";
        constexpr char16_t simples[] = u"aaeouaoaeioucuAAEOUAOAEIOUCU";
        // The two strings pair position by position, so they must stay the same length; the loop
        // ends at the terminating zero.
        for (int i = 0; acentos[i] != 0; ++i)
            para[acentos[i]] = simples[i];
        // Runs after the accent pass, so 'á' becomes 'a' and then 'A'.
        for (int c = 0; c < 256; ++c)
            if (para[c] >= u'a' && para[c] <= u'z') para[c] = char16_t(para[c] - u'a' + u'A');
    }
};
constexpr TabelaDobra k_tabela;

inline char16_t dobra(char16_t c) {
    return c < 256 ? k_tabela.para[c] : c;
}

} // namespace

void RemoveAcentos(QString& texto) {
    const qsizetype n = texto.size();
    const QChar* lido = texto.constData();
    qsizetype i = 0;
    while (i < n && dobra(lido[i].unicode()) == lido[i].unicode())
        ++i;
    if (i == n) return; // nothing to fold: leave the data shared
    // Only here does the string detach, once a change is certain.
    QChar* p = texto.data();
    for (; i < n; ++i)
        p[i] = QChar(dobra(p[i].unicode()));
}

QString TextoDobrado(const QString& texto) {
    QString r = texto;
    RemoveAcentos(r);
    return r;
}

void TextoDobrado(QStringView texto, QString& destino) {
    destino.resize(texto.size());
    QChar* p = destino.data();
    const QChar* q = texto.data();
    for (qsizetype i = 0; i < texto.size(); ++i)
        p[i] = QChar(dobra(q[i].unicode()));
}

} // namespace qb::core
