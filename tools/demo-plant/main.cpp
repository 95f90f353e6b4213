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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace qb::demo;

namespace {

const char* kUsage =
    "Usage: quelbrim-demo-plant OUTDIR [options]\n"
    "\n"
    "Writes a demonstration plant below OUTDIR (created; must be empty): area\n"
    "folders, one folder per machine with its measurement files, registry file\n"
    "and photo. The same arguments always give byte-identical files.\n"
    "\n"
    "  --machines N            machines (default 40)\n"
    "  --seed S                seed of the plant (default 1)\n"
    "  --files-per-machine F   measurement files per machine, about F (default 3)\n"
    "  --measurements M        dated measurements per technique, about M (default 10)\n"
    "  --now DAYNUMBER         the day the plant is collected up to (days since\n"
    "                          30 Dec 1899); default: today\n"
    "  --no-photos             write no machine photos\n"
    "  --help                  show this text\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be written, 2 on bad arguments.\n";

int usageError(const QString& msg) {
    std::fprintf(stderr, "quelbrim-demo-plant: %s\n", msg.toLocal8Bit().constData());
    return 2;
}

// Parses argv into o; returns an error text, empty on success.
QString ParseArguments(const QStringList& args, DemoOptions& o, bool& help) {
    auto number = [&](int& i, qint64 lo, qint64 hi, qint64& out) -> QString {
        if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(args[i]);
        bool ok = false;
        out = args[i + 1].toLongLong(&ok);
        if (!ok || out < lo || out > hi)
            return QStringLiteral("%1: expected a whole number from %2 to %3, got %4")
                .arg(args[i])
                .arg(lo)
                .arg(hi)
                .arg(args[i + 1]);
        ++i;
        return {};
    };
    bool haveNow = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        qint64 v = 0;
        QString err;
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            help = true;
            return {};
        } else if (a == QLatin1String("--machines")) {
            if ((err = number(i, 1, 1000000, v)).isEmpty()) o.machines = int(v);
        } else if (a == QLatin1String("--seed")) {
            if (i + 1 >= args.size()) return QStringLiteral("--seed needs a value");
            bool ok = false;
            o.seed = args[++i].toULongLong(&ok);
            if (!ok) err = QStringLiteral("--seed: not a whole number: %1").arg(args[i]);
        } else if (a == QLatin1String("--files-per-machine")) {
            if ((err = number(i, 1, 100, v)).isEmpty()) o.filesPerMachine = int(v);
        } else if (a == QLatin1String("--measurements")) {
            if ((err = number(i, 1, 1000, v)).isEmpty()) o.measurements = int(v);
        } else if (a == QLatin1String("--now")) {
            if (i + 1 >= args.size()) return QStringLiteral("--now needs a day number");
            bool ok = false;
            o.now = args[++i].toDouble(&ok);
            // Old enough dates stay positive even for the longest history.
            if (!ok || !std::isfinite(o.now) || o.now < 10000 || o.now > 2000000)
                err = QStringLiteral("--now: expected a day number from 10000 on, got %1")
                          .arg(args[i]);
            haveNow = true;
        } else if (a == QLatin1String("--no-photos")) {
            o.photos = false;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            err = QStringLiteral("unknown option %1 (see --help)").arg(a);
        } else if (o.outDir.isEmpty()) {
            o.outDir = a;
        } else {
            err = QStringLiteral("only one OUTDIR may be given (see --help)");
        }
        if (!err.isEmpty()) return err;
    }
    if (o.outDir.isEmpty()) return QStringLiteral("missing OUTDIR (see --help)");
    if (!haveNow) o.now = qb::core::Agora();
    return {};
}

QString MachineFolder(const DemoOptions& o, const MachineSpec& m) {
    QString p = o.outDir;
    for (const std::string& a : m.area)
        p += u'/' + QString::fromStdString(a);
    return p + u'/' + QString::fromStdString(m.folder);
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    DemoOptions o;
    bool help = false;
    if (const QString err = ParseArguments(args, o, help); !err.isEmpty()) return usageError(err);
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    QDir out(o.outDir);
    if (out.exists() &&
        !out.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return usageError(QStringLiteral("OUTDIR is not empty: %1").arg(o.outDir));

    // Photos need the font machinery of QtGui; no window is ever shown.
    std::unique_ptr<QCoreApplication> app;
    if (o.photos) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }

    QElapsedTimer timer;
    timer.start();
    const std::vector<MachineSpec> plan = PlanPlant(o);
    FileOutput files;
    JsonText json;
    int measurementFiles = 0, overdue = 0;
    int byState[4] = {0, 0, 0, 0};
    for (const MachineSpec& m : plan) {
        Random r(m.seed);
        const QString folder = MachineFolder(o, m);
        if (!files.MakeFolder(folder)) break;
        const MachineData d = DrawMachineData(m, o, r);
        for (std::size_t f = 0; f < d.files.size(); ++f) {
            WriteMeasurementJson(m, d.files[f], json, r);
            const QString path = folder + u'/' + QString::fromStdString(d.files[f].name);
            const QByteArray bytes = FileOutput::Encode(json.Text(), m.filesEncoding);
            files.WriteBytes(path, bytes);
            if (f == 0 && d.backupCopy) files.WriteBytes(path + QStringLiteral(".bak"), bytes);
            ++measurementFiles;
        }
        const QString registryBase = folder + u'/' + QString::fromStdString(UpperName(m.folder));
        if (m.registry != RegistryKind::Missing) {
            WriteRegistryJson(m, d, o, json, r);
            files.WriteText(m.registry == RegistryKind::Own
                                ? registryBase + QStringLiteral(".CDT1")
                                : folder + QStringLiteral("/Cadastro.CDT1"),
                            json.Text(), m.registryEncoding);
            if (o.photos) {
                const QByteArray jpeg = DrawMachinePhoto(m, r);
                if (jpeg.isEmpty()) {
                    std::fputs("quelbrim-demo-plant: no JPEG writer available; "
                               "use --no-photos\n",
                               stderr);
                    return 1;
                }
                files.WriteBytes(registryBase + QStringLiteral(".jpg"), jpeg);
            }
        }
        if (files.Failed()) break;
        ++byState[m.state];
        if (m.registry == RegistryKind::Own && m.period == PeriodKind::Overdue) ++overdue;
    }
    if (files.Failed()) {
        std::fprintf(stderr, "quelbrim-demo-plant: %s\n", files.Error().toLocal8Bit().constData());
        return 1;
    }
    std::printf("%s: %d machines (Crítico %d, Alerta %d, Normal %d, Sem Alarme %d; %d overdue), "
                "%d measurement files, %d files in all, %.1f MB, %.2f s\n",
                o.outDir.toLocal8Bit().constData(), o.machines, byState[qb::core::Critico],
                byState[qb::core::Alerta], byState[qb::core::Normal], byState[qb::core::SemAlarme],
                overdue, measurementFiles, files.Files(), double(files.Bytes()) / 1e6,
                double(timer.elapsed()) / 1000.0);
    return 0;
}
