#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <functional>

namespace qb::cli {

// Adds -h/--help (and --help-all) and -v/--version to parser and sets the
// application's version to the project's. Single-dash words read as long
// options ("-json" is "--json").
void addStandardOptions(QCommandLineParser& parser);

// Parses arguments (the program's path first) and answers --help, --help-all
// and --version as every Qt tool does: on stdout, then exit with status 0.
// Returns what is wrong with the arguments, or an empty text:
//  - an unknown option, named as it was given: "unknown option -x (see --help)";
//  - an option that ends the line without its value: missingValue(its name)
//    when that is not empty, else "--name needs a value";
//  - anything else in QCommandLineParser's words.
QString parse(QCommandLineParser& parser, const QStringList& arguments,
              const std::function<QString(const QString& name)>& missingValue = {});

// Whether the command line (argv as main gets it) asks for --help, --help-all
// or --version, in any of the spellings addStandardOptions accepts, before a
// "--". A window program answers those without a display: it checks this
// before its application object connects to one.
bool asksForHelpOrVersion(int argc, const char* const* argv);

// Writes "program: message" to stderr and returns 2, the exit status of a
// program given arguments it cannot use. Needs the application object.
int usageError(const QString& message);

} // namespace qb::cli
