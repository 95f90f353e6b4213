// A team's journal address as libpq reads it, taken apart for Qt SQL.
#include "events/PostgresAddress.h"

#include <gtest/gtest.h>

using namespace qb::core;

namespace {

struct Caso {
    const char* uri;
    const char* database;
    const char* host;
    int port;
    const char* user;
    QStringList parameters;
    bool hasPassword = false;
};

class PostgresAddressTest : public testing::TestWithParam<Caso> {};

TEST_P(PostgresAddressTest, TakesTheUriApart) {
    const Caso& c = GetParam();
    const PostgresAddress a = ParsePostgresUri(QString::fromUtf8(c.uri));
    EXPECT_EQ(a.database, QString::fromUtf8(c.database));
    EXPECT_EQ(a.host, QString::fromUtf8(c.host));
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.user, QString::fromUtf8(c.user));
    EXPECT_EQ(a.parameters, c.parameters);
    EXPECT_EQ(a.hasPassword, c.hasPassword);
}

INSTANTIATE_TEST_SUITE_P(
    Uris, PostgresAddressTest,
    testing::Values(
        // The settings' form: a socket folder and a user as parameters.
        Caso{"postgresql:///quelbrim?host=/run/postgresql&user=ana",
             "quelbrim",
             "/run/postgresql",
             -1,
             "ana",
             {}},
        Caso{
            "postgres://bruno@db.fabrica:5433/eventos", "eventos", "db.fabrica", 5433, "bruno", {}},
        // Parameters win over the authority; percent-escapes decoded.
        Caso{"postgresql://x@outro:1/a?host=%2Fvar%2Frun%2Fpg&port=5499&user=ana&dbname=b",
             "b",
             "/var/run/pg",
             5499,
             "ana",
             {}},
        // The rest handed to libpq, quoted.
        Caso{
            "postgresql://db/q?sslmode=require&options=-c%20search_path%3Dqb&application_name=it's",
            "q",
            "db",
            -1,
            "",
            {"sslmode='require'", "options='-c search_path=qb'", "application_name='it\\'s'"}},
        Caso{"postgresql://", "quelbrim", "", -1, "", {}},
        // A password is noticed, and never handed on.
        Caso{"postgresql://ana:segredo@db/q", "q", "db", -1, "ana", {}, true},
        Caso{"postgresql://db/q?password=segredo", "q", "db", -1, "", {}, true}));

TEST(PostgresAddress, OnlyPostgresSchemesNameAServer) {
    EXPECT_TRUE(IsPostgresUri(QStringLiteral("postgresql:///quelbrim")));
    EXPECT_TRUE(IsPostgresUri(QStringLiteral("postgres://db/q")));
    EXPECT_FALSE(IsPostgresUri(QStringLiteral("/home/ana/eventos.sqlite")));
    EXPECT_FALSE(IsPostgresUri(QStringLiteral("postgresql.sqlite")));
}

} // namespace
