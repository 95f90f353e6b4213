// quelbrim-report: reads a root folder headlessly and prints what the monitor shows.
#include "export/Csv.h"
#include "export/TabelasVistas.h"
#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"
#include "report/Relatorio.h"
#include "report/RelatorioCadastro.h"
#include "report/RelatorioTendencia.h"
#include "report/RelatorioVistas.h"
#include "report/TextoRelatorio.h"
#include "trend/LeituraTendencia.h"
#include "trend/PrevisaoPlanta.h"

#include "ComandoEventos.h"
#include "CommandLine.h"
#include "JpegPhoto.h"
#include "LargePages.h"
#include "RelatorioPdf.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

using namespace qb::core;

namespace {

const char* kDescricao =
    "Reads every measurement file below ROOT (one folder per machine) and prints\n"
    "the machines by alarm state, the overdue collections and the defect tallies.\n"
    "With --registry FILE [--root ROOT] it prints a machine's registry file instead;\n"
    "with --trend PATH ROOT, one band's trend and forecast.\n"
    "With --eventos ROOT it records in the events journal what changed since the\n"
    "journal's last reading of ROOT and prints those events (from cron, mail them).\n"
    "With --csv FOLDER and/or --pdf FILE it writes the lists as CSV files and the\n"
    "plant report as a PDF instead of printing (no display needed).\n"
    "\n"
    "Dates and decimal separators follow the user's locale (LANG, LC_ALL).\n"
    "Exit status: 0 on success, 1 when a CSV or PDF file cannot be written or the\n"
    "events journal cannot be opened, read or written, 2 on\n"
    "bad arguments, a ROOT that is not a folder or a --trend PATH that names no band.";

// The date forms shared by the messages for --now, --period and --desde.
const char* kFormas = "days since 30 Dec 1899, or as 2026-12-13, 2026-12-13T08:00 or "
                      "2026-12-13T08:00:30";

// Used both by the parser callback and by the later check of each value, so a missing value and a
// bad value give the same message.
QString precisaDia() {
    return QStringLiteral("--now needs a day number or a date (%1)").arg(QLatin1String(kFormas));
}
QString precisaHorizonte() {
    return QStringLiteral("--horizonte needs a number of days (0 or more)");
}
QString precisaDoisDias() {
    return QStringLiteral("--period needs two day numbers or dates (%1)")
        .arg(QLatin1String(kFormas));
}

// A parser's option holds one value and --period takes two, START END: its
// second is handed on as a repeat of the option ("--period A --period B").
QStringList PeriodoRepetido(QStringList args) {
    // Matches "-name" or "--name" exactly. For example, "--period" and "-period" match, while
    // "--period=X" does not and is left to the parser.
    const auto opcao = [](const QString& a, QLatin1String nome) {
        return a.startsWith(u'-') &&
               QStringView(a).mid(a.startsWith(QLatin1String("--")) ? 2 : 1) == nome;
    };
    // Starts at 1 to skip the program's name; the list is otherwise rewritten in place.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        // Anything after "--" is positional and is left as it is.
        if (a == QLatin1String("--")) break;
        // Only when both values follow. For example, "prog --period 45000 45010 ROOT" becomes
        // "prog --period 45000 --period 45010 ROOT", and i moves from 1 to 4; the loop's ++i then
        // lands on ROOT. With one value or none the list is left unchanged for the parser to
        // reject.
        if (opcao(a, QLatin1String("period")) && i + 2 < args.size()) {
            args.insert(i + 2, a);
            i += 3;
        } else if (opcao(a, QLatin1String("now")) || opcao(a, QLatin1String("registry")) ||
                   opcao(a, QLatin1String("root")) || opcao(a, QLatin1String("csv")) ||
                   opcao(a, QLatin1String("pdf")) || opcao(a, QLatin1String("trend")) ||
                   opcao(a, QLatin1String("horizonte")) || opcao(a, QLatin1String("desde")) ||
                   opcao(a, QLatin1String("reconhece")) || opcao(a, QLatin1String("banco"))) {
            // Skipping the value keeps one that starts with '-', such as a date or a file name,
            // from being read as an option.
            ++i; // its value, whatever it reads like
        }
    }
    return args;
}

// The UTF-8 bytes go straight to stdout; main checks the stream for errors once at the end.
void escreve(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
}

