// One contract, both journal drivers: a SQLite file, and a PostgreSQL database
// on the cluster test.sh starts (QB_TEST_PGHOST = its socket folder,
// QB_TEST_PGPORT, QB_TEST_PGUSER); the PostgreSQL cases skip without it.
#include "events/EventJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

using namespace qb::core;

namespace {

const QString kRaiz = QStringLiteral("/planta/norte");

Evento evento(const QString& maquina, std::optional<EstadoAlarme> de,
              std::optional<EstadoAlarme> para, double quando, double data = 45000) {
    Evento e;
    e.Quando = quando;
    e.Maquina = maquina;
    e.De = de;
    e.Para = para;
    e.Data = data;
    e.Banda = {maquina + QStringLiteral("\\P\\T\\B"), 6.5, 2, 5};
    return e;
}

Leitura leitura(QList<Evento> eventos) {
    Leitura l;
    for (const Evento& e : eventos) {
        if (e.Para)
            l.Atualizados.insert(e.Maquina, {*e.Para, e.Data, e.Banda});
        else
            l.Removidos.append(e.Maquina);
    }
    l.Eventos = std::move(eventos);
    return l;
}

// Who else holds a raw connection to the journal (a lock, a look inside).
class Conexao {
public:
    Conexao(const QString& driver, const std::function<void(QSqlDatabase&)>& prepara)
        : m_nome(QStringLiteral("teste-%1").arg(++s_n)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_nome);
        prepara(db);
        m_aberta = db.open();
    }
    ~Conexao() {
        { QSqlDatabase::database(m_nome, false).close(); }
        QSqlDatabase::removeDatabase(m_nome);
    }
    bool aberta() const { return m_aberta; }
    bool exec(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        const bool ok = q.exec(sql);
        if (!ok) ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        return ok;
    }

private:
    static inline std::atomic<int> s_n{0};
    QString m_nome;
    bool m_aberta = false;
};

struct SqliteDriver {
    QTemporaryDir dir;
    QString arquivo() const { return dir.filePath(QStringLiteral("d/eventos.sqlite")); }
    bool disponivel() const { return true; }
    QString local() const { return arquivo(); }
    // A location nothing can be written to: its folder would be below a file.
    QString inalcancavel() const {
        QFile f(dir.filePath(QStringLiteral("arquivo")));
        f.open(QIODevice::WriteOnly);
        return dir.filePath(QStringLiteral("arquivo/eventos.sqlite"));
    }
    std::unique_ptr<Conexao> conexao() const {
        return std::make_unique<Conexao>(QStringLiteral("QSQLITE"),
                                         [&](QSqlDatabase& db) { db.setDatabaseName(arquivo()); });
    }
    // Holds the write lock the journal needs until the connection goes.
    std::unique_ptr<Conexao> tranca() const {
        auto c = conexao();
        c->exec(QStringLiteral("BEGIN EXCLUSIVE"));
        return c;
    }
    // How much room the journal takes on disk (the file and its write-ahead log).
    qint64 ocupa() const {
        return QFileInfo(arquivo()).size() + QFileInfo(arquivo() + QStringLiteral("-wal")).size();
    }
};

struct PostgresDriver {
    QString host = qEnvironmentVariable("QB_TEST_PGHOST");
    QString porta = qEnvironmentVariable("QB_TEST_PGPORT", QStringLiteral("5432"));
    QString usuario = qEnvironmentVariable("QB_TEST_PGUSER", QStringLiteral("postgres"));
    QString banco;

