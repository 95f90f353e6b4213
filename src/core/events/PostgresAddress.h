#pragma once

#include <QString>
#include <QStringList>

namespace qb::core {

// A PostgreSQL journal's address, a libpq URI
//   postgresql://[user@][host][:port][/dbname][?param=value&...]
// (postgres:// too), taken apart for Qt SQL's QPSQL driver. host, port, user
// and dbname may come as query parameters as well ("postgresql:///quelbrim?
// host=/run/postgresql&user=ana": a host starting with '/' is a socket
// folder) and then take precedence; percent-escapes are decoded. Every other
// parameter (sslmode, connect_timeout, options...) is handed to libpq as it is.
struct PostgresAddress {
    QString database; // "quelbrim" when the URI names none
    QString host;     // empty: libpq's default
    int port = -1;    // -1: libpq's default
    QString user;     // empty: libpq's default (the login name)
    // "key='value'" each, quoted for a libpq connection string.
    QStringList parameters;
    // A password in the URI (user:password@ or ?password=): never used; the
    // password belongs in ~/.pgpass or PGPASSFILE.
    bool hasPassword = false;

    bool hasParameter(const QString& key) const;
};

bool IsPostgresUri(const QString& location);
PostgresAddress ParsePostgresUri(const QString& uri);

} // namespace qb::core
