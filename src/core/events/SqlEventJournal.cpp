/*
 * Keeps the event journal in SQLite or PostgreSQL through Qt SQL, with one named connection per
 * SqlEventJournal. The constructor only configures that connection. Each public call goes through
 * ensureOpen, which opens lazily, moves an unusable SQLite file aside and runs migrate; on
 * failure, fail closes the connection so the next call retries. record merges each root's reading
 * into m_pendentes, and flush writes the pending roots one at a time, each in one transaction, so
 * nothing is lost while the database is unreachable; knownStates overlays those pending changes on
 * the stored states. Text for the user waits in m_mensagem until takeMessage collects it.
 */
#include "events/SqlEventJournal.h"

#include "events/PostgresAddress.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace qb::core {

namespace {

// SQLite's result codes as Qt SQL reports them (nativeErrorCode).
const QString kSqliteBusy = QStringLiteral("5");
const QString kSqliteReadOnly = QStringLiteral("8");
const QString kSqliteCorrupt = QStringLiteral("11");
const QString kSqliteNotADatabase = QStringLiteral("26");

// Events pending while the journal cannot be written, per root: beyond this
// the oldest are dropped (weeks of changes on a large plant).
constexpr qsizetype kMaxPendentes = 50000;

// Each journal needs its own name in Qt's connection registry. The atomic counter keeps names
// distinct even when journals are created from several threads.
QString connectionName() {
    static std::atomic<quint64> next{0};
    return QStringLiteral("quelbrim-eventos-%1").arg(++next);
}

// The schema's migrations: entry i takes the schema from version i to i + 1.
// %ID% is the dialect's auto-numbered key. Never change an entry once
// released: add one.
QStringList migracao(int de, bool postgres) {
    // Only de == 0 yields steps; any other version yields an empty list. On PostgreSQL the id
    // column becomes BIGSERIAL, and on SQLite an INTEGER PRIMARY KEY, which SQLite numbers itself.
    QStringList passos;
    if (de == 0) {
        // %1 stands for this non-null real type in every table below, and %2 for the dialect's key
        // type.
        const QString real = QStringLiteral("DOUBLE PRECISION NOT NULL");
        passos
            << QStringLiteral("CREATE TABLE raizes (raiz TEXT PRIMARY KEY, lida_em %1)").arg(real)
            << QStringLiteral("CREATE TABLE estados (raiz TEXT NOT NULL, maquina TEXT NOT NULL, "
                              "estado INTEGER NOT NULL, data %1, banda TEXT NOT NULL, "
                              "valor %1, alarme_1 %1, alarme_2 %1, PRIMARY KEY (raiz, maquina))")
                   .arg(real)
            // An event absent from De or Para (appeared, vanished) keeps -1
            // there: the unique key then tells two such events apart by
            // value, which a NULL would not.
            << QStringLiteral(
                   "CREATE TABLE eventos (id %2, raiz TEXT NOT NULL, quando %1, "
                   "maquina TEXT NOT NULL, de INTEGER NOT NULL, para INTEGER NOT NULL, "
                   "data %1, banda TEXT NOT NULL, valor %1, alarme_1 %1, alarme_2 %1, "
                   "reconhecido_por TEXT, reconhecido_em DOUBLE PRECISION, "
                   "UNIQUE (raiz, maquina, de, para, data, banda, valor, alarme_1, alarme_2))")
                   .arg(real, postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY")
                                       : QStringLiteral("INTEGER PRIMARY KEY"))
            << QStringLiteral("CREATE INDEX eventos_raiz_quando ON eventos (raiz, quando)");
    }
    return passos;
}

// -1 marks an absent state, so the NOT NULL de and para columns and the unique key can hold
// appeared and vanished events.
QVariant estadoVariant(const std::optional<EstadoAlarme>& e) {
    return e ? int(*e) : -1;
}
std::optional<EstadoAlarme> estadoDe(const QVariant& v) {
    // Anything outside 0 to 3, including the -1 written by estadoVariant, reads back as no state.
    const int i = v.toInt();
    if (i < 0 || i > 3) return std::nullopt;
    return EstadoAlarme(i);
}

// Merges a newer reading b into the pending a. Events accumulate. For each machine the latest word
// wins: an update cancels an earlier removal, and a removal cancels an earlier update.
void junta(Leitura& a, const Leitura& b) {
    a.Eventos += b.Eventos;
    // Keeps only the newest kMaxPendentes events: if the append leaves 50010 events, the first 10
    // are removed.
    if (a.Eventos.size() > kMaxPendentes) a.Eventos.remove(0, a.Eventos.size() - kMaxPendentes);
    for (auto it = b.Atualizados.cbegin(); it != b.Atualizados.cend(); ++it) {
        a.Atualizados.insert(it.key(), it.value());
        a.Removidos.removeAll(it.key());
    }
    // Removals are applied after updates, so a machine that b both updates and removes ends up
    // removed.
    for (const QString& m : b.Removidos) {
        a.Atualizados.remove(m);
        if (!a.Removidos.contains(m)) a.Removidos.append(m);
    }
}

} // namespace

