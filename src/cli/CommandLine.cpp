/*
 * Helpers that give QCommandLineParser failures the program's own wording. parse tries a silent
 * parse first and lets process answer help and version only when the arguments are valid.
 * Otherwise it rewrites unknown-option and missing-value errors, using asGiven to name the option
 * as the user typed it. asksForHelpOrVersion reads raw argv before any application object exists.
 * usageError prints "program: message" and returns 2.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace qb::cli {

namespace {

// The argument that named option name, as it was written ("-x", "--x=1"
// gives "--x"); the name with dashes when none did.
QString asGiven(const QStringList& arguments, const QString& name) {
    // Starts at 1 to skip the program's path. Anything after "--" is not an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--")) break;
        if (!a.startsWith(u'-')) continue;
        // "--x=1" gives "--x", and dropping its two dashes leaves "x". A single-dash word like
        // "-json" is compared as "json".
        const QString written = a.section(u'=', 0, 0);
        const qsizetype dashes = written.startsWith(QLatin1String("--")) ? 2 : 1;
        if (written.mid(dashes) == name) return written;
    }
    // When no argument matches, the name gets one dash if it is a single letter ("-x") and two
    // otherwise ("--name").
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

} // namespace

void addStandardOptions(QCommandLineParser& parser) {
    QCoreApplication::setApplicationVersion(QStringLiteral(QB_VERSION));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
}

QString parse(QCommandLineParser& parser, const QStringList& arguments,
              const std::function<QString(const QString& name)>& missingValue) {
    if (parser.parse(arguments)) {
        // Parses again, and this time answers the help and version options.
        parser.process(arguments);
        return {};
    }
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return QStringLiteral("unknown option %1 (see --help)")
            .arg(asGiven(arguments, unknown.first()));
    // A value is missing only after the last argument.
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    // This compares against Qt's own message in the current translation, so it matches only when
    // the parser's wording is that same text.
    if (parser.errorText() == QCommandLineParser::tr("Missing value after '%1'.").arg(last)) {
        // Drops the dashes: "--out" gives "out", "-o" gives "o".
        const QString name = last.mid(last.startsWith(QLatin1String("--")) ? 2 : 1);
        const QString text = missingValue ? missingValue(name) : QString();
        return text.isEmpty() ? QStringLiteral("%1 needs a value").arg(last) : text;
    }
    return parser.errorText();
}

bool asksForHelpOrVersion(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--") break;
        // An argument without a dash gets an empty name, which matches none of the five.
        const QByteArray name = a.startsWith("--") ? a.mid(2) : a.startsWith('-') ? a.mid(1) : "";
        if (name == "h" || name == "help" || name == "help-all" || name == "v" || name == "version")
            return true;
    }
    return false;
}

int usageError(const QString& message) {
    const QStringList arguments = QCoreApplication::arguments();
    const QString program = arguments.isEmpty() ? QCoreApplication::applicationName()
                                                : QFileInfo(arguments.first()).fileName();
    std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(),
                 message.toLocal8Bit().constData());
    return 2;
}

} // namespace qb::cli
