#pragma once

#include "events/Evento.h"
#include "model/DobraCaixa.h"
#include "model/Modelo.h"

#include <QLocale>
#include <QStringList>
#include <memory>
#include <optional>

namespace qb::core {

// What one reading changed, as a journal records it in one transaction: the
// events, the machines whose known state is new or different (every machine
// on a root's first reading), and the machines no longer there.
struct Leitura {
    QList<Evento> Eventos;
    EstadosMaquinas Atualizados;
    QStringList Removidos;
    bool Vazia() const { return Eventos.isEmpty() && Atualizados.isEmpty() && Removidos.isEmpty(); }
};

// Compares each reading of one root folder with the last known state of its
// machines and tells what changed: a machine that appeared, vanished, worsened
// or improved is an event; one whose state stayed the same is none, even when
// its newest date or worst band moved (those are only remembered).
//
// Starts from the states a journal kept (EventJournal::knownStates): the first
// reading after a restart then reports what changed while nothing ran. A root
// never read before (nullopt) has its first reading recorded with no event.
//
// Incremental: a machine whose record and readings are the very objects of the
// previous reading's (what a rebuild keeps of a machine whose files did not
// change) is not looked at again; only changed machines have their worst band
// worked out.
//
// Plain value, no thread of its own: use it from one thread at a time (the
// rebuild's worker, after each reading). It keeps the previous model alive
// until the next reading.
class ComparadorEstados {
public:
    explicit ComparadorEstados(std::optional<EstadosMaquinas> conhecidos,
                               const QLocale& locale = QLocale::system());

    // The reading's changes; agora (a day number) is each event's Quando.
    // The known states move on to this reading's whether or not the caller
    // manages to record them.
    Leitura Compara(std::shared_ptr<const Modelo> modelo, double agora);

    const EstadosMaquinas& Conhecidos() const { return m_conhecidos; }

private:
    EstadosMaquinas m_conhecidos;
    bool m_primeira; // nothing known yet: record, report nothing
    std::shared_ptr<const Modelo> m_anterior;
    DobraCaixa m_dobra;
};

} // namespace qb::core