// Built from GenericDataLocation plus fixed folders, so every program resolves the same file
// whatever its own application name is.
QString DefaultJournalPath() {
    // What AppDataLocation gives for organisation Drevanto and application
    // Quelbrim, whichever program (window or report) asks.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Drevanto/Quelbrim/eventos.sqlite");
}

// The path is made absolute and cleaned, so "plant/../plant" and "plant" map to the same journal
// row; symlinks are not resolved.
QString JournalRootKey(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Returns the first non-empty value of USER, LOGNAME and USERNAME, then on Unix the effective
// user's passwd entry, and "?" when nothing is found.
QString CurrentUserName() {
    for (const char* v : {"USER", "LOGNAME", "USERNAME"})
        if (const QString s = qEnvironmentVariable(v); !s.isEmpty()) return s;
#ifdef Q_OS_UNIX
    // A cron job or a service often has none of these set.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return QStringLiteral("?");
}

std::unique_ptr<EventJournal> OpenEventJournal(const JournalOptions& options) {
    auto j = std::make_unique<SqlEventJournal>(options);
    j->flush(); // opens it: a corrupt file is moved aside now, not at the first reading
    return j;
}

// Only configures the named connection; nothing is opened here. A missing driver or a URI with a
// password sets m_recusado, which makes ensureOpen refuse every later call.
SqlEventJournal::SqlEventJournal(const JournalOptions& options)
    : m_options(options), m_postgres(IsPostgresUri(options.location)),
      m_connection(connectionName()) {
    const QString driver = m_postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connection);
    if (!db.isValid()) {
        m_recusado = true;
        m_descricao = driver;
        m_mensagem = QStringLiteral("Diário de eventos indisponível: o Qt SQL não tem o driver %1 "
                                    "(pacote %2).")
                         .arg(driver, m_postgres ? QStringLiteral("libqt6sql6-psql")
                                                 : QStringLiteral("libqt6sql6-sqlite"));
        return;
    }
    if (!m_postgres) {
        // An empty location means the default per-user file.
        m_arquivo = options.location.isEmpty() ? DefaultJournalPath() : options.location;
        m_descricao = QStringLiteral("SQLite: %1").arg(QDir::toNativeSeparators(m_arquivo));
        db.setDatabaseName(m_arquivo);
        // lockWaitMs becomes SQLite's busy timeout, so a locked file is waited on before an
        // operation reports busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.lockWaitMs));
        return;
    }
    const PostgresAddress endereco = ParsePostgresUri(options.location);
    if (endereco.hasPassword) {
        m_recusado = true;
        m_descricao = QStringLiteral("PostgreSQL");
        m_mensagem = QStringLiteral("Diário de eventos recusado: o endereço do banco não pode "
                                    "conter a senha; ponha-a em ~/.pgpass (ou PGPASSFILE).");
        return;
    }
    db.setDatabaseName(endereco.database);
    if (!endereco.host.isEmpty()) db.setHostName(endereco.host);
    if (!endereco.user.isEmpty()) db.setUserName(endereco.user);
    // A port of 0 or below leaves the driver's default. That covers -1 for no port and the 0 that
    // toInt gives for an unreadable ?port= value.
    if (endereco.port > 0) db.setPort(endereco.port);
    QStringList opcoes = endereco.parameters;
    // A connect_timeout or options parameter given in the URI wins over these defaults.
    if (!endereco.hasParameter(QStringLiteral("connect_timeout")))
        opcoes << QStringLiteral("connect_timeout=%1").arg(options.connectTimeoutSec);
    // A write waits for another writer's lock as long as on SQLite, then fails
    // (and the server's notices, "already exists, skipping", stay on the server).
    if (!endereco.hasParameter(QStringLiteral("options")))
        opcoes << QStringLiteral("options='-c lock_timeout=%1 -c client_min_messages=warning'")
                      .arg(options.lockWaitMs);
    // QPSQL reads ';' as the separator of its connect options.
    db.setConnectOptions(opcoes.join(u';'));
    // localhost is filled in for the description only; the connection itself keeps libpq's default
    // host.
    const QString host = endereco.host;
    m_descricao = QStringLiteral("PostgreSQL: %1 em %2")
                      .arg(db.databaseName(), host.isEmpty() ? QStringLiteral("localhost") : host);
}