// The PDF needs fonts, so Qt Gui, on the offscreen platform: no display is
// needed or used. Every other mode keeps a plain QCoreApplication.
bool pedePdf(int argc, char** argv) {
    // This scans the raw argv because it must decide before any application object exists. "--"
    // ends the scan as it does for the parser.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) break;
        const char* a = argv[i];
        // One leading '-' is dropped from "--", so "--pdf", "-pdf", "--pdf=F" and "-pdf=F" all
        // reduce to the same two forms checked below.
        if (a[0] == '-' && a[1] == '-') ++a;
        if (std::strcmp(a, "-pdf") == 0 || std::strncmp(a, "-pdf=", 5) == 0) return true;
    }
    return false;
}

int falhaGravacao(const QString& erro) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()),
                 erro.toLocal8Bit().constData());
    return 1;
}

// One CSV per list, named after the list, into pasta (made when missing); all
// of them or, when one cannot be written, none (the earlier set stays whole).
QString gravaCsvs(const QString& pasta, const Vistas& v, double horizonte) {
    // errno is cleared so the code handed on belongs to this mkpath. mkpath also succeeds when the
    // folder already exists.
    errno = 0;
    if (!QDir().mkpath(pasta))
        return FalhaDeGravacao(QStringLiteral("Não foi possível criar a pasta %1")
                                   .arg(QDir::toNativeSeparators(pasta)),
                               errno);
    const QLocale locale;
    QList<ArquivoGravado> arquivos;
    // Every list becomes one file named after its table's Arquivo plus ".csv", all in the same
    // folder.
    for (const Tabela& t : TabelasVistas(v, locale, horizonte))
        arquivos.append(
            {QDir(pasta).filePath(t.Arquivo + QStringLiteral(".csv")), TextoCsv(t, locale)});
    // The files are all handed over in one call, which writes them together.
    return GravaArquivos(arquivos);
}

} // namespace