    PostgresDriver() {
        static std::atomic<int> n{0};
        banco =
            QStringLiteral("quelbrim_teste_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        if (disponivel()) admin("CREATE DATABASE " + banco);
    }
    ~PostgresDriver() {
        if (disponivel()) admin("DROP DATABASE IF EXISTS " + banco + " WITH (FORCE)");
    }
    bool disponivel() const { return !host.isEmpty(); }
    QString uri(const QString& db) const {
        return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
            .arg(db, QString::fromLatin1(QUrl::toPercentEncoding(host)), porta, usuario);
    }
    QString local() const { return uri(banco); }
    QString inalcancavel() const {
        return QStringLiteral("postgresql:///quelbrim?host=/nao/ha/servidor&port=%1&user=%2")
            .arg(porta, usuario);
    }
    std::unique_ptr<Conexao> conexao(const QString& db = {}) const {
        return std::make_unique<Conexao>(QStringLiteral("QPSQL"), [&](QSqlDatabase& d) {
            d.setDatabaseName(db.isEmpty() ? banco : db);
            d.setHostName(host);
            d.setPort(porta.toInt());
            d.setUserName(usuario);
        });
    }
    void admin(const QString& sql) const { conexao(QStringLiteral("postgres"))->exec(sql); }
    std::unique_ptr<Conexao> tranca() const {
        auto c = conexao();
        c->exec(QStringLiteral("BEGIN"));
        c->exec(QStringLiteral("LOCK TABLE eventos IN ACCESS EXCLUSIVE MODE"));
        return c;
    }
    qint64 ocupa() const { return -1; } // a server's room is the server's to manage
};

template <typename D> class EventJournalContract : public testing::Test {
protected:
    void SetUp() override {
        if (!driver.disponivel()) GTEST_SKIP() << "no PostgreSQL cluster (QB_TEST_PGHOST unset)";
    }
    std::unique_ptr<EventJournal> abre(int keepDays = 730) {
        JournalOptions o;
        o.location = driver.local();
        o.keepDays = keepDays;
        o.lockWaitMs = 200;
        return OpenEventJournal(o);
    }
    D driver;
};

using Drivers = testing::Types<SqliteDriver, PostgresDriver>;
class Nomes {
public:
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, SqliteDriver> ? "SQLite" : "PostgreSQL";
    }
};
TYPED_TEST_SUITE(EventJournalContract, Drivers, Nomes);

TYPED_TEST(EventJournalContract, KeepsStatesAndEventsAcrossARestartPerRoot) {
    {
        auto j = this->abre();
        EXPECT_EQ(j->takeMessage(), QString());
        // Never seen: known, but not as a root.
        EXPECT_EQ(j->knownStates(kRaiz),
                  std::optional<std::optional<EstadosMaquinas>>(std::in_place));
        const Leitura l = leitura({evento("MAQ 1", std::nullopt, Critico, 45100.5),
                                   evento("MAQ 2", Normal, Alerta, 45100.5)});
        EXPECT_EQ(j->record(kRaiz, l, 45100.5), EventJournal::Status::Recorded);
        EXPECT_EQ(j->record(QStringLiteral("/outra"), Leitura{}, 45100.5),
                  EventJournal::Status::Recorded);
    }
    auto j = this->abre();
    const auto estados = j->knownStates(kRaiz);
    ASSERT_TRUE(estados && *estados);
    EXPECT_EQ(**estados, leitura({evento("MAQ 1", std::nullopt, Critico, 0),
                                  evento("MAQ 2", Normal, Alerta, 0)})
                             .Atualizados);
    const auto outra = j->knownStates(QStringLiteral("/outra"));
    ASSERT_TRUE(outra && *outra); // seen, with no machine
    EXPECT_TRUE((*outra)->isEmpty());

    auto eventos = j->events(kRaiz);
    ASSERT_TRUE(eventos);
    ASSERT_EQ(eventos->size(), 2);
    for (Evento& e : *eventos) {
        EXPECT_GT(e.Id, 0);
        e.Id = 0;
    }
    EXPECT_EQ(eventos->value(0).Maquina, QStringLiteral("MAQ 1"));
    EXPECT_EQ(*eventos, leitura({evento("MAQ 1", std::nullopt, Critico, 45100.5),
                                 evento("MAQ 2", Normal, Alerta, 45100.5)})
                            .Eventos);

    // A machine gone: its state forgotten, its event kept.
    EXPECT_EQ(j->record(kRaiz, leitura({evento("MAQ 2", Alerta, std::nullopt, 45101)}), 45101),
              EventJournal::Status::Recorded);
    EXPECT_EQ((*j->knownStates(kRaiz))->keys(), QStringList{QStringLiteral("MAQ 1")});
    EXPECT_EQ(j->events(kRaiz, 45101)->size(), 1);
    EXPECT_EQ(j->events(kRaiz, 45101)->value(0).Para, std::nullopt);
    EXPECT_TRUE(j->events(QStringLiteral("/outra"))->isEmpty());
}

