// quelbrim-report: reads a root folder headlessly and prints what the monitor shows.
#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"
#include "report/Relatorio.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

using namespace qb::core;

namespace {

const char* kUso =
    "Usage: quelbrim-report [--json] [--now DAYNUMBER] ROOT\n"
    "\n"
    "Reads every measurement file below ROOT (one folder per machine) and prints\n"
    "the machines by alarm state, the overdue collections and the defect tallies.\n"
    "\n"
    "  --json            print the whole result as one JSON object (UTF-8)\n"
    "  --now DAYNUMBER   take \"now\" as this day number (days since 30 Dec 1899,\n"
    "                    fraction = time of day); default: the local clock\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 on success, 2 on bad arguments or a ROOT that is not a folder.\n";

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
    QString raiz;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(kUso, stdout);
            return 0;
        } else if (a == QLatin1String("--json")) {
            comoJson = true;
        } else if (a == QLatin1String("--now")) {
            if (i + 1 >= args.size()) return erro(QStringLiteral("--now needs a day number"));
            bool ok = false;
            const double d = args[++i].toDouble(&ok);
            if (!ok || !std::isfinite(d)) return erro(QStringLiteral("--now: not a day number: %1").arg(args[i]));
            agora = d;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return erro(QStringLiteral("unknown option %1 (see --help)").arg(a));
        } else if (raiz.isEmpty()) {
            raiz = a;
        } else {
            return erro(QStringLiteral("only one ROOT folder may be given (see --help)"));
        }
    }
    if (raiz.isEmpty()) return erro(QStringLiteral("missing ROOT folder (see --help)"));
    if (!QFileInfo(raiz).isDir()) return erro(QStringLiteral("not a folder: %1").arg(raiz));

    const double now = agora.value_or(Agora());
    const Modelo modelo = Reconstroi(raiz, now);

    if (comoJson) {
        JsonEscrita w;
        w.AbreObjeto();
        w.Chave(QStringLiteral("Raiz")).Texto(raiz);
        w.Chave(QStringLiteral("Agora")).Numero(now);
        EscreveModeloJson(modelo, w);
        w.FechaObjeto();
        escreve(w.Resultado() + u'\n');
    } else {
        escreve(QStringLiteral("Raiz: %1\n").arg(raiz) + ResumoTexto(modelo));
    }
    return 0;
}
