#pragma once

#include "events/EventJournal.h"

#include <QMap>
#include <QSqlDatabase>

namespace qb::core {

// The journal through Qt SQL, on either of its two drivers: QSQLITE (a file,
// WAL, one writer at a time waiting up to lockWaitMs) or QPSQL (a server
// shared by a team). One schema for both, versioned in table quelbrim_meta
// and brought up to date by the migrations in order, in one transaction.
class SqlEventJournal final : public EventJournal {
public:
    explicit SqlEventJournal(const JournalOptions& options);
    ~SqlEventJournal() override;
    Q_DISABLE_COPY_MOVE(SqlEventJournal)

    std::optional<std::optional<EstadosMaquinas>> knownStates(const QString& root) override;
    Status record(const QString& root, const Leitura& leitura, double agora) override;
    bool flush() override;
    bool hasPending() const override { return !m_pendentes.isEmpty(); }
    std::optional<QList<Evento>> events(const QString& root, double desde) override;
    std::optional<int> acknowledge(const QString& root, const QString& maquina, const QString& quem,
                                   double quando) override;
    std::optional<int> acknowledge(const QString& root, const QList<qint64>& ids,
                                   const QString& quem, double quando) override;
    std::optional<int> unacknowledged(const QString& root) override;
    QString takeMessage() override;
    QString description() const override { return m_descricao; }

    // The schema version this program writes.
    static constexpr int kSchemaVersion = 1;

private:
    struct Pendente {
        Leitura leitura;
        double agora = 0;
    };

    bool ensureOpen();
    bool openSqlite();
    bool openPostgres();
    bool migrate();
    bool begin();
    bool commit();
    void rollback();
    bool write(const QString& root, const Pendente& p);
    // A failure: the connection is dropped (reopened at the next call) and
    // its message told once.
    void fail(const QString& message);
    void succeed() { m_falhaAvisada.clear(); }

    JournalOptions m_options;
    bool m_postgres = false;
    QString m_connection;
    QString m_descricao;
    QString m_arquivo;       // SQLite
    bool m_recusado = false; // a location this program never uses (a password, a newer schema)
    QString m_mensagem;      // not yet taken
    QString m_falhaAvisada;  // the failure already told
    QMap<QString, Pendente> m_pendentes; // by root
};

} // namespace qb::core