TYPED_TEST(EventJournalContract, TwoWritersRecordOneChangeOnce) {
    this->abre(); // the schema, made before the race
    constexpr int kRodadas = 20;
    std::barrier largada(2);
    const auto escritor = [&](double quando) {
        JournalOptions o;
        o.location = this->driver.local();
        o.lockWaitMs = 10000;         // they queue; neither should give up
        auto j = OpenEventJournal(o); // its own connection, on its own thread
        for (int i = 0; i < kRodadas; ++i) {
            largada.arrive_and_wait();
            // The same change, seen by each a moment apart.
            const auto l = leitura(
                {evento(QStringLiteral("M%1").arg(i), Normal, Critico, quando + i, 45000 + i)});
            EXPECT_EQ(j->record(kRaiz, l, quando + i), EventJournal::Status::Recorded)
                << j->takeMessage().toStdString();
        }
    };
    std::thread a(escritor, 45200.0), b(escritor, 45200.001);
    a.join();
    b.join();
    const auto eventos = this->abre()->events(kRaiz);
    ASSERT_TRUE(eventos);
    EXPECT_EQ(eventos->size(), kRodadas);
}

TYPED_TEST(EventJournalContract, AcknowledgementIsSeenByEveryoneAndCountsOnce) {
    auto ana = this->abre();
    auto bruno = this->abre();
    ana->record(kRaiz,
                leitura({evento("A", Normal, Critico, 45100), evento("B", Normal, Alerta, 45100),
                         evento("C", Normal, Alerta, 45100)}),
                45100);
    EXPECT_EQ(bruno->unacknowledged(kRaiz), 3);
    EXPECT_EQ(ana->acknowledge(kRaiz, QStringLiteral("A"), QStringLiteral("ana"), 45100.25), 1);
    EXPECT_EQ(bruno->unacknowledged(kRaiz), 2);
    EXPECT_EQ(ana->acknowledge(kRaiz, QStringLiteral("A"), QStringLiteral("ana"), 45100.5), 0);
    auto vistos = bruno->events(kRaiz);
    ASSERT_TRUE(vistos && vistos->size() == 3);
    EXPECT_EQ(vistos->at(0).ReconhecidoPor, QStringLiteral("ana"));
    EXPECT_EQ(vistos->at(0).ReconhecidoEm, 45100.25);
    EXPECT_FALSE(vistos->at(1).Reconhecido());

    EXPECT_EQ(bruno->acknowledge(kRaiz, QList<qint64>{vistos->at(2).Id, vistos->at(0).Id},
                                 QStringLiteral("bruno"), 45101),
              1);
    vistos = ana->events(kRaiz);
    EXPECT_EQ(vistos->at(0).ReconhecidoPor, QStringLiteral("ana"));
    EXPECT_FALSE(vistos->at(1).Reconhecido());
    EXPECT_EQ(vistos->at(2).ReconhecidoPor, QStringLiteral("bruno"));
    EXPECT_EQ(bruno->acknowledge(kRaiz, QString(), QStringLiteral("bruno"), 45102), 1);
    EXPECT_EQ(ana->unacknowledged(kRaiz), 0);
    EXPECT_EQ(ana->unacknowledged(QStringLiteral("/outra")), 0);
}

TYPED_TEST(EventJournalContract, ALockedJournalToldOnceKeepsTheEventsUntilFreed) {
    auto j = this->abre();
    ASSERT_EQ(j->record(kRaiz, Leitura{}, 45100), EventJournal::Status::Recorded);
    {
        auto tranca = this->driver.tranca();
        EXPECT_EQ(j->record(kRaiz, leitura({evento("A", Normal, Critico, 45101)}), 45101),
                  EventJournal::Status::Pending);
        const QString aviso = j->takeMessage();
        EXPECT_FALSE(aviso.isEmpty());
        EXPECT_EQ(j->record(kRaiz, leitura({evento("B", Normal, Alerta, 45102)}), 45102),
                  EventJournal::Status::Pending);
        EXPECT_EQ(j->takeMessage(), QString()) << "told once: " << aviso.toStdString();
        EXPECT_TRUE(j->hasPending());
    }
    EXPECT_TRUE(j->flush());
    EXPECT_FALSE(j->hasPending());
    EXPECT_EQ(j->events(kRaiz)->size(), 2);
    EXPECT_EQ((*j->knownStates(kRaiz))->size(), 2);
}

