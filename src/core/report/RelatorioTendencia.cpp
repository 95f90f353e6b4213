/*
 * Writes trend results as JSON: a list of forecast rows for the plant, and one band's series
 * together with its forecast as a single object.
 */
#include "report/RelatorioTendencia.h"

#include <charconv>

namespace qb::core {

namespace {
// A 32-bit value as it was read: 0.1 stays 0.1, not its double's 0.10000000149.
QString textoFloat(float f) {
    char b[32];
    // std::to_chars on a float with no format given writes the shortest text that reads back as
    // the same float; r.ptr marks where that text ends.
    const auto r = std::to_chars(b, b + sizeof b, f);
    return QString::fromLatin1(b, r.ptr - b);
}
} // namespace

void EscrevePrevisaoJson(const QList<ItemPrevisao>& previsao, JsonEscrita& w) {
    w.AbreLista();
    for (const ItemPrevisao& item : previsao) {
        w.AbreObjeto();
        w.Chave(QStringLiteral("Caminho")).Texto(item.Caminho());
        w.Chave(QStringLiteral("DiasParaCritico")).Numero(item.DiasParaCritico);
        w.Chave(QStringLiteral("Estado")).Inteiro(item.Ultimo.Estado);
        w.Chave(QStringLiteral("Cruzamento")).Numero(item.DataCruzamento);
        w.Chave(QStringLiteral("R2")).Numero(item.R2);
        w.FechaObjeto();
    }
    w.FechaLista();
}

QString TendenciaJson(const QString& caminho, const SerieBanda* serie) {
    JsonEscrita w;
    w.AbreObjeto();
    w.Chave(QStringLiteral("Caminho")).Texto(caminho);
    w.Chave(QStringLiteral("Serie")).AbreLista();
    if (serie) {
        for (const PontoSerie& p : serie->Pontos) {
            w.AbreObjeto();
            w.Chave(QStringLiteral("Data")).Numero(p.Data);
            // Written raw so the float's own text goes out as a bare JSON number instead of being
            // widened to a double first.
            w.Chave(QStringLiteral("Valor")).Bruto(textoFloat(p.Valor));
            w.Chave(QStringLiteral("Alarme_1")).Bruto(textoFloat(p.Alarme_1));
            w.Chave(QStringLiteral("Alarme_2")).Bruto(textoFloat(p.Alarme_2));
            w.Chave(QStringLiteral("Estado")).Inteiro(p.Estado);
            w.FechaObjeto();
        }
    }
    w.FechaLista();
    w.Chave(QStringLiteral("Previsao"));
    // Previsao is always present: null when there is no series, or when the series has no
    // forecast.
    if (serie && serie->Previsao) {
        w.AbreObjeto();
        w.Chave(QStringLiteral("Inclinacao")).Numero(serie->Previsao->Inclinacao);
        w.Chave(QStringLiteral("Cruzamento")).Numero(serie->Previsao->DataCruzamento);
        w.Chave(QStringLiteral("DiasParaCritico")).Numero(serie->Previsao->DiasParaCritico);
        w.Chave(QStringLiteral("R2")).Numero(serie->Previsao->R2);
        w.FechaObjeto();
    } else {
        w.Bruto(QStringLiteral("null"));
    }
    w.FechaObjeto();
    return w.Resultado();
}

} // namespace qb::core
