/*
 * Runs the events mode. It builds the journal's options from the request and the settings file,
 * opens the journal, and takes one of three paths: acknowledge one machine's events, list the
 * events recorded since a day, or rebuild the root, compare it with the journal's known states,
 * record that reading and print its events. Results go to stdout as JSON or text. Any journal
 * failure goes through falha to stderr with exit status 1, before anything is printed.
 */
#include "ComandoEventos.h"

#include "events/ComparadorEstados.h"
#include "events/EventJournal.h"
#include "loading/Reconstrucao.h"
#include "report/RelatorioEventos.h"
#include "settings/IniFile.h"
#include "settings/PastaConfiguracao.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

using namespace qb::core;

namespace qb {

namespace {

void escreve(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
}

// The journal's own words are for the window, which keeps what it could not
// write; the report ends here, so it says what became of this run.
int falha(const QString& motivo) {
    // Two stderr lines: the reason, then a line saying this run recorded and printed nothing.
    std::fprintf(stderr, "%s: %s\n%s: nothing was recorded or printed\n",
                 qPrintable(QCoreApplication::applicationName()), motivo.toLocal8Bit().constData(),
                 qPrintable(QCoreApplication::applicationName()));
    return 1;
}

// The journal the window uses, unless --banco names another.
JournalOptions opcoes(const PedidoEventos& p) {
    JournalOptions o;
    IniFile ini(ArquivoConfiguracao(PastaConfiguracao()));
    const bool lido = ini.load();
    const QString secao = QStringLiteral("Eventos");
    // --banco wins; otherwise Banco under [Eventos] when the settings file loaded; otherwise an
    // empty location.
    o.location =
        p.banco ? *p.banco : (lido ? ini.readString(secao, QStringLiteral("Banco")) : QString());
    // readInteger gets the default keepDays, so a missing key keeps it; an unreadable settings
    // file leaves it untouched.
    if (lido) o.keepDays = ini.readInteger(secao, QStringLiteral("DiasGuardados"), o.keepDays);
    return o;
}

} // namespace

int ComandoEventos(const PedidoEventos& p) {
    const auto diario = OpenEventJournal(opcoes(p));
    // The journal's own message is used when it has one; otherwise a generic reason naming the
    // journal's description.
    const auto motivo = [&] {
        const QString m = diario->takeMessage();
        return m.isEmpty() ? QStringLiteral("o diário de eventos (%1) não pôde ser usado")
                                 .arg(diario->description())
                           : m;
    };
    // A journal moved aside and started afresh is usable: say so, go on.
    if (const QString aviso = diario->takeMessage(); !aviso.isEmpty()) {
        // A message right after opening is a warning, but it only lets the run go on if the
        // journal can flush; otherwise it becomes the failure reason.
        if (!diario->flush()) return falha(aviso);
        std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                     aviso.toLocal8Bit().constData());
    }
    const QString raiz = JournalRootKey(p.raiz);

    if (p.reconhece) {
        // An empty result means the journal failed; otherwise it holds the number of events
        // acknowledged, which may be 0.
        const auto n = diario->acknowledge(raiz, *p.reconhece, CurrentUserName(), p.agora);
        if (!n) return falha(motivo());
        if (p.json)
            escreve(QStringLiteral("{\"Reconhecidos\":%1}\n").arg(*n));
        else
            escreve(QStringLiteral("%1 evento(s) reconhecido(s)\n").arg(*n));
        return 0;
    }

    QList<Evento> eventos;
    if (p.desde) {
        const auto todos = diario->events(raiz, *p.desde);
        if (!todos) return falha(motivo());
        eventos = *todos;
    } else {
        const auto conhecidos = diario->knownStates(raiz);
        if (!conhecidos) return falha(motivo());
        ComparadorEstados comparador(*conhecidos, QLocale());
        // The root is rebuilt at the request's "now", the same moment that is then compared and
        // recorded.
        const auto modelo = std::make_shared<const Modelo>(Reconstroi(p.raiz, p.agora));
        const Leitura leitura = comparador.Compara(modelo, p.agora);
        // Only Recorded counts as success, so events are printed only once the reading is stored.
        if (diario->record(raiz, leitura, p.agora) != EventJournal::Status::Recorded)
            return falha(motivo());
        eventos = leitura.Eventos;
    }
    // The JSON is one line, so a newline is added to it; the text form is written as EventosTexto
    // returns it.
    escreve(p.json ? EventosJson(eventos) + u'\n' : EventosTexto(eventos));
    return 0;
}

} // namespace qb
