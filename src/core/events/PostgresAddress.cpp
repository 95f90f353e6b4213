/*
 * Turns a libpq-style PostgreSQL URI into a PostgresAddress. QUrl supplies the user, host, port
 * and path, and then query items override those four. A password only sets hasPassword, and every
 * other item becomes a quoted key='value' string. hasParameter lets a caller see whether a
 * parameter was given before adding its own default for it.
 */
#include "events/PostgresAddress.h"

#include <QUrl>
#include <QUrlQuery>

namespace qb::core {

namespace {

// A value as libpq's connection strings want it: in single quotes, with a
// backslash before each quote and backslash.
QString quoted(QString v) {
    // Backslashes are escaped before quotes, because escaping quotes first would double the
    // backslashes just put before them. Example: a'b\c becomes 'a\'b\\c'.
    v.replace(u'\\', QStringLiteral("\\\\"));
    v.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

} // namespace

bool PostgresAddress::hasParameter(const QString& key) const {
    // Matching on the key plus '=' keeps "options" from matching a parameter such as "optionsx".
    const QString prefix = key + u'=';
    for (const QString& p : parameters)
        if (p.startsWith(prefix)) return true;
    return false;
}

bool IsPostgresUri(const QString& location) {
    return location.startsWith(QLatin1String("postgresql://")) ||
           location.startsWith(QLatin1String("postgres://"));
}

PostgresAddress ParsePostgresUri(const QString& uri) {
    const QUrl url(uri);
    const QUrlQuery query(url);
    PostgresAddress a;
    a.hasPassword = !url.password().isEmpty() || query.hasQueryItem(QStringLiteral("password"));
    // The path keeps its leading slash, which mid(1) drops: "/quelbrim" gives "quelbrim", and an
    // absent path gives empty.
    a.database = url.path(QUrl::FullyDecoded).mid(1);
    a.host = url.host(QUrl::FullyDecoded);
    // QUrl gives -1 when the URI has no port.
    a.port = url.port(-1);
    a.user = url.userName(QUrl::FullyDecoded);
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) {
        if (k == QLatin1String("host"))
            a.host = v;
        else if (k == QLatin1String("port"))
            a.port = v.toInt();
        else if (k == QLatin1String("user"))
            a.user = v;
        else if (k == QLatin1String("dbname"))
            a.database = v;
        else if (k != QLatin1String("password"))
            a.parameters << k + u'=' + quoted(v);
    }
    if (a.database.isEmpty()) a.database = QStringLiteral("quelbrim");
    return a;
}

} // namespace qb::core