// The QSqlDatabase handle lives in its own block so it is gone before removeDatabase, which
// expects no handle to the connection to remain.
SqlEventJournal::~SqlEventJournal() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

// Hands over the pending message and clears it, so each message is shown only once.
QString SqlEventJournal::takeMessage() {
    return std::exchange(m_mensagem, QString());
}

// Only the first failure since m_falhaAvisada was last emptied reaches m_mensagem; later failures
// stay silent.
void SqlEventJournal::fail(const QString& message) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen()) db.close(); // reopened at the next call: a server may come back
    if (m_falhaAvisada.isEmpty()) {
        m_falhaAvisada = message;
        m_mensagem = message;
    }
}

// An open connection is taken as already migrated, because migrate runs right after each fresh
// open and failures close the connection through fail.
bool SqlEventJournal::ensureOpen() {
    if (m_recusado) return false;
    if (QSqlDatabase::database(m_connection, false).isOpen()) return true;
    if (!(m_postgres ? openPostgres() : openSqlite())) return false;
    return migrate();
}

bool SqlEventJournal::openPostgres() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.open()) return true;
    fail(QStringLiteral("O servidor do diário de eventos (%1) não responde ou recusa: %2 "
                        "Os eventos ficam guardados aqui até ele voltar.")
             .arg(m_descricao, db.lastError().databaseText().trimmed()));
    return false;
}

bool SqlEventJournal::openSqlite() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QFileInfo info(m_arquivo);
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops here.
    if (!QDir().mkpath(info.absolutePath())) {
        fail(QStringLiteral("Diário de eventos indisponível: não foi possível criar a pasta %1.")
                 .arg(QDir::toNativeSeparators(info.absolutePath())));
        return false;
    }
    // An absent or empty file counts as new: SQLite creates it, and there is nothing to check.
    const bool existia = info.exists() && info.size() > 0;
    if (!db.open()) {
        fail(QStringLiteral("Diário de eventos indisponível (%1): %2")
                 .arg(m_descricao, db.lastError().text()));
        return false;
    }
    if (existia) {
        // Ours, readable and whole? A lock is none of these: it is waited for
        // and, past lockWaitMs, reported like any other failure.
        QSqlQuery q(db);
        bool estranho = false,
             ok = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        if (ok) {
            QStringList tabelas;
            while (q.next())
                tabelas << q.value(0).toString();
            // A database with tables but no quelbrim_meta belongs to something else. One with no
            // tables at all is treated as new and gets migrated.
            estranho = !tabelas.isEmpty() && !tabelas.contains(QLatin1String("quelbrim_meta"));
            // quick_check returns a single "ok" row for a sound file; any other first row
            // describes damage.
            if (!estranho && (ok = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next()))
                estranho = q.value(0).toString() != QLatin1String("ok");
        }
        const QString codigo = q.lastError().nativeErrorCode();
        // Only errors saying the file is damaged or is not a database lead to moving it aside. Any
        // other error, a busy lock for instance, is reported and the file stays in place.
        if (!ok && codigo != kSqliteCorrupt && codigo != kSqliteNotADatabase) {
            fail(QStringLiteral("Diário de eventos indisponível (%1): %2")
                     .arg(m_descricao, q.lastError().text()));
            return false;
        }
        if (!ok || estranho) {
            // The query and the connection are released before the rename, so no handle still
            // holds the file.
            q.finish();
            db.close();
            // The suffix carries the current date and time down to the second, so copies moved
            // aside earlier are kept.
            const QString aParte =
                m_arquivo + QStringLiteral(".corrompido-") +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (!QFile::rename(m_arquivo, aParte)) {
                fail(QStringLiteral("Diário de eventos indisponível: %1 está corrompido ou não é "
                                    "um diário do Quelbrim, e não foi possível movê-lo.")
                         .arg(QDir::toNativeSeparators(m_arquivo)));
                return false;
            }
            // The WAL and shared-memory side files follow the main file, so the new database does
            // not pick them up.
            for (const char* s : {"-wal", "-shm"})
                if (QFile::exists(m_arquivo + QLatin1String(s)))
                    QFile::rename(m_arquivo + QLatin1String(s), aParte + QLatin1String(s));
            // Set directly rather than through fail, because this is news, not a failure. The new
            // empty file is then opened and migrated.
            m_mensagem =
                QStringLiteral("O diário de eventos %1 estava corrompido ou não era do "
                               "Quelbrim: foi movido para %2 e um diário novo começou.")
                    .arg(QDir::toNativeSeparators(m_arquivo), QDir::toNativeSeparators(aParte));
            if (!db.open()) {
                fail(QStringLiteral("Diário de eventos indisponível (%1): %2")
                         .arg(m_descricao, db.lastError().text()));
                return false;
            }
        }
    }
    QSqlQuery q(db);
    // WAL lets readers go on while another program writes. If the mode cannot be set, the journal
    // counts as not open.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        fail(QStringLiteral("Diário de eventos indisponível (%1): %2")
                 .arg(m_descricao, q.lastError().text()));
        return false;
    }
    return true;
}

