#include "trees/FiltroPalavras.h"

#include <array>

namespace qb::core {

namespace {

// Every Latin-1 character folds through one table; the rest of the BMP goes
// through QChar, which is slower but rare in names. A zero entry drops the
// character.
struct TabelaLatin1 {
    std::array<char16_t, 256> para{};
    TabelaLatin1() {
        for (int c = 0; c < 256; ++c) {
            QChar q{char16_t(c)};
            if (q.decompositionTag() == QChar::Canonical) q = q.decomposition().at(0);
            para[size_t(c)] = q.toCaseFolded().unicode();
        }
    }
};

const TabelaLatin1& latin1() {
    static const TabelaLatin1 t;
    return t;
}

char16_t dobraFora(char16_t c) {
    QChar q(c);
    if (q.isSurrogate()) return c;
    if (q.category() == QChar::Mark_NonSpacing || q.category() == QChar::Mark_Enclosing) return 0;
    // A canonical decomposition starts with the base letter (possibly itself
    // decomposable, as in ệ: e with circumflex, then dot below).
    for (int i = 0; i < 4 && q.decompositionTag() == QChar::Canonical; ++i)
        q = q.decomposition().at(0);
    return q.toCaseFolded().unicode();
}

} // namespace

void FiltroPalavras::Dobra(QStringView texto, QString& destino) {
    const auto& t = latin1().para;
    destino.resize(texto.size());
    QChar* p = destino.data();
    qsizetype n = 0;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        const char16_t d = u < 256 ? t[u] : dobraFora(u);
        if (d != 0) p[n++] = QChar(d);
    }
    destino.truncate(n);
}

QString FiltroPalavras::Dobra(QStringView texto) {
    QString r;
    Dobra(texto, r);
    return r;
}

FiltroPalavras::FiltroPalavras(QStringView digitado) {
    QString palavra;
    const auto fecha = [&] {
        if (palavra.isEmpty()) return;
        const QString d = Dobra(palavra);
        palavra.clear();
        if (d.isEmpty() || m_palavras.contains(d) || m_palavras.size() == 64) return;
        m_palavras.append(d);
    };
    for (QChar c : digitado) {
        if (c.isSpace())
            fecha();
        else
            palavra.append(c);
    }
    fecha();
    m_todas = m_palavras.isEmpty() ? 0 : ~Mascara(0) >> (64 - m_palavras.size());
}

FiltroPalavras::Mascara FiltroPalavras::Encontradas(QStringView texto) const {
    if (m_palavras.isEmpty()) return 0;
    Dobra(texto, m_dobrado);
    Mascara m = 0;
    for (qsizetype i = 0; i < m_palavras.size(); ++i)
        if (m_dobrado.contains(m_palavras[i])) m |= Mascara(1) << i;
    return m;
}

bool FiltroPalavras::AceitaAlguma(const QStringList& textos) const {
    Mascara m = 0;
    for (const QString& t : textos) {
        m |= Encontradas(t);
        if (m == m_todas) return true;
    }
    return m == m_todas;
}

} // namespace qb::core
