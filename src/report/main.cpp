// quelbrim-report: reads a root folder headlessly and prints what the monitor shows.
#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"
#include "report/Relatorio.h"
#include "report/RelatorioCadastro.h"
#include "report/RelatorioVistas.h"
#include "report/TextoRelatorio.h"

#include "JpegPhoto.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>

using namespace qb::core;

namespace {

const char* kUso =
    "Usage: quelbrim-report [--json] [--now DAY] [--period START END] ROOT\n"
    "       quelbrim-report --registry FILE [--root ROOT]\n"
    "\n"
    "Reads every measurement file below ROOT (one folder per machine) and prints\n"
    "the machines by alarm state, the overdue collections and the defect tallies.\n"
    "\n"
    "  --json            print the whole result as one JSON object (UTF-8); without\n"
    "                    it, a text with one line per machine, control characters\n"
    "                    in names written as \\n, \\r, \\t or \\xHH (and a backslash\n"
    "                    that would read as such an escape doubled)\n"
    "  --now DAY         take \"now\" as this day: a day number (days since 30 Dec\n"
    "                    1899, fraction = time of day) or a local date and time,\n"
    "                    2026-12-13, 2026-12-13T08:00 or 2026-12-13T08:00:30;\n"
    "                    default: the local clock\n"
    "  --period START END  the two period pickers' values, days as for --now;\n"
    "                    default: today at 17:13:12.784 for both\n"
    "  --registry FILE   print a machine's registry file as the registry window\n"
    "                    shows it, as JSON (moves an old-style Cadastro.CDT1 as\n"
    "                    the window would)\n"
    "  --root ROOT       the root folder the registry file lies below\n"
    "  --help            show this text\n"
    "\n"
    "Dates and decimal separators follow the user's locale (LANG, LC_ALL).\n"
    "\n"
    "Exit status: 0 on success, 2 on bad arguments or a ROOT that is not a folder.\n";

const char* kFormas = "days since 30 Dec 1899, or as 2026-12-13, 2026-12-13T08:00 or "
                      "2026-12-13T08:00:30";

int erro(const QString& msg) {
    std::fprintf(stderr, "quelbrim-report: %s\n", msg.toLocal8Bit().constData());
    return 2;
}

void escreve(const QString& s) {
    const QByteArray b = s.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();

    bool comoJson = false;
    std::optional<double> agora;
    std::optional<std::pair<double, double>> periodo;
    QString raiz, cadastro, raizCadastro;
    auto dia = [&](int& i) -> std::optional<double> {
        if (i + 1 >= args.size()) return std::nullopt;
        return DiaDoArgumento(args[++i]);
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        } else if (a == QLatin1String("--json")) {
            comoJson = true;
        } else if (a == QLatin1String("--now")) {
            agora = dia(i);
            if (!agora)
                return erro(QStringLiteral("--now needs a day number or a date (%1)")
                                .arg(QLatin1String(kFormas)));
        } else if (a == QLatin1String("--period")) {
            auto ini = dia(i);
            auto fim = ini ? dia(i) : std::nullopt;
            if (!ini || !fim)
                return erro(QStringLiteral("--period needs two day numbers or dates (%1)")
                                .arg(QLatin1String(kFormas)));
            periodo = std::pair{*ini, *fim};
        } else if (a == QLatin1String("--registry")) {
            if (i + 1 >= args.size()) return erro(QStringLiteral("--registry needs a file"));
            cadastro = args[++i];
        } else if (a == QLatin1String("--root")) {
            if (i + 1 >= args.size()) return erro(QStringLiteral("--root needs a folder"));
            raizCadastro = args[++i];
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return erro(QStringLiteral("unknown option %1 (see --help)").arg(a));
        } else if (raiz.isEmpty()) {
            raiz = a;
        } else {
            return erro(QStringLiteral("only one ROOT folder may be given (see --help)"));
        }
    }
    if (!cadastro.isEmpty()) {
        if (!raiz.isEmpty())
            return erro(QStringLiteral("--registry takes no ROOT argument; use --root"));
        if (!raizCadastro.isEmpty() && !QFileInfo(raizCadastro).isDir())
            return erro(QStringLiteral("not a folder: %1").arg(raizCadastro));
        // "Foto" as the window sees it: a photo that decodes. The decoder's
        // complaints about broken files are no errors of the report.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
        const auto mostravel = [](const QString& foto) {
            return !qb::readJpegPhoto(foto).isNull();
        };
        escreve(RelatorioCadastroJson(cadastro, raizCadastro, QLocale(), mostravel) + u'\n');
        return 0;
    }
    if (raiz.isEmpty()) return erro(QStringLiteral("missing ROOT folder (see --help)"));
    if (!QFileInfo(raiz).isDir()) return erro(QStringLiteral("not a folder: %1").arg(raiz));

    const double now = agora.value_or(Agora());
    const auto modelo = std::make_shared<const Modelo>(Reconstroi(raiz, now));

    if (comoJson) {
        JsonEscrita w;
        w.AbreObjeto();
        w.Chave(QStringLiteral("Raiz")).Texto(raiz);
        w.Chave(QStringLiteral("Agora")).Numero(now);
        EscreveModeloJson(*modelo, w);
        const QDateTime hoje(QDate::currentDate(), QTime(17, 13, 12, 784));
        const double padrao = DiaDeDataHora(hoje);
        const auto [ini, fim] = periodo.value_or(std::pair{padrao, padrao});
        // What the window shows, assembled by the same call the window's reading makes.
        EscreveVistasJson(MontaVistas(modelo, ini, fim, now, QLocale()), ini, fim, w);
        w.FechaObjeto();
        escreve(w.Resultado() + u'\n');
    } else {
        escreve(QStringLiteral("Raiz: %1\n").arg(EscapaControles(raiz)) + ResumoTexto(*modelo));
    }
    return 0;
}
