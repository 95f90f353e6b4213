#include "views/LargurasColunas.h"

namespace qb::app {

QList<int> EsticaLarguras(QList<int> naturais, int disponivel) {
    qint64 soma = 0;
    for (int w : naturais)
        soma += w;
    if (soma <= 0 || soma >= disponivel) return naturais;
    const qsizetype n = naturais.size();
    int usado = 0;
    for (qsizetype c = 0; c < n; ++c) {
        naturais[c] =
            c == n - 1 ? disponivel - usado : int(qint64(naturais[c]) * disponivel / soma);
        usado += naturais[c];
    }
    return naturais;
}

} // namespace qb::app