bool SqlEventJournal::begin() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // SQLite: take the write lock up front, so two writers queue instead of
    // one failing when it upgrades a read lock.
    if (!m_postgres) return q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    return db.transaction();
}

bool SqlEventJournal::commit() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // On SQLite the transaction ends with plain SQL, pairing with the BEGIN IMMEDIATE that begin
    // issues rather than with Qt's transaction bookkeeping.
    if (!m_postgres) return QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    return db.commit();
}

void SqlEventJournal::rollback() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!m_postgres)
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    else
        db.rollback();
}

namespace {

// Turns the two SQLite codes a user can act on, busy and read-only, into plain words; every other
// error keeps the driver's text.
QString motivo(const QSqlError& e, bool postgres) {
    if (!postgres && e.nativeErrorCode() == kSqliteBusy)
        return QStringLiteral("está bloqueado por outro programa");
    if (!postgres && e.nativeErrorCode() == kSqliteReadOnly)
        return QStringLiteral("não pode ser gravado (somente leitura)");
    return e.text().trimmed();
}

} // namespace

// Brings the schema to kSchemaVersion inside one transaction, or refuses a newer schema for good.
bool SqlEventJournal::migrate() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // erro rolls back and reports through fail, leaving m_recusado unset so a later call tries
    // again. recusa sets m_recusado and closes the connection, so this journal is not used again.
    const auto erro = [&](const QSqlError& e) {
        rollback();
        fail(QStringLiteral("Diário de eventos indisponível (%1): %2")
                 .arg(m_descricao, motivo(e, m_postgres)));
        return false;
    };
    const auto recusa = [&](int versao) {
        m_recusado = true;
        m_mensagem = QStringLiteral("Diário de eventos não usado (%1): gravado por uma versão mais "
                                    "nova do Quelbrim (esquema %2; esta lê até o %3).")
                         .arg(m_descricao)
                         .arg(versao)
                         .arg(kSchemaVersion);
        QSqlDatabase::database(m_connection, false).close();
        return false;
    };
    // Up to date, as nearly always: a look, no lock, so a journal opens while
    // another program is writing to it.
    if (q.exec(QStringLiteral("SELECT valor FROM quelbrim_meta WHERE chave = 'versao'")) &&
        q.next()) {
        const int versao = q.value(0).toInt();
        if (versao == kSchemaVersion) return true;
        if (versao > kSchemaVersion) return recusa(versao);
    }
    // A failed look, such as when quelbrim_meta does not exist yet, falls through to here. finish
    // releases the look's read so begin can take the write lock.
    q.finish();
    // begin may fail on the database or on the statement; the error Qt recorded on the database is
    // preferred.
    if (!begin()) return erro(db.lastError().isValid() ? db.lastError() : q.lastError());
    // Two programs opening a new shared database at once: one migrates, the other waits.
    if (m_postgres && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7231003301)")))
        return erro(q.lastError());
    // The meta table is created inside the transaction, so a failed migration leaves no half-made
    // schema on either dialect.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS quelbrim_meta "
                               "(chave TEXT PRIMARY KEY, valor TEXT NOT NULL)")))
        return erro(q.lastError());
    // The version is read again under the lock, because another program may have migrated between
    // the unlocked look and now.
    if (!q.exec(QStringLiteral("SELECT valor FROM quelbrim_meta WHERE chave = 'versao'")))
        return erro(q.lastError());
    // No row means a new database at version 0, so every migration from the first runs.
    const int versao = q.next() ? q.value(0).toInt() : 0;
    if (versao > kSchemaVersion) {
        rollback();
        return recusa(versao);
    }
    // Runs migracao(v) in order for each version from the stored one up to kSchemaVersion - 1;
    // each entry knows only the step from v to v + 1.
    for (int v = versao; v < kSchemaVersion; ++v)
        for (const QString& passo : migracao(v, m_postgres))
            if (!q.exec(passo)) return erro(q.lastError());
    // The version is written in the same transaction as the steps, so a crash leaves either both
    // or neither.
    if (versao != kSchemaVersion) {
        q.prepare(QStringLiteral("INSERT INTO quelbrim_meta (chave, valor) VALUES ('versao', ?) "
                                 "ON CONFLICT (chave) DO UPDATE SET valor = excluded.valor"));
        q.addBindValue(QString::number(kSchemaVersion));
        if (!q.exec()) return erro(q.lastError());
    }
    if (!commit()) return erro(db.lastError());
    return true;
}

