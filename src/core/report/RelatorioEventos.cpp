/*
 * Prints a list of events in two ways, as one JSON object holding an Eventos list or as text with
 * one line per event; small helpers turn an optional state into a number or null, and day numbers
 * into dated text.
 */
#include "report/RelatorioEventos.h"

#include "loading/JsonEscrita.h"
#include "model/DiaNumero.h"
#include "report/TextoRelatorio.h"

namespace qb::core {

namespace {

void estado(JsonEscrita& w, const std::optional<EstadoAlarme>& e) {
    // Called after Chave, so the number or null becomes that key's value.
    if (e)
        w.Inteiro(int(*e));
    else
        w.Bruto(QStringLiteral("null"));
}

// Minutes are the finest unit; the measurement date passes yyyy-MM-dd to show the date alone.
QString dia(double d, const char* formato = "yyyy-MM-dd HH:mm") {
    return DataHoraDeDia(d).toString(QLatin1String(formato));
}

QString palavra(const std::optional<EstadoAlarme>& e) {
    // PalavraEstado's word trimmed of blanks; an absent state, as for a machine that appeared or
    // vanished, reads (ausente).
    return e ? PalavraEstado(*e).trimmed() : QStringLiteral("(ausente)");
}

QString numero(double v) {
    // Seven significant digits: 6.5 stays 6.5, and 1234567.8 becomes 1234568.
    return QString::number(v, 'g', 7);
}

} // namespace

QString EventosJson(const QList<Evento>& eventos) {
    JsonEscrita w;
    w.AbreObjeto().Chave(QStringLiteral("Eventos")).AbreLista();
    for (const Evento& e : eventos) {
        w.AbreObjeto();
        w.Chave(QStringLiteral("Quando")).Numero(e.Quando);
        w.Chave(QStringLiteral("Maquina")).Texto(e.Maquina);
        estado(w.Chave(QStringLiteral("De")), e.De);
        estado(w.Chave(QStringLiteral("Para")), e.Para);
        w.Chave(QStringLiteral("Data")).Numero(e.Data);
        w.Chave(QStringLiteral("Banda")).Texto(e.Banda.Caminho);
        w.Chave(QStringLiteral("Valor")).Numero(e.Banda.Valor);
        w.Chave(QStringLiteral("Alarme_1")).Numero(e.Banda.Alarme_1);
        w.Chave(QStringLiteral("Alarme_2")).Numero(e.Banda.Alarme_2);
        w.Chave(QStringLiteral("Reconhecido"));
        // Reconhecido is always written: an object with who and when, or null.
        if (e.Reconhecido()) {
            w.AbreObjeto();
            w.Chave(QStringLiteral("Por")).Texto(e.ReconhecidoPor);
            w.Chave(QStringLiteral("Em")).Numero(e.ReconhecidoEm);
            w.FechaObjeto();
        } else {
            w.Bruto(QStringLiteral("null"));
        }
        w.FechaObjeto();
    }
    w.FechaLista().FechaObjeto();
    return w.Resultado();
}

QString EventosTexto(const QList<Evento>& eventos) {
    QString s;
    for (const Evento& e : eventos) {
        s += QStringLiteral("%1  %2: %3 -> %4")
                 .arg(dia(e.Quando), EscapaControles(e.Maquina), palavra(e.De), palavra(e.Para));
        // The detail in parentheses appears only with a reading date above 0 or a band path, and
        // its parts are joined by a comma.
        if (e.Data > 0 || !e.Banda.Caminho.isEmpty()) {
            QStringList detalhe;
            if (e.Data > 0) detalhe << QStringLiteral("medição ") + dia(e.Data, "yyyy-MM-dd");
            if (!e.Banda.Caminho.isEmpty())
                detalhe << QStringLiteral("%1 = %2; %3 / %4")
                               .arg(EscapaControles(e.Banda.Caminho), numero(e.Banda.Valor),
                                    numero(e.Banda.Alarme_1), numero(e.Banda.Alarme_2));
            s += QStringLiteral("  (") + detalhe.join(QStringLiteral(", ")) + u')';
        }
        if (e.Reconhecido())
            s += QStringLiteral("  reconhecido por %1 em %2")
                     .arg(EscapaControles(e.ReconhecidoPor), dia(e.ReconhecidoEm));
        s += u'\n';
    }
    return s;
}

} // namespace qb::core
