#pragma once

#include "events/ComparadorEstados.h"
#include "events/Evento.h"

#include <QString>
#include <memory>
#include <optional>

namespace qb::core {

// Where the journal lives and how long it keeps events.
struct JournalOptions {
    // Empty: the SQLite file DefaultJournalPath(). "postgresql://..." or
    // "postgres://...": a PostgreSQL database named by a libpq URI
    // ("postgresql:///quelbrim?host=/run/postgresql&user=ana"); a password in
    // it is refused (libpq reads it from ~/.pgpass or PGPASSFILE). Anything
    // else: the path of a SQLite file.
    QString location;
    int keepDays = 730;        // events detected longer ago are removed when a reading is recorded
    int lockWaitMs = 2000;     // how long a write waits for another writer's lock
    int connectTimeoutSec = 5; // PostgreSQL: how long to wait for a server that does not answer
};

// The events journal: every root's events and last known machine states, kept
// across restarts and, on a PostgreSQL server, shared by a team (what one
// program records or acknowledges, all see).
//
// Roots are keyed by JournalRootKey. Day numbers as everywhere (DiaNumero.h).
//
// Threads: an instance holds one database connection and must be used only
// from the thread that created it. A window keeps one on its rebuild worker
// (knownStates, record) and opens another on the UI thread (events,
// acknowledge); both see the same data.
//
// A window's use, one root:
//   worker thread, when the root is opened:
//     journal = OpenEventJournal(options);
//     ComparadorEstados comparador(journal->knownStates(key).value_or(std::nullopt));
//     (an unreachable journal: the first reading then records and reports nothing)
//   worker thread, after each reading:
//     Leitura l = comparador.Compara(vistas.modelo, agora);
//     journal->record(key, l, agora);  // Pending: tell takeMessage() once, go on
//     hand l.Eventos to the UI thread (plain values) for the notification;
//   UI thread, its own OpenEventJournal(options): events(key) for the list,
//     acknowledge(...) for "Reconhecer".
//
// Failures never throw. A journal that cannot be reached (a locked or
// read-only file, a server that is down or refuses) keeps what record() was
// given in memory and writes it at a later call once the journal answers;
// meanwhile queries answer nullopt. Each failure is described once by
// takeMessage(), in Portuguese, for a status bar or stderr.
class EventJournal {
public:
    enum class Status {
        Recorded, // written, in one transaction
        Pending,  // kept in memory until the journal can be written (see takeMessage)
    };

    virtual ~EventJournal() = default;

    // The last known states of root's machines; an empty optional inside
    // means the root was never recorded. nullopt when the journal cannot be read.
    virtual std::optional<std::optional<EstadosMaquinas>> knownStates(const QString& root) = 0;

    // Records one reading of root (ComparadorEstados::Compara), with whatever
    // earlier readings are still pending, in one transaction per root; then
    // removes the events detected more than keepDays before agora. An event
    // already recorded (same root, machine, states, date and worst band, by
    // another program sharing the journal) is recorded once.
    virtual Status record(const QString& root, const Leitura& leitura, double agora) = 0;

    // Opens the journal if need be and tries again to write what is pending;
    // true when the journal answered and nothing is left pending.
    virtual bool flush() = 0;
    virtual bool hasPending() const = 0;

    // root's events detected at or after desde (a day number), oldest first,
    // each with its Id. nullopt when the journal cannot be read.
    virtual std::optional<QList<Evento>> events(const QString& root, double desde = 0) = 0;

    // Acknowledges root's events not yet acknowledged: of one machine (all
    // machines when maquina is empty), or the events of the given ids. Returns
    // how many were acknowledged now; nullopt when the journal cannot be written.
    virtual std::optional<int> acknowledge(const QString& root, const QString& maquina,
                                           const QString& quem, double quando) = 0;
    virtual std::optional<int> acknowledge(const QString& root, const QList<qint64>& ids,
                                           const QString& quem, double quando) = 0;

    // How many of root's events nobody acknowledged yet ("Não reconhecidos = N");
    // nullopt when the journal cannot be read.
    virtual std::optional<int> unacknowledged(const QString& root) = 0;

    // The message of a failure not yet told (empty when none): each failure
    // is told once, until the journal answers again.
    virtual QString takeMessage() = 0;

    // A one-line description of where the journal is ("SQLite: /path", "PostgreSQL: db@host").
    virtual QString description() const = 0;
};

// The default SQLite file: eventos.sqlite in the user's data folder,
// ~/.local/share/Drevanto/Quelbrim/ on Linux.
QString DefaultJournalPath();

// Opens (creating or migrating as needed) the journal at options.location.
// Never null: a journal that cannot be opened yet answers as described above.
// A SQLite file that is corrupt or belongs to another program is moved aside
// (renamed with a ".corrompido-<time>" suffix, never deleted) and a fresh
// journal takes its place; takeMessage() tells where it went.
std::unique_ptr<EventJournal> OpenEventJournal(const JournalOptions& options);

// The key a root folder is journalled under: its absolute, cleaned path (no
// trailing separator). The window and the report key a root alike.
QString JournalRootKey(const QString& folder);

// The user's name as acknowledgements record it ("quem").
QString CurrentUserName();

} // namespace qb::core