// Writes one root's pending reading in a single transaction: the root's read time, the removed and
// updated machine states, the events, then the pruning of old events. Any failed step rolls all of
// it back, so the pending entry stays whole for the next flush.
bool SqlEventJournal::write(const QString& root, const Pendente& p) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    const auto erro = [&](const QSqlError& e) {
        rollback();
        fail(QStringLiteral("O diário de eventos (%1) %2; os eventos ficam guardados aqui até "
                            "que possam ser gravados.")
                 .arg(m_descricao,
                      m_postgres ? QStringLiteral("não pôde ser gravado: ") + e.text().trimmed()
                                 : motivo(e, false)));
        return false;
    };
    if (!begin()) return erro(db.lastError().isValid() ? db.lastError() : q.lastError());
    q.prepare(QStringLiteral("INSERT INTO raizes (raiz, lida_em) VALUES (?, ?) "
                             "ON CONFLICT (raiz) DO UPDATE SET lida_em = excluded.lida_em"));
    q.addBindValue(root);
    q.addBindValue(p.agora);
    if (!q.exec()) return erro(q.lastError());

    // The prepared statement is reused for each machine, with its values bound again each time.
    q.prepare(QStringLiteral("DELETE FROM estados WHERE raiz = ? AND maquina = ?"));
    for (const QString& m : p.leitura.Removidos) {
        q.addBindValue(root);
        q.addBindValue(m);
        if (!q.exec()) return erro(q.lastError());
    }
    q.prepare(QStringLiteral(
        "INSERT INTO estados (raiz, maquina, estado, data, banda, valor, alarme_1, alarme_2) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (raiz, maquina) DO UPDATE SET "
        "estado = excluded.estado, data = excluded.data, banda = excluded.banda, "
        "valor = excluded.valor, alarme_1 = excluded.alarme_1, alarme_2 = excluded.alarme_2"));
    for (auto it = p.leitura.Atualizados.cbegin(); it != p.leitura.Atualizados.cend(); ++it) {
        const EstadoMaquina& e = it.value();
        for (const QVariant& v :
             {QVariant(root), QVariant(it.key()), QVariant(int(e.Estado)), QVariant(e.Data),
              QVariant(e.Banda.Caminho), QVariant(e.Banda.Valor), QVariant(e.Banda.Alarme_1),
              QVariant(e.Banda.Alarme_2)})
            q.addBindValue(v);
        if (!q.exec()) return erro(q.lastError());
    }
    // The same change seen by two programs sharing the journal is one row:
    // the unique key decides, never a look before the insert.
    q.prepare(QStringLiteral("INSERT INTO eventos (raiz, quando, maquina, de, para, data, banda, "
                             "valor, alarme_1, alarme_2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT DO NOTHING"));
    for (const Evento& e : p.leitura.Eventos) {
        for (const QVariant& v :
             {QVariant(root), QVariant(e.Quando), QVariant(e.Maquina), estadoVariant(e.De),
              estadoVariant(e.Para), QVariant(e.Data), QVariant(e.Banda.Caminho),
              QVariant(e.Banda.Valor), QVariant(e.Banda.Alarme_1), QVariant(e.Banda.Alarme_2)})
            q.addBindValue(v);
        if (!q.exec()) return erro(q.lastError());
    }
    // Pruning covers every root, not only this one. Example: agora 45000 and keepDays 365 remove
    // events whose quando is below 44635.
    q.prepare(QStringLiteral("DELETE FROM eventos WHERE quando < ?"));
    q.addBindValue(p.agora - m_options.keepDays);
    if (!q.exec()) return erro(q.lastError());
    if (!commit()) return erro(db.lastError());
    return true;
}