TYPED_TEST(EventJournalContract, AnUnreachableJournalToldOnceKeepsTheEventsInMemory) {
    JournalOptions o;
    o.location = this->driver.inalcancavel();
    o.connectTimeoutSec = 2;
    auto j = OpenEventJournal(o);
    EXPECT_FALSE(j->takeMessage().isEmpty());
    EXPECT_EQ(j->knownStates(kRaiz), std::nullopt);
    EXPECT_EQ(j->record(kRaiz, leitura({evento("A", Normal, Critico, 45101)}), 45101),
              EventJournal::Status::Pending);
    EXPECT_EQ(j->takeMessage(), QString());
    EXPECT_EQ(j->events(kRaiz), std::nullopt);
    EXPECT_EQ(j->acknowledge(kRaiz, QString(), QStringLiteral("ana"), 45101), std::nullopt);
    EXPECT_EQ(j->unacknowledged(kRaiz), std::nullopt);
    EXPECT_TRUE(j->hasPending());
}

TYPED_TEST(EventJournalContract, ThreeHundredReadingsKeepItsGrowthBounded) {
    auto j = this->abre(30);
    qint64 ocupava = 0;
    for (int i = 0; i < 300; ++i) {
        QList<Evento> eventos;
        for (int m = 0; m < 20; ++m)
            eventos.append(evento(QStringLiteral("MAQ %1").arg(m), EstadoAlarme(i % 3),
                                  EstadoAlarme((i + 1) % 3), 45000 + i, 44000 + i));
        ASSERT_EQ(j->record(kRaiz, leitura(eventos), 45000 + i), EventJournal::Status::Recorded);
        if (i == 149) ocupava = this->driver.ocupa();
    }
    const auto eventos = j->events(kRaiz);
    ASSERT_TRUE(eventos);
    EXPECT_EQ(eventos->size(), 31 * 20); // the last 30 days and today
    EXPECT_EQ(eventos->front().Quando, 45299 - 30);
    if (ocupava >= 0) { // half the readings on, no more room than then
        EXPECT_LE(this->driver.ocupa(), ocupava + ocupava / 4);
    }
}

// A file the journal cannot use is moved aside, never deleted, and a fresh one takes its place.
class SqliteJournalFile : public testing::TestWithParam<std::function<void(const QString&)>> {};

