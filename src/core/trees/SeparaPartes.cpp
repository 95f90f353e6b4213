/*
 * Splits a path entry by walking character pointers up to its first NUL. Each part is a view into
 * the entry or, when quoted or holding U+00FF, a text of its own kept in the output and viewed
 * from there. After each part the separator is consumed: control characters, then at most one
 * backslash and the controls after it.
 */
#include "trees/SeparaPartes.h"

#include <algorithm>

namespace qb::core {

namespace {

// Blanks are not separators here: they stand in for the "ÿ" they were swapped with.
inline bool controle(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= 31;
}

constexpr QChar k_ypsilon(0xFF);

} // namespace

void SeparaPartes(QStringView entrada, PartesCaminho& saida) {
    saida.Clear();
    const QChar* p = entrada.data();
    const QChar* fim = std::find(p, p + entrada.size(), QChar(u'\0'));

    // Both branches send their own texts here, so U+00FF turns back into a blank in one place.
    auto propria = [&](QString texto) {
        texto.replace(k_ypsilon, QChar(u' '));
        saida.textosProprios.push_back(std::move(texto));
        // QString data lives on the heap: the view survives the vector growing
        saida.partes.append(QStringView(saida.textosProprios.back()));
    };

    while (p < fim && controle(*p))
        ++p;
    while (p < fim) {
        if (*p == u'"') {
            ++p;
            QString texto;
            // Example: "a""b"\c gives a"b, then c: a doubled quote appends one quote and the
            // search resumes after both.
            for (;;) {
                const QChar* aspa = std::find(p, fim, QChar(u'"'));
                texto.append(p, aspa - p);
                if (aspa == fim) {
                    p = fim;
                    break;
                }
                if (aspa + 1 < fim && aspa[1] == u'"') {
                    texto.append(QChar(u'"'));
                    p = aspa + 2;
                    continue;
                }
                p = aspa + 1;
                break;
            }
            propria(std::move(texto));
        } else {
            const QChar* inicio = p;
            bool ypsilon = false;
            for (; p < fim && !controle(*p) && *p != u'\\'; ++p)
                ypsilon |= *p == k_ypsilon;
            if (ypsilon)
                propria(QString(inicio, p - inicio));
            else
                saida.partes.append(QStringView(inicio, p - inicio));
        }

        while (p < fim && controle(*p))
            ++p;
        if (p < fim && *p == u'\\') {
            // Only a backslash that is the entry's last character adds the empty part; one
            // followed by control characters alone does not.
            if (p + 1 == fim) saida.partes.append(QStringView());
            do
                ++p;
            while (p < fim && controle(*p));
        }
    }
}

QStringList SeparaPartes(const QString& entrada) {
    PartesCaminho partes;
    SeparaPartes(entrada, partes);
    QStringList r;
    r.reserve(partes.partes.size());
    for (QStringView v : partes.partes)
        r << v.toString();
    return r;
}

} // namespace qb::core
