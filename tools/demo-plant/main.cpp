// quelbrim-demo-plant: writes a realistic, reproducible plant of machine folders
// for demonstrations, manual testing and benchmarks.
#include "FileOutput.h"
#include "JsonText.h"
#include "MachineData.h"
#include "MachinePhoto.h"
#include "MeasurementJson.h"
#include "PlantPlan.h"
#include "Random.h"
#include "RegistryJson.h"
#include "model/DiaNumero.h"

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace qb::demo;

namespace {

// Both texts are shown by --help. The exit codes 1 and 2 match the returns below:
// qb::cli::usageError is used for bad arguments and for a non-empty OUTDIR, and 1 is returned for
// a write failure or a missing JPEG writer.
const char* kDescription =
    "Writes a demonstration plant below OUTDIR (created; must be empty): area\n"
    "folders, one folder per machine with its measurement files, registry file\n"
    "and photo. The same arguments always give byte-identical files.\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be written, 2 on bad arguments.";

// Holds the option definitions in one place, so main registers the same objects that ReadOptions
// later queries. A value-taking option's value cannot be read through a different instance.
struct Options {
    QCommandLineOption machines{QStringLiteral("machines"),
                                QStringLiteral("Machines (default 40)."), QStringLiteral("N")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Seed of the plant (default 1)."), QStringLiteral("S")};
    QCommandLineOption filesPerMachine{
        QStringLiteral("files-per-machine"),
        QStringLiteral("Measurement files per machine, about F (default 3)."), QStringLiteral("F")};
    QCommandLineOption measurements{
        QStringLiteral("measurements"),
        QStringLiteral("Dated measurements per technique, about M (default 10)."),
        QStringLiteral("M")};
    QCommandLineOption now{QStringLiteral("now"),
                           QStringLiteral("The day the plant is collected up to (days since 30 "
                                          "Dec 1899); default: today."),
                           QStringLiteral("DAYNUMBER")};
    // A flag with no value. CreateApplication also looks for it in the raw argv, because the
    // application type must be chosen before the parser exists.
    QCommandLineOption noPhotos{QStringLiteral("no-photos"),
                                QStringLiteral("Write no machine photos.")};
};

// Photos need the font machinery of QtGui; no window is ever shown. Without
// them the plain core application does.
std::unique_ptr<QCoreApplication> CreateApplication(int& argc, char** argv) {
    // Scans argv by hand, since no QCoreApplication exists yet to parse it. Arguments after "--"
    // are treated as positional, so "-- --no-photos" still gets the GUI application.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        // Both the double-dash and the single-dash spelling are matched.
        if (std::strcmp(argv[i], "--no-photos") == 0 || std::strcmp(argv[i], "-no-photos") == 0)
            return std::make_unique<QCoreApplication>(argc, argv);
    }
    // A QT_QPA_PLATFORM value the caller has already set is kept. Otherwise the offscreen platform
    // lets the GUI application start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Reads the parsed options into o; returns an error text, empty on success.
QString ReadOptions(const QCommandLineParser& parser, const Options& opt, DemoOptions& o) {
    // Every value given is checked; the last one counts.
    auto number = [&](const QCommandLineOption& option, int lo, int hi, int& target) -> QString {
        // With several occurrences, each one is validated in order, and the first bad one aborts
        // with its own text.
        for (const QString& text : parser.values(option)) {
            bool ok = false;
            // Parses as 64-bit and checks the range before narrowing. For example, --machines
            // 5000000000 fails the check with "from 1 to 1000000" instead of wrapping when cast to
            // int at the assignment below.
            const qint64 v = text.toLongLong(&ok);
            if (!ok || v < lo || v > hi)
                return QStringLiteral("--%1: expected a whole number from %2 to %3, got %4")
                    .arg(option.names().constFirst())
                    .arg(lo)
                    .arg(hi)
                    .arg(text);
            target = int(v);
        }
        return {};
    };
    // Each option keeps the default already held in o when it is not given.
    if (QString e = number(opt.machines, 1, 1000000, o.machines); !e.isEmpty()) return e;
    if (QString e = number(opt.filesPerMachine, 1, 100, o.filesPerMachine); !e.isEmpty()) return e;
    if (QString e = number(opt.measurements, 1, 1000, o.measurements); !e.isEmpty()) return e;
    for (const QString& text : parser.values(opt.seed)) {
        bool ok = false;
        // The seed accepts any unsigned 64-bit number with no range limit. A failed parse returns
        // at once, so the value stored just before the check is never used.
        o.seed = text.toULongLong(&ok);
        if (!ok) return QStringLiteral("--seed: not a whole number: %1").arg(text);
    }
    // The current day from qb::core::Agora is the default, and any --now value replaces it.
    o.now = qb::core::Agora();
    for (const QString& text : parser.values(opt.now)) {
        bool ok = false;
        // Parsed as a double, so fractional day numbers such as 45000.5 are accepted.
        o.now = text.toDouble(&ok);
        // Old enough dates stay positive even for the longest history.
        if (!ok || !std::isfinite(o.now) || o.now < 10000 || o.now > 2000000)
            return QStringLiteral("--now: expected a day number from 10000 on, got %1").arg(text);
    }
    // Only the flag's presence matters.
    o.photos = !parser.isSet(opt.noPhotos);
    const QStringList positional = parser.positionalArguments();
    // Exactly one positional argument is required, so both zero and two or more are usage errors.
    if (positional.isEmpty()) return QStringLiteral("missing OUTDIR (see --help)");
    if (positional.size() > 1) return QStringLiteral("only one OUTDIR may be given (see --help)");
    o.outDir = positional.first();
    return {};
}

// Joins OUTDIR, every area level and the machine folder with '/'. For example, area {"A","B"} with
// folder "M1" gives OUTDIR/A/B/M1, and an empty area puts the machine directly under OUTDIR.
QString MachineFolder(const DemoOptions& o, const MachineSpec& m) {
    QString p = o.outDir;
    for (const std::string& a : m.area)
        p += u'/' + QString::fromStdString(a);
    return p + u'/' + QString::fromStdString(m.folder);
}

} // namespace

int main(int argc, char** argv) {
    // Created before the parser, because QCoreApplication::arguments needs an application
    // instance.
    const std::unique_ptr<QCoreApplication> app = CreateApplication(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(kDescription));
    qb::cli::addStandardOptions(parser);
    const Options opt;
    parser.addOptions(
        {opt.machines, opt.seed, opt.filesPerMachine, opt.measurements, opt.now, opt.noPhotos});
    parser.addPositionalArgument(QStringLiteral("OUTDIR"),
                                 QStringLiteral("The folder to write the plant into."));
    DemoOptions o;
    QString err = qb::cli::parse(parser, QCoreApplication::arguments());
    // Option values are read only after the parse itself succeeded, so only the first error is
    // reported.
    if (err.isEmpty()) err = ReadOptions(parser, opt, o);
    if (!err.isEmpty()) return qb::cli::usageError(err);

    // A missing OUTDIR or an existing empty one is accepted. Hidden and system entries count as
    // content, so a folder holding only a dotfile is refused.
    QDir out(o.outDir);
    if (out.exists() &&
        !out.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return qb::cli::usageError(QStringLiteral("OUTDIR is not empty: %1").arg(o.outDir));

    QElapsedTimer timer;
    timer.start();
    const std::vector<MachineSpec> plan = PlanPlant(o);
    FileOutput files;
    JsonText json;
    int measurementFiles = 0, overdue = 0;
    int byState[4] = {0, 0, 0, 0};
    for (const MachineSpec& m : plan) {
        // Each machine draws from its own seed, and the same r is passed to every drawing call for
        // this machine in turn.
        Random r(m.seed);
        const QString folder = MachineFolder(o, m);
        // Writing stops at the first machine folder that cannot be made.
        if (!files.MakeFolder(folder)) break;
        const MachineData d = DrawMachineData(m, o, r);
        for (std::size_t f = 0; f < d.files.size(); ++f) {
            WriteMeasurementJson(m, d.files[f], json, r);
            const QString path = folder + u'/' + QString::fromStdString(d.files[f].name);
            // Encoded once, so the .bak copy below gets exactly the same bytes as the measurement
            // file.
            const QByteArray bytes = FileOutput::Encode(json.Text(), m.filesEncoding);
            files.WriteBytes(path, bytes);
            // Only the first measurement file of a machine can get a backup copy.
            if (f == 0 && d.backupCopy) files.WriteBytes(path + QStringLiteral(".bak"), bytes);
            ++measurementFiles;
        }
        // The upper-cased folder name is the base for both the machine's own registry file and its
        // photo.
        const QString registryBase = folder + u'/' + QString::fromStdString(UpperName(m.folder));
        if (m.registry != RegistryKind::Missing) {
            WriteRegistryJson(m, d, o, json, r);
            // An Own registry is named after the machine. Any other kind that is not Missing
            // writes Cadastro.CDT1 inside the folder.
            files.WriteText(m.registry == RegistryKind::Own
                                ? registryBase + QStringLiteral(".CDT1")
                                : folder + QStringLiteral("/Cadastro.CDT1"),
                            json.Text(), m.registryEncoding);
            // A photo is only written for machines that have a registry file.
            if (o.photos) {
                const QByteArray jpeg = DrawMachinePhoto(m, r);
                // An empty result is taken to mean no JPEG writer. The program exits at once with
                // status 1, and files written so far stay on disk.
                if (jpeg.isEmpty()) {
                    std::fputs("quelbrim-demo-plant: no JPEG writer available; "
                               "use --no-photos\n",
                               stderr);
                    return 1;
                }
                files.WriteBytes(registryBase + QStringLiteral(".jpg"), jpeg);
            }
        }
        // Checked once per machine, after all of its files. The counts below therefore cover only
        // machines whose writes did not fail.
        if (files.Failed()) break;
        // m.state indexes the four slots that the summary reads as Critico, Alerta, Normal and
        // SemAlarme.
        ++byState[m.state];
        // Only machines with their own registry count as overdue.
        if (m.registry == RegistryKind::Own && m.period == PeriodKind::Overdue) ++overdue;
    }
    if (files.Failed()) {
        std::fprintf(stderr, "quelbrim-demo-plant: %s\n", files.Error().toLocal8Bit().constData());
        return 1;
    }
    // The machine count printed is the requested o.machines. "files in all" and the MB figure
    // (decimal, bytes / 1e6) come from FileOutput and include backups, registries and photos.
    std::printf("%s: %d machines (Crítico %d, Alerta %d, Normal %d, Sem Alarme %d; %d overdue), "
                "%d measurement files, %d files in all, %.1f MB, %.2f s\n",
                o.outDir.toLocal8Bit().constData(), o.machines, byState[qb::core::Critico],
                byState[qb::core::Alerta], byState[qb::core::Normal], byState[qb::core::SemAlarme],
                overdue, measurementFiles, files.Files(), double(files.Bytes()) / 1e6,
                double(timer.elapsed()) / 1000.0);
    return 0;
}