// Writes pending roots one at a time and stops at the first failure. A root leaves m_pendentes
// only after its transaction commits, so the unwritten ones wait for the next call.
bool SqlEventJournal::flush() {
    if (!ensureOpen()) return false;
    while (!m_pendentes.isEmpty()) {
        const auto it = m_pendentes.cbegin();
        if (!write(it.key(), it.value())) return false;
        m_pendentes.erase(it);
    }
    succeed();
    return true;
}

EventJournal::Status SqlEventJournal::record(const QString& root, const Leitura& leitura,
                                             double agora) {
    // Merges into whatever is still pending for this root, so a reading made while the database is
    // down is combined, not lost; agora becomes the latest reading's time.
    Pendente& p = m_pendentes[root];
    junta(p.leitura, leitura);
    p.agora = agora;
    // Pending also covers a journal that could not even open; this root's data stays queued.
    return flush() ? Status::Recorded : Status::Pending;
}

// An outer empty means the journal could not be read. An inner empty means the root was never
// seen, neither stored nor pending. Otherwise the result is the stored states overlaid with the
// pending ones.
std::optional<std::optional<EstadosMaquinas>> SqlEventJournal::knownStates(const QString& root) {
    if (!ensureOpen()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT 1 FROM raizes WHERE raiz = ?"));
    q.addBindValue(root);
    if (!q.exec()) {
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser lido: %2")
                 .arg(m_descricao, motivo(q.lastError(), m_postgres)));
        return std::nullopt;
    }
    const bool visto = q.next();
    const auto pendente = m_pendentes.constFind(root);
    if (!visto && pendente == m_pendentes.cend()) return std::optional<EstadosMaquinas>();
    EstadosMaquinas r;
    q.prepare(QStringLiteral("SELECT maquina, estado, data, banda, valor, alarme_1, alarme_2 "
                             "FROM estados WHERE raiz = ?"));
    q.addBindValue(root);
    if (!q.exec()) {
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser lido: %2")
                 .arg(m_descricao, motivo(q.lastError(), m_postgres)));
        return std::nullopt;
    }
    // A stored state outside the known range reads back as SemAlarme.
    while (q.next())
        r.insert(q.value(0).toString(), {estadoDe(q.value(1)).value_or(SemAlarme),
                                         q.value(2).toDouble(),
                                         {q.value(3).toString(), q.value(4).toDouble(),
                                          q.value(5).toDouble(), q.value(6).toDouble()}});
    // Pending changes are applied as flush would write them, with updates overwriting and removals
    // deleting, so callers see the states as if already flushed.
    if (pendente != m_pendentes.cend()) {
        for (auto it = pendente->leitura.Atualizados.cbegin();
             it != pendente->leitura.Atualizados.cend(); ++it)
            r.insert(it.key(), it.value());
        for (const QString& m : pendente->leitura.Removidos)
            r.remove(m);
    }
    succeed();
    return std::optional<EstadosMaquinas>(std::move(r));
}