TEST_P(SqliteJournalFile, NotOursIsMovedAsideWithOneMessage) {
    SqliteDriver d;
    QDir().mkpath(QFileInfo(d.arquivo()).path());
    GetParam()(d.arquivo());
    QFile f(d.arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    JournalOptions o;
    o.location = d.arquivo();
    auto j = OpenEventJournal(o);
    const QString aviso = j->takeMessage();
    EXPECT_TRUE(aviso.contains(QStringLiteral("movido"))) << aviso.toStdString();
    const QStringList aParte =
        QFileInfo(d.arquivo())
            .dir()
            .entryList({QStringLiteral("eventos.sqlite.corrompido-*")}, QDir::Files);
    ASSERT_EQ(aParte.size(), 1);
    QFile movido(QFileInfo(d.arquivo()).dir().filePath(aParte[0]));
    ASSERT_TRUE(movido.open(QIODevice::ReadOnly));
    EXPECT_EQ(movido.readAll(), antes);
    EXPECT_TRUE(aviso.contains(aParte[0])) << aviso.toStdString();

    EXPECT_EQ(j->record(kRaiz, leitura({evento("A", Normal, Critico, 45101)}), 45101),
              EventJournal::Status::Recorded);
    EXPECT_EQ(j->events(kRaiz)->size(), 1);
    EXPECT_EQ(j->takeMessage(), QString());
}

INSTANTIATE_TEST_SUITE_P(Arquivos, SqliteJournalFile,
                         testing::Values(
                             // Not a database at all.
                             [](const QString& a) {
                                 QFile f(a);
                                 f.open(QIODevice::WriteOnly);
                                 f.write(QByteArray(8192, 'x'));
                             },
                             // Another program's database.
                             [](const QString& a) {
                                 Conexao c(QStringLiteral("QSQLITE"),
                                           [&](QSqlDatabase& db) { db.setDatabaseName(a); });
                                 c.exec(QStringLiteral("CREATE TABLE clientes (nome TEXT)"));
                             },
                             // Ours, its pages damaged past the header.
                             [](const QString& a) {
                                 {
                                     JournalOptions o;
                                     o.location = a;
                                     auto j = OpenEventJournal(o);
                                     QList<Evento> muitos;
                                     for (int i = 0; i < 200; ++i)
                                         muitos.append(evento(QStringLiteral("M%1").arg(i), Normal,
                                                              Critico, 45100));
                                     j->record(kRaiz, leitura(muitos), 45100);
                                 }
                                 Conexao(QStringLiteral("QSQLITE"), [&](QSqlDatabase& db) {
                                     db.setDatabaseName(a);
                                 }).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
                                 QFile f(a);
                                 f.open(QIODevice::ReadWrite);
                                 f.seek(4096);
                                 f.write(QByteArray(f.size() - 4096, '\xA5'));
                             }));

TEST(SqliteJournal, WritesAheadSoReadersNeverWaitForAWriter) {
    SqliteDriver d;
    auto j = OpenEventJournal({d.arquivo()});
    ASSERT_EQ(j->record(kRaiz, leitura({evento("A", Normal, Critico, 45101)}), 45101),
              EventJournal::Status::Recorded);
    auto escritor = d.tranca(); // another program in the middle of a reading
    EXPECT_EQ(OpenEventJournal({d.arquivo()})->events(kRaiz)->size(), 1);
}

TEST(SqliteJournal, ANewerSchemaIsLeftAloneAndNotUsed) {
    SqliteDriver d;
    { OpenEventJournal({d.arquivo()}); }
    d.conexao()->exec(
        QStringLiteral("UPDATE quelbrim_meta SET valor = '99' WHERE chave = 'versao'"));
    auto j = OpenEventJournal({d.arquivo()});
    EXPECT_TRUE(j->takeMessage().contains(QStringLiteral("99")));
    EXPECT_EQ(j->events(kRaiz), std::nullopt);
    EXPECT_TRUE(QFile::exists(d.arquivo()));
}

TEST(PostgresJournal, APasswordInTheAddressIsRefused) {
    auto j = OpenEventJournal({QStringLiteral("postgresql://ana:segredo@servidor/quelbrim")});
    EXPECT_TRUE(j->takeMessage().contains(QStringLiteral(".pgpass")));
    EXPECT_EQ(j->events(kRaiz), std::nullopt);
}

TEST(PostgresJournal, EventsKeptWhileTheDatabaseIsMissingAreWrittenWhenItIsBack) {
    PostgresDriver d;
    if (!d.disponivel()) GTEST_SKIP() << "no PostgreSQL cluster (QB_TEST_PGHOST unset)";
    const QString banco = d.banco + QStringLiteral("_tarde");
    JournalOptions o;
    o.location = d.uri(banco);
    auto j = OpenEventJournal(o);
    EXPECT_TRUE(j->takeMessage().contains(QStringLiteral("não responde ou recusa")));
    EXPECT_EQ(j->record(kRaiz, leitura({evento("A", Normal, Critico, 45101)}), 45101),
              EventJournal::Status::Pending);
    d.admin(QStringLiteral("CREATE DATABASE ") + banco);
    EXPECT_TRUE(j->flush());
    EXPECT_EQ(j->events(kRaiz)->size(), 1);
    j.reset();
    d.admin(QStringLiteral("DROP DATABASE ") + banco + QStringLiteral(" WITH (FORCE)"));
}

} // namespace