// The report itself; its exit status as main's, or an exception for a failure
// nobody foresaw.
static int relatorio(int& argc, char** argv) {
    // The application type is only known at run time; both are held as QCoreApplication, which
    // QGuiApplication derives from.
    std::unique_ptr<QCoreApplication> aplicacao;
    if (pedePdf(argc, argv)) {
        // The platform must be set before the Gui application is constructed, because that is when
        // the platform plugin is chosen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        aplicacao = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        aplicacao = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *aplicacao;

    QCommandLineParser parser;
    parser.setApplicationDescription(QLatin1String(kDescricao));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optJson(
        QStringLiteral("json"),
        QStringLiteral("Print the whole result as one JSON object (UTF-8). Without it, a text "
                       "with one line per machine, control characters in names written as \\n, "
                       "\\r, \\t or \\xHH (and a backslash that would read as such an "
                       "escape doubled)."));
    const QCommandLineOption optAgora(
        QStringLiteral("now"),
        QStringLiteral("Take \"now\" as this day: a day number (days since 30 Dec 1899, "
                       "fraction = time of day) or a local date and time, 2026-12-13, "
                       "2026-12-13T08:00 or 2026-12-13T08:00:30. Default: the local clock."),
        QStringLiteral("DAY"));
    const QCommandLineOption optPeriodo(
        QStringLiteral("period"),
        QStringLiteral("The two period pickers' values, days as for --now. Default: today at "
                       "17:13:12.784 for both."),
        QStringLiteral("START END"));
    const QCommandLineOption optCadastro(
        QStringLiteral("registry"),
        QStringLiteral("Print a machine's registry file as the registry window shows it, as "
                       "JSON (moves an old-style Cadastro.CDT1 as the window would)."),
        QStringLiteral("FILE"));
    const QCommandLineOption optRaizCadastro(
        QStringLiteral("root"), QStringLiteral("The root folder the registry file lies below."),
        QStringLiteral("ROOT"));
    const QCommandLineOption optCsv(
        QStringLiteral("csv"),
        QStringLiteral(
            "Write every list the window shows as a CSV file into FOLDER (made when "
            "missing): Estatistica, Detalhes, Maquinas em Alarme Critico, Maquinas em "
            "Alerta, Maquinas OK, Maquinas Sem Alarme Definido, Pontos em Alarme "
            "Critico, Pontos em Alerta, Pontos Sem Alarme, Defeitos, Defeitos em "
            "Alerta, Defeitos em Critico, Coletas em Atraso, Maquinas Apos o Periodo, "
            "Maquinas Dentro do Periodo, Maquinas Antes do Periodo, Previsao (each .csv). UTF-8 "
            "with a byte-order mark, separated by \";\" where the locale's decimal "
            "separator is a comma, else by \",\"."),
        QStringLiteral("FOLDER"));
    const QCommandLineOption optPdf(
        QStringLiteral("pdf"),
        QStringLiteral("Write the plant report (title block, statistics, the six pies, critical "
                       "and alert machines, overdue collections, defect tallies) as an A4 PDF."),
        QStringLiteral("FILE"));
    const QCommandLineOption optTendencia(
        QStringLiteral("trend"),
        QStringLiteral("Print one band's trend as JSON: every dated value with its limits and "
                       "state, oldest first, and the forecast of when it turns critical (its "
                       "days counted from --now). PATH is MACHINE\\POINT\\TECHNIQUE\\BAND, the "
                       "machine as its name below "
                       "ROOT (upper case, '\\' between folders)."),
        QStringLiteral("PATH"));
    const QCommandLineOption optHorizonte(
        QStringLiteral("horizonte"),
        QStringLiteral(
            "With --json, --csv or --pdf, the forecast (\"Previsao\") lists the bands that turn "
            "critical within this many days of --now (default %1), and first those whose "
            "line crossed before it.")
            .arg(kHorizontePadrao),
        QStringLiteral("DAYS"));
    const QCommandLineOption optEventos(
        QStringLiteral("eventos"),
        QStringLiteral("Record in the events journal what changed in ROOT since the journal's "
                       "last known states (machines that appeared, vanished, worsened or "
                       "improved) and print those events; nothing new prints an empty list. "
                       "The first reading of a ROOT never journalled records and prints none."));
    const QCommandLineOption optDesde(
        QStringLiteral("desde"),
        QStringLiteral("With --eventos: print every recorded event of ROOT detected since DAY "
                       "(as for --now) instead of reading it."),
        QStringLiteral("DAY"));
    const QCommandLineOption optReconhece(
        QStringLiteral("reconhece"),
        QStringLiteral("With --eventos: acknowledge MACHINE's events (its name below ROOT) as "
                       "the current user."),
        QStringLiteral("MACHINE"));
    const QCommandLineOption optBanco(
        QStringLiteral("banco"),
        QStringLiteral("With --eventos: the journal, a SQLite file or a PostgreSQL libpq URI "
                       "(postgresql:///quelbrim?host=...&user=...; the password in ~/.pgpass). "
                       "Default: [Eventos] Banco of the settings file, else the window's file."),
        QStringLiteral("URI"));
    parser.addOptions({optJson, optAgora, optPeriodo, optCadastro, optRaizCadastro, optCsv, optPdf,
                       optTendencia, optHorizonte, optEventos, optDesde, optReconhece, optBanco});
    parser.addPositionalArgument(QStringLiteral("ROOT"),
                                 QStringLiteral("The root folder: one folder per machine."));

    // The parser gets the rewritten arguments. The callback maps an option given without its value
    // to that option's message, and returns an empty text for any other.
    const QString erroArgumentos =
        qb::cli::parse(parser, PeriodoRepetido(app.arguments()), [](const QString& nome) {
            if (nome == QLatin1String("now")) return precisaDia();
            if (nome == QLatin1String("period")) return precisaDoisDias();
            if (nome == QLatin1String("registry")) return QStringLiteral("--registry needs a file");
            if (nome == QLatin1String("root")) return QStringLiteral("--root needs a folder");
            if (nome == QLatin1String("csv")) return QStringLiteral("--csv needs a folder");
            if (nome == QLatin1String("pdf")) return QStringLiteral("--pdf needs a file");
            if (nome == QLatin1String("trend"))
                return QStringLiteral("--trend needs a band's path");
            if (nome == QLatin1String("horizonte")) return precisaHorizonte();
            if (nome == QLatin1String("desde"))
                return QStringLiteral("--desde needs a day number or a date (%1)")
                    .arg(QLatin1String(kFormas));
            if (nome == QLatin1String("reconhece"))
                return QStringLiteral("--reconhece needs a machine");
            if (nome == QLatin1String("banco")) return QStringLiteral("--banco needs a URI");
            return QString();
        });
    // Bad arguments leave through usageError, which gives exit status 2 according to the help
    // text.
    if (!erroArgumentos.isEmpty()) return qb::cli::usageError(erroArgumentos);

    const bool comoJson = parser.isSet(optJson);
    std::optional<double> agora;
    // Every --now must parse and the last one wins; an unparsable value fails the run.
    for (const QString& texto : parser.values(optAgora)) {
        agora = DiaDoArgumento(texto);
        if (!agora) return qb::cli::usageError(precisaDia());
    }
    std::optional<std::pair<double, double>> periodo;
    const QStringList periodos = parser.values(optPeriodo);
    // An odd count means a --period with a single value that PeriodoRepetido left as it was. For
    // example, "--period 45000" alone gives one value, so this fails.
    if (periodos.size() % 2 != 0) return qb::cli::usageError(precisaDoisDias());
    for (qsizetype i = 0; i < periodos.size(); i += 2) {
        const auto ini = DiaDoArgumento(periodos[i]);
        const auto fim = DiaDoArgumento(periodos[i + 1]);
        if (!ini || !fim) return qb::cli::usageError(precisaDoisDias());
        // The last valid pair wins when --period is repeated.
        periodo = std::pair{*ini, *fim};
    }
    double horizonte = kHorizontePadrao;
    for (const QString& texto : parser.values(optHorizonte)) {
        bool ok = false;
        horizonte = texto.trimmed().toDouble(&ok);
        // !(horizonte >= 0) rejects negatives and also NaN, whose comparisons are all false;
        // isfinite rejects infinities.
        if (!ok || !(horizonte >= 0) || !std::isfinite(horizonte))
            return qb::cli::usageError(precisaHorizonte());
    }
    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() > 1)
        return qb::cli::usageError(
            QStringLiteral("only one ROOT folder may be given (see --help)"));
    // value(0) is empty when no ROOT was given, which the modes below check on their own.
    const QString raiz = posicionais.value(0);
    const QString cadastro = parser.value(optCadastro);
    const QString raizCadastro = parser.value(optRaizCadastro);
    const QString pastaCsv = parser.value(optCsv);
    const QString arquivoPdf = parser.value(optPdf);
    // isSet together with an empty value catches an explicitly empty name such as --csv "".
    if ((parser.isSet(optCsv) && pastaCsv.isEmpty()) ||
        (parser.isSet(optPdf) && arquivoPdf.isEmpty()))
        return qb::cli::usageError(QStringLiteral("--csv and --pdf need a non-empty name"));

    // Registry mode comes first and takes its root only from --root, so a positional ROOT is
    // rejected here.
    if (!cadastro.isEmpty()) {
        if (!raiz.isEmpty())
            return qb::cli::usageError(
                QStringLiteral("--registry takes no ROOT argument; use --root"));
        if (!pastaCsv.isEmpty() || !arquivoPdf.isEmpty())
            return qb::cli::usageError(QStringLiteral("--registry takes no --csv or --pdf"));
        // --root is optional, but when given it must be an existing folder.
        if (!raizCadastro.isEmpty() && !QFileInfo(raizCadastro).isDir())
            return qb::cli::usageError(QStringLiteral("not a folder: %1").arg(raizCadastro));
        // "Foto" as the window sees it: a photo that decodes. The decoder's
        // complaints about broken files are no errors of the report.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        // A photo counts for the registry report only when it decodes as JPEG, the same test the
        // window applies.
        const auto mostravel = [](const QString& foto) {
            return !qb::readJpegPhoto(foto).isNull();
        };
        escreve(RelatorioCadastroJson(cadastro, raizCadastro, QLocale(), mostravel) + u'\n');
        return 0;
    }
    if (raiz.isEmpty())
        return qb::cli::usageError(QStringLiteral("missing ROOT folder (see --help)"));
    if (!QFileInfo(raiz).isDir())
        return qb::cli::usageError(QStringLiteral("not a folder: %1").arg(raiz));

    // Without --now the local clock gives "now", once, so every mode below sees the same moment.
    const double now = agora.value_or(Agora());

    const bool eventos = parser.isSet(optEventos);
    // These options only mean something with --eventos, so giving them alone is a usage error
    // rather than silently ignored.
    if (!eventos &&
        (parser.isSet(optDesde) || parser.isSet(optReconhece) || parser.isSet(optBanco)))
        return qb::cli::usageError(
            QStringLiteral("--desde, --reconhece and --banco go with --eventos"));
    if (eventos) {
        if (parser.isSet(optTendencia) || !pastaCsv.isEmpty() || !arquivoPdf.isEmpty())
            return qb::cli::usageError(
                QStringLiteral("--eventos takes no --trend, --csv or --pdf"));
        // Listing since a day and acknowledging are separate paths in ComandoEventos, so only one
        // may be asked for.
        if (parser.isSet(optDesde) && parser.isSet(optReconhece))
            return qb::cli::usageError(QStringLiteral("--desde and --reconhece go apart"));
        qb::PedidoEventos pedido;
        pedido.raiz = raiz;
        pedido.agora = now;
        pedido.json = comoJson;
        if (parser.isSet(optDesde)) {
            // An unparsable --desde stops the run before the journal is opened.
            pedido.desde = DiaDoArgumento(parser.value(optDesde));
            if (!pedido.desde)
                return qb::cli::usageError(
                    QStringLiteral("--desde needs a day number or a date (%1)")
                        .arg(QLatin1String(kFormas)));
        }
        if (parser.isSet(optReconhece)) {
            if (parser.value(optReconhece).isEmpty())
                return qb::cli::usageError(QStringLiteral("--reconhece needs a machine"));
            // As the events name it: upper case, '\' between folders.
            pedido.reconhece = parser.value(optReconhece).toUpper().replace(u'/', u'\\');
        }
        if (parser.isSet(optBanco)) pedido.banco = parser.value(optBanco);
        return qb::ComandoEventos(pedido);
    }

    if (parser.isSet(optTendencia)) {
        const QString caminho = parser.value(optTendencia);
        const TendenciaNo no = LeTendencia(raiz, caminho, QLocale(), now);
        // A PATH that names no band is treated as a bad argument, exit status 2, not as a failed
        // report.
        if (!no.banda)
            return qb::cli::usageError(
                QStringLiteral("no band %1 below %2 (PATH is MACHINE\\POINT\\TECHNIQUE\\BAND)")
                    .arg(caminho, raiz));
        // When indiceBanda is negative, TendenciaJson is given no series.
        const SerieBanda* serie = no.indiceBanda >= 0 ? &no.series[no.indiceBanda] : nullptr;
        escreve(TendenciaJson(caminho, serie) + u'\n');
        return 0;
    }

    // The model is rebuilt once and shared, read-only, by the file, JSON and text outputs below.
    const auto modelo = std::make_shared<const Modelo>(Reconstroi(raiz, now));

    // Without --period both ends default to today's date at this fixed time of day, the default
    // the help text states.
    const QDateTime hoje(QDate::currentDate(), QTime(17, 13, 12, 784));
    const double padrao = DiaDeDataHora(hoje);
    const auto [ini, fim] = periodo.value_or(std::pair{padrao, padrao});

    // File mode prints nothing to stdout. The CSVs are written before the PDF, so a CSV failure
    // returns exit status 1 without trying the PDF.
    if (!pastaCsv.isEmpty() || !arquivoPdf.isEmpty()) {
        // What the window shows, assembled by the same call the window's reading makes.
        const Vistas v = MontaVistas(modelo, ini, fim, now, QLocale());
        if (!pastaCsv.isEmpty())
            if (const QString erro = gravaCsvs(pastaCsv, v, horizonte); !erro.isEmpty())
                return falhaGravacao(erro);
        if (!arquivoPdf.isEmpty())
            if (const QString erro = qb::pdf::EscreveRelatorioPdf(
                    arquivoPdf, v, {QFileInfo(raiz).absoluteFilePath(), now, horizonte}, QLocale());
                !erro.isEmpty())
                return falhaGravacao(erro);
        return 0;
    }

    // One JSON object: the root, "now", the model, the views for the period, and the forecast cut
    // to the horizon.
    if (comoJson) {
        JsonEscrita w;
        w.AbreObjeto();
        w.Chave(QStringLiteral("Raiz")).Texto(raiz);
        w.Chave(QStringLiteral("Agora")).Numero(now);
        EscreveModeloJson(*modelo, w);
        // What the window shows, assembled by the same call the window's reading makes.
        const Vistas vistas = MontaVistas(modelo, ini, fim, now, QLocale());
        EscreveVistasJson(vistas, ini, fim, w);
        w.Chave(QStringLiteral("Previsao"));
        // Only the forecast is cut to --horizonte here; the views above are written whole.
        EscrevePrevisaoJson(CortaHorizonte(vistas.Previsao, horizonte), w);
        w.FechaObjeto();
        escreve(w.Resultado() + u'\n');
    } else {
        // The root is escaped as the names in the summary are, so control characters cannot break
        // the one-line-per-machine text.
        escreve(QStringLiteral("Raiz: %1\n").arg(EscapaControles(raiz)) + ResumoTexto(*modelo));
    }
    return 0;
}

// 0 done, 2 arguments it cannot use (see qb::cli::usageError), 1 a report
// that could not be written whole (a full disk) or that failed.
int main(int argc, char** argv) {
    qb::cli::restartWithLargeHeapPages(argv);
    int rc;
    try {
        // A failure that throws a std::exception ends with its message on stderr and exit status
        // 1.
        rc = relatorio(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quelbrim-report: %s\n", e.what());
        return 1;
    }
    // Output is buffered, so a full disk may only show up at this flush. ferror also catches any
    // earlier fwrite that failed, and either one turns a successful report into exit status 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quelbrim-report: cannot write the report: %s\n",
                     std::strerror(errno));
        return 1;
    }
    return rc;
}