// Returns events from desde on, oldest first, with id breaking ties within the same quando. A -1
// in de or para comes back as an absent state.
std::optional<QList<Evento>> SqlEventJournal::events(const QString& root, double desde) {
    if (!ensureOpen()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT id, quando, maquina, de, para, data, banda, valor, alarme_1, "
                             "alarme_2, reconhecido_por, reconhecido_em FROM eventos "
                             "WHERE raiz = ? AND quando >= ? ORDER BY quando, id"));
    q.addBindValue(root);
    q.addBindValue(desde);
    if (!q.exec()) {
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser lido: %2")
                 .arg(m_descricao, motivo(q.lastError(), m_postgres)));
        return std::nullopt;
    }
    QList<Evento> r;
    while (q.next()) {
        Evento e;
        e.Id = q.value(0).toLongLong();
        e.Quando = q.value(1).toDouble();
        e.Maquina = q.value(2).toString();
        e.De = estadoDe(q.value(3));
        e.Para = estadoDe(q.value(4));
        e.Data = q.value(5).toDouble();
        e.Banda = {q.value(6).toString(), q.value(7).toDouble(), q.value(8).toDouble(),
                   q.value(9).toDouble()};
        e.ReconhecidoPor = q.value(10).toString();
        e.ReconhecidoEm = q.value(11).toDouble();
        r.append(std::move(e));
    }
    succeed();
    return r;
}

// An empty maquina acknowledges every unacknowledged event of the root. Events already
// acknowledged keep their first acknowledgement. Returns the number of rows changed.
std::optional<int> SqlEventJournal::acknowledge(const QString& root, const QString& maquina,
                                                const QString& quem, double quando) {
    if (!ensureOpen()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE eventos SET reconhecido_por = ?, reconhecido_em = ? "
                             "WHERE raiz = ? AND reconhecido_por IS NULL") +
              (maquina.isEmpty() ? QString() : QStringLiteral(" AND maquina = ?")));
    q.addBindValue(quem);
    q.addBindValue(quando);
    q.addBindValue(root);
    if (!maquina.isEmpty()) q.addBindValue(maquina);
    if (!q.exec()) {
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser gravado: %2")
                 .arg(m_descricao, motivo(q.lastError(), m_postgres)));
        return std::nullopt;
    }
    succeed();
    return q.numRowsAffected();
}

// Acknowledges chosen events by id in one transaction, counting only those not yet acknowledged;
// unknown ids and ids of another root change nothing. A failure on any id rolls back all of them.
std::optional<int> SqlEventJournal::acknowledge(const QString& root, const QList<qint64>& ids,
                                                const QString& quem, double quando) {
    if (!ensureOpen()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    const auto erro = [&](const QSqlError& e) -> std::optional<int> {
        rollback();
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser gravado: %2")
                 .arg(m_descricao, motivo(e, m_postgres)));
        return std::nullopt;
    };
    if (!begin()) return erro(q.lastError());
    int n = 0;
    q.prepare(QStringLiteral("UPDATE eventos SET reconhecido_por = ?, reconhecido_em = ? "
                             "WHERE raiz = ? AND id = ? AND reconhecido_por IS NULL"));
    for (const qint64 id : ids) {
        q.addBindValue(quem);
        q.addBindValue(quando);
        q.addBindValue(root);
        q.addBindValue(id);
        if (!q.exec()) return erro(q.lastError());
        n += q.numRowsAffected();
    }
    if (!commit()) return erro(QSqlDatabase::database(m_connection, false).lastError());
    succeed();
    return n;
}

// Counts the root's events that still have no reconhecido_por.
std::optional<int> SqlEventJournal::unacknowledged(const QString& root) {
    if (!ensureOpen()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(
        QStringLiteral("SELECT COUNT(*) FROM eventos WHERE raiz = ? AND reconhecido_por IS NULL"));
    q.addBindValue(root);
    if (!q.exec() || !q.next()) {
        fail(QStringLiteral("O diário de eventos (%1) não pôde ser lido: %2")
                 .arg(m_descricao, motivo(q.lastError(), m_postgres)));
        return std::nullopt;
    }
    succeed();
    return q.value(0).toInt();
}

} // namespace qb::core
