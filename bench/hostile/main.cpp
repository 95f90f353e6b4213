// quelbrim-bench-hostile: what one hostile file costs a rebuild.
//
//   quelbrim-bench-hostile [--mb N] [--dir FOLDER]
//
// Writes each case (an ordinary large measurement file for comparison, and
// files made to exhaust the reader) of about N MB (default 200) as the only
// file of its own plant below FOLDER (default: a temporary folder, removed at
// the end), rebuilds each plant in a fresh child process and prints one table:
// the file's size, the child's peak resident memory and wall time, and what
// the rebuild made of the file (machines and points read, and "read" or the
// reason it was not). A child that starts with an empty plant gives
// the memory every run pays anyway.
#include "loading/Reconstrucao.h"
#include "model/DiaNumero.h"

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

using namespace qb::core;

namespace {

// The peak resident memory of this process. On Linux the figure of its own
// address space (VmHWM): getrusage's keeps what the parent held when it
// started the child, which here may be more than the child ever uses.
long picoMemoriaKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ')[0].toLong();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

// Writes a file in pieces, so that the benchmark itself stays small.
class Escritor {
public:
    explicit Escritor(const QString& path) : m_f(path) {
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        m_ok = m_f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    Escritor& operator<<(const QByteArray& b) {
        m_ok = m_ok && m_f.write(b) == b.size();
        return *this;
    }
    Escritor& repete(char c, qint64 n) {
        const QByteArray bloco(1 << 20, c);
        for (; n > 0 && m_ok; n -= bloco.size())
            *this << (n >= bloco.size() ? bloco : bloco.left(n));
        return *this;
    }
    bool ok() const { return m_ok; }

private:
    QFile m_f;
    bool m_ok = false;
};

struct Caso {
    const char* nome;
    // Writes the plant's files below the plant folder; mb is the size asked for.
    std::function<bool(const QString& planta, qint64 bytes)> grava;
};

QByteArray banda(int i) {
    return "{\"Nome_da_Banda\":\"Banda " + QByteArray::number(i % 8) +
           "\",\"Valor\":" + QByteArray::number(i % 5) + ".25,\"Alarme_1\":2,\"Alarme_2\":3}";
}

const Caso kCasos[] = {
    {"empty plant (baseline)", [](const QString& p, qint64) { return QDir().mkpath(p); }},
    {"ordinary file, bands",
     [](const QString& p, qint64 bytes) {
         Escritor e(p + QStringLiteral("/MAQ/m.json"));
         e << "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
              "\"Data\":[";
         qint64 escritos = 0;
         for (int m = 0; escritos < bytes; ++m) {
             QByteArray med = (m ? ",{\"Data\":" : "{\"Data\":") + QByteArray::number(45000 - m) +
                              ",\"Bandas\":[";
             for (int i = 0; i < 64; ++i)
                 med += (i ? "," : "") + banda(i);
             med += "]}";
             e << med;
             escritos += med.size();
         }
         e << "]}]}]}";
         return e.ok();
     }},
    {"arrays nested N/2 deep",
     [](const QString& p, qint64 bytes) {
         Escritor e(p + QStringLiteral("/MAQ/m.json"));
         e.repete('[', bytes / 2).repete(']', bytes / 2);
         return e.ok();
     }},
    {"three names of N/3 each",
     [](const QString& p, qint64 bytes) {
         const qint64 n = bytes / 3;
         Escritor e(p + QStringLiteral("/MAQ/m.json"));
         e << "{\"Canais\":[{\"Nome_do_Canal\":\"";
         e.repete('c', n) << "\",\"Medidas\":[{\"Norma_da_Medida\":\"";
         e.repete('t', n) << "\",\"Data\":[{\"Data\":45000,\"Bandas\":[{\"Nome_da_Banda\":\"";
         e.repete('b', n) << "\",\"Valor\":1,\"Alarme_1\":2,\"Alarme_2\":3}]}]}]}]}";
         return e.ok();
     }},
    {"three accented names of N/3 each, critical band",
     [](const QString& p, qint64 bytes) {
         // UTF-8 "Ação " over and over: the case folding's slow way too.
         const QByteArray pedaco = QStringLiteral("Ação ").toUtf8().repeated(1 << 16);
         auto nome = [&](Escritor& e) -> Escritor& {
             for (qint64 n = 0; n + pedaco.size() <= bytes / 3; n += pedaco.size())
                 e << pedaco;
             return e;
         };
         Escritor e(p + QStringLiteral("/MAQ/m.json"));
         e << "{\"Canais\":[{\"Nome_do_Canal\":\"";
         nome(e) << "\",\"Medidas\":[{\"Norma_da_Medida\":\"";
         nome(e) << "\",\"Data\":[{\"Data\":45000,\"Bandas\":[{\"Nome_da_Banda\":\"";
         nome(e) << "\",\"Valor\":9,\"Alarme_1\":2,\"Alarme_2\":3}]}]}]}]}";
         return e.ok();
     }},
    {"measurements without bands",
     [](const QString& p, qint64 bytes) {
         Escritor e(p + QStringLiteral("/MAQ/m.json"));
         e << "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
              "\"Data\":[";
         QByteArray bloco;
         for (int i = 0; i < 10000; ++i)
             bloco += "{\"Data\":1,\"Bandas\":[]},";
         for (qint64 escritos = 0; escritos < bytes; escritos += bloco.size())
             e << bloco;
         e << "{\"Data\":1,\"Bandas\":[]}]}]}]}";
         return e.ok();
     }},
    {"registry, arrays nested N/2 deep",
     [](const QString& p, qint64 bytes) {
         Escritor m(p + QStringLiteral("/MAQ/m.json"));
         m << "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
              "\"Data\":[{\"Data\":45000,\"Bandas\":[" +
                  banda(0) + "]}]}]}]}";
         Escritor e(p + QStringLiteral("/MAQ/MAQ.CDT1"));
         e << "{\"PeriodoColeta\":30,\"x\":";
         e.repete('[', bytes / 2).repete(']', bytes / 2) << "}";
         return m.ok() && e.ok();
     }},
    {"registry of 15 MB, arrays nested 7.5 M deep",
     [](const QString& p, qint64) {
         const qint64 bytes = qint64(15) << 20; // below the registry's size limit
         Escritor m(p + QStringLiteral("/MAQ/m.json"));
         m << "{\"Canais\":[{\"Nome_do_Canal\":\"P\",\"Medidas\":[{\"Norma_da_Medida\":\"T\","
              "\"Data\":[{\"Data\":45000,\"Bandas\":[" +
                  banda(0) + "]}]}]}]}";
         Escritor e(p + QStringLiteral("/MAQ/MAQ.CDT1"));
         e << "{\"PeriodoColeta\":30,\"x\":";
         e.repete('[', bytes / 2).repete(']', bytes / 2) << "}";
         return m.ok() && e.ok();
     }},
};

// The child: one rebuild of one plant, its figures on one line.
int filho(const QString& planta) {
    QElapsedTimer t;
    t.start();
    const Modelo m = Reconstroi(planta, Agora());
    const double ms = t.nsecsElapsed() / 1e6;
    int pontos = 0;
    for (const TMaquina& maq : m.Maquinas)
        pontos += int(maq.Ponto.size());
    const QString motivo = m.Ilegiveis.isEmpty() ? QStringLiteral("read") : m.Ilegiveis[0].Motivo;
    std::printf("%.1f %ld %lld %d %s\n", ms, picoMemoriaKb(), (long long)m.Maquinas.size(), pontos,
                motivo.toUtf8().constData());
    return 0;
}

qint64 tamanhoDaPlanta(const QString& planta) {
    qint64 t = 0;
    for (const QString& pasta : QDir(planta).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& f : QDir(planta + u'/' + pasta).entryInfoList(QDir::Files))
            t += f.size();
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("What one hostile file costs a rebuild: each case rebuilt alone in\n"
                       "a fresh process, its file size, peak memory, time and outcome in\n"
                       "one table."));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optMb(QStringLiteral("mb"),
                                   QStringLiteral("Size of each case's file (default 200)."),
                                   QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption optDir(
        QStringLiteral("dir"),
        QStringLiteral("Where the cases are written (default: a temporary folder)."),
        QStringLiteral("FOLDER"));
    // The child's side: one rebuild of one plant, its figures on one line.
    QCommandLineOption optOne(QStringLiteral("one"), QString(), QStringLiteral("PLANT"));
    optOne.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({optMb, optDir, optOne});
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (!parser.positionalArguments().isEmpty())
        return qb::cli::usageError(QStringLiteral("takes no arguments but options (see --help)"));
    if (parser.isSet(optOne)) return filho(parser.value(optOne));
    const qint64 mb = std::max(1, parser.value(optMb).toInt());
    QString pasta = parser.value(optDir);
    QTemporaryDir temp;
    if (pasta.isEmpty()) {
        if (!temp.isValid()) return 1;
        pasta = temp.path();
    }

    std::printf("cases of about %lld MB, each rebuilt alone in a fresh process\n\n", (long long)mb);
    std::printf("| case | file MB | peak RSS MB | RSS / file | time s | ms / MB | machines, "
                "points | outcome |\n|---|---|---|---|---|---|---|---|\n");
    int n = 0;
    for (const Caso& c : kCasos) {
        const QString planta = pasta + QStringLiteral("/caso%1").arg(n++);
        QDir(planta).removeRecursively();
        if (!c.grava(planta, mb << 20)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(planta));
            return 1;
        }
        const double tamanho = tamanhoDaPlanta(planta) / 1048576.0;
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), planta});
        p.waitForFinished(-1);
        // time, memory, machines, points, then the outcome (which may hold blanks)
        const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u' ');
        QDir(planta).removeRecursively();
        if (p.exitStatus() != QProcess::NormalExit || f.size() < 4) {
            std::printf("| %s | %.1f | (the child failed: %s) |\n", c.nome, tamanho,
                        qPrintable(p.errorString()));
            continue;
        }
        const double ms = f[0].toDouble(), rss = f[1].toDouble() / 1024.0;
        std::printf("| %s | %.1f | %.0f | %.1f | %.2f | %.1f | %s, %s | %s |\n", c.nome, tamanho,
                    rss, tamanho > 0 ? rss / tamanho : 0.0, ms / 1000.0,
                    tamanho > 0 ? ms / tamanho : 0.0, qPrintable(f[2]), qPrintable(f[3]),
                    f.mid(4).join(u' ').toUtf8().constData());
    }
    return 0;
}
