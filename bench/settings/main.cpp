// What the settings file costs the window with a large file: the reads of the
// start (every key the window reads) and the writes of the close (every layout
// key), timed on a file grown to the size given (default 10 MB) by sections,
// keys and comments the program does not know.
#include "settings/IniFile.h"

#include "CommandLine.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using qb::core::IniFile;

namespace {

QByteArray arquivoGrande(qint64 bytes) {
    QByteArray b = "; written by hand\r\n[Geral]\r\nDir=C:\\Dados\\Planta\r\n\r\n";
    int i = 0;
    while (b.size() < bytes) {
        if (i % 1000 == 0) b += "\r\n[Extra" + QByteArray::number(i / 1000) + "]\r\n";
        if (i % 7 == 0) b += "; note " + QByteArray::number(i) + "\r\n";
        b += "Chave" + QByteArray::number(i) + "=C:\\Dados\\Planta\\Area " +
             QByteArray::number(i % 40) + "\\Maquina " + QByteArray::number(i) + "\r\n";
        ++i;
    }
    b += "[Split]\r\nBase=40\r\nChart=50\r\nCharDir=50\r\nCharEsq=50\r\n"
         "[Janela]\r\nTop=10\r\nLeft=20\r\nHeight=700\r\nWidth=900\r\n[Pie]\r\n3D=1\r\n";
    return b;
}

// The keys the window reads when it starts.
int leInicio(const IniFile& ini) {
    int soma = 0;
    for (const char16_t* k : {u"Base", u"Chart", u"CharDir", u"CharEsq"})
        soma += ini.readInteger(u"Split", k, 50);
    for (const char16_t* k : {u"Top", u"Left", u"Height", u"Width"})
        soma += ini.readInteger(u"Janela", k, 0);
    soma += ini.readBool(u"Pie", u"3D", false);
    soma += int(ini.readString(u"Geral", u"Dir").size());
    return soma;
}

// The keys the window writes when it closes.
bool escreveFim(IniFile& ini) {
    bool ok = true;
    for (const char16_t* k : {u"Base", u"Chart", u"CharDir", u"CharEsq"})
        ok = ok && ini.writeInteger(u"Split", k, 45);
    for (const char16_t* k : {u"Top", u"Left", u"Height", u"Width"})
        ok = ok && ini.writeInteger(u"Janela", k, 600);
    return ok && ini.writeBool(u"Pie", u"3D", false);
}

struct Tempos {
    qint64 inicio = 0, fim = 0;
};

// held: the file read once and the close's keys written in one go, as the
// window does; otherwise one read or write of the file per key.
Tempos mede(const QString& path, const QByteArray& conteudo, bool held) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        return {-1, -1};
    f.close();
    Tempos r;
    QElapsedTimer t;
    t.start();
    IniFile ini(path);
    if (held) ini.load();
    int soma = leInicio(ini);
    // The saved folder exists: the folder box writes it back at once.
    bool ok = ini.writeString(u"Geral", u"Dir", QStringLiteral("C:\\Dados\\Planta"));
    r.inicio = t.elapsed();
    t.restart();
    if (held) ini.beginBatch();
    ok = escreveFim(ini) && ok;
    if (held) ok = ini.commit() && ok;
    r.fim = t.elapsed();
    if (!ok || soma == 0) return {-1, -1};
    return r;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Start and close of the window's settings file grown to MB\n"
                       "megabytes by sections, keys and comments the program does not know."));
    qb::cli::addStandardOptions(parser);
    parser.addPositionalArgument(QStringLiteral("MB"),
                                 QStringLiteral("Size of the settings file (default 10)."),
                                 QStringLiteral("[MB]"));
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    const QStringList posicionais = parser.positionalArguments();
    bool ok = true;
    const qint64 mb = posicionais.isEmpty() ? 10 : posicionais.first().toLongLong(&ok);
    if (posicionais.size() > 1 || !ok || mb < 1)
        return qb::cli::usageError(QStringLiteral("MB: one whole number from 1 on (see --help)"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Quelbrim.ini"));
    const QByteArray conteudo = arquivoGrande(mb * 1024 * 1024);
    for (bool held : {false, true}) {
        QList<qint64> inicio, fim;
        for (int i = 0; i < 5; ++i) {
            const Tempos t = mede(path, conteudo, held);
            if (t.inicio < 0) {
                std::fputs("quelbrim-bench-settings: the settings file did not work\n", stderr);
                return 1;
            }
            inicio << t.inicio;
            fim << t.fim;
        }
        std::sort(inicio.begin(), inicio.end());
        std::sort(fim.begin(), fim.end());
        std::printf("%lld MB, %s: start %lld ms, close %lld ms (medians of 5)\n", mb,
                    held ? "read once, close in one write" : "one read or write per key", inicio[2],
                    fim[2]);
    }
    return 0;
}
