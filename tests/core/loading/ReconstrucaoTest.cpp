#include "loading/Reconstrucao.h"
#include "Harness.h"
#include "ReconstrucaoSequencial.h"
#include "loading/ArquivoLido.h"
#include "loading/CacheArquivos.h"
#include "loading/Varredura.h"
#include "platform/IdentidadePasta.h"
#include "summary/Vistas.h"
#include "trees/ArvoreJson.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <atomic>
#include <cctype>
#include <optional>
#include <random>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace qb::core {
namespace {

constexpr double kAgora = 45200.0;

// A plant of a few hundred small files with every shape the reader knows:
// shared channel and technique names across files of one machine, equal and
// textual dates, undated techniques, bad values, garbage files and registry
// files with and without a period. More files than the parallel reader keeps
// in flight, so its back-pressure is exercised too.
void CriaPlanta(const QString& raiz) {
    std::mt19937 rng(20240611);
    auto sorteia = [&](int n) { return int(rng() % unsigned(n)); };
    const char* canais[] = {"Mancal LA", "Mancal LOA", "mancal la", "Motor", "Bomba\\\\Rotor"};
    const char* normas[] = {"Velocidade", "Aceleração", "Envelope"};
    const char* valores[] = {"0.5", "1.5", "3", "\"2,5\"", "\"1.234,5\"", "\"x\"", "2"};
    const char* limites[] = {"1", "2", "0", "\"-1\"", "\"1,0\""};
    const char* datas[] = {"45190", "45150.5", "45150.5", "45000", "\"01/02/2024\"", "-3"};

    auto banda = [&](int i) {
        const QByteArray nome =
            i < 3 ? QByteArray("B") + QByteArray::number(i) : QByteArray(i % 2 ? "Folga" : "folga");
        return test::Banda(nome.constData(), valores[sorteia(7)], limites[sorteia(5)],
                           limites[sorteia(5)]);
    };
    auto bandas = [&]() {
        QByteArray b;
        const int n = sorteia(5);
        for (int i = 0; i < n; ++i)
            b += (i ? "," : "") + banda(i);
        return b;
    };

    for (int g = 0; g < 4; ++g) {
        for (int q = 0; q < 60; ++q) {
            const QString pasta = QStringLiteral("%1/G%2/Maq%3").arg(raiz).arg(g).arg(q);
            if (q % 3 == 0)
                test::Grava(pasta + QStringLiteral("/MAQ%1.CDT1").arg(q),
                            "{\"PeriodoColeta\":" + QByteArray::number(q % 45) + "}");
            else if (q % 7 == 0)
                test::Grava(pasta + QStringLiteral("/MAQ%1.CDT1").arg(q), "lixo");
            const int arquivos = 1 + sorteia(4);
            for (int a = 0; a < arquivos; ++a) {
                QByteArray j = "{\"Canais\":[";
                const int nc = 1 + sorteia(3);
                for (int c = 0; c < nc; ++c) {
                    j += QByteArray(c ? "," : "") + "{\"Nome_do_Canal\":\"" + canais[sorteia(5)] +
                         "\",\"Medidas\":[";
                    const int nn = sorteia(3);
                    for (int n = 0; n < nn; ++n) {
                        j += QByteArray(n ? "," : "") + "{\"Norma_da_Medida\":\"" +
                             normas[sorteia(3)] + "\",";
                        if (sorteia(5) == 0) {
                            j += "\"Lista\":[" + bandas() + "]}";
                            continue;
                        }
                        j += "\"Data\":[";
                        const int nm = sorteia(4);
                        for (int m = 0; m < nm; ++m)
                            j += QByteArray(m ? "," : "") + "{\"Data\":" + datas[sorteia(6)] +
                                 (sorteia(12) ? ",\"Bandas\":[" + bandas() + "]" : "") + "}";
                        j += "]}";
                    }
                    j += "]}";
                }
                j += "]}";
                if (sorteia(15) == 0) j = "{\"Canais\":[{";
                test::Grava(pasta + QStringLiteral("/m%1.json").arg(a), j);
            }
        }
        test::Grava(QStringLiteral("%1/G%2/solto.json").arg(raiz).arg(g),
                    test::ArquivoSimples("Solto", "T", "45000", test::BandaAlerta("a")));
    }
}

TEST(Reconstroi, ParallelReadingEqualsSequential) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CriaPlanta(dir.path());
    const QList<ItemVarredura> itens = VarreDiretorio(dir.path());
    ASSERT_GT(itens.size(), 512);

    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const std::string referencia =
            test::Descreve(test::ReconstroiSequencial(itens, kAgora, locale));
        // The plant must be rich enough for the comparison to mean something.
        ASSERT_NE(referencia.find("ListaAtraso=0"), std::string::npos);
        ASSERT_NE(referencia.find("Pico Max\\Crítico"), std::string::npos);

        CacheArquivos cache{std::chrono::milliseconds(0)}; // the files were all written just now
        for (int threads : {1, 4, 4}) {
            SCOPED_TRACE(threads);
            OpcoesReconstrucao op;
            op.locale = locale;
            op.threads = threads;
            op.cache = threads == 4 ? &cache : nullptr; // the second 4 reads from the cache
            EXPECT_EQ(test::Descreve(Reconstroi(dir.path(), kAgora, op)), referencia);
        }
        // Only the files that do not parse are read again.
        qsizetype ilegiveis = 0;
        for (const ItemVarredura& it : itens)
            ilegiveis += !LeArquivoMedida(it.arquivo, u'.').lido;
        EXPECT_EQ(cache.LidosNaRodada(), ilegiveis);
    }
}

// An error on a reading thread stops the rebuild and reaches its caller (it
// must not end the program); the next rebuild with the same cache is whole.
TEST(Reconstroi, ErrorOnAReadingThreadReachesTheCaller) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CriaPlanta(dir.path());
    CacheArquivos cache;
    for (int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        std::atomic<int> lidos{0};
        OpcoesReconstrucao op;
        op.threads = threads;
        op.cache = &cache;
        op.aoLerArquivo = [&](const QString&) {
            if (++lidos == 40) throw std::runtime_error("falha injetada");
        };
        EXPECT_THROW(
            {
                try {
                    Reconstroi(dir.path(), kAgora, op);
                } catch (const std::runtime_error& e) {
                    EXPECT_STREQ(e.what(), "falha injetada");
                    throw;
                }
            },
            std::runtime_error);
        op.aoLerArquivo = nullptr;
        cache.Limpa();
        OpcoesReconstrucao frio;
        EXPECT_EQ(test::Descreve(Reconstroi(dir.path(), kAgora, op)),
                  test::Descreve(Reconstroi(dir.path(), kAgora, frio)));
    }
}

#ifdef Q_OS_UNIX
// Sets every folder's modification time an hour back, so that each later change
// gives its folder a new one whatever the clock's step.
void Envelhece(const QString& raiz) {
    QStringList pastas{raiz};
    QDirIterator it(raiz, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        pastas << it.next();
    const timespec antes{::time(nullptr) - 3600, 0};
    const timespec tempos[2] = {antes, antes};
    for (const QString& p : pastas)
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(p).constData(), tempos, 0), 0);
}

// A rebuild that reuses what the last one read, listed and folded gives the
// same model as one that starts from nothing, whatever changed in between;
// also when told, as a watcher tells it, which folders changed (then the
// others are taken whole from the last reading).
TEST(Reconstroi, IncrementalEqualsCold) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raiz = dir.path();
    CriaPlanta(raiz);
    // Files of a folder on both sides of a sub-folder with another period:
    // only z.json, read with its own folder's period, is overdue.
    test::Grava(raiz + QStringLiteral("/G5/Mista/a.json"),
                test::ArquivoSimples("P", "T", "45199", test::BandaNormal("a")));
    test::Grava(raiz + QStringLiteral("/G5/Mista/Sub/s.json"),
                test::ArquivoSimples("P", "T", "45199", test::BandaNormal("s")));
    test::Grava(raiz + QStringLiteral("/G5/Mista/z.json"),
                test::ArquivoSimples("P", "T", "45000", test::BandaNormal("z")));
    test::Grava(raiz + QStringLiteral("/G5/Mista/MISTA.CDT1"), "{\"PeriodoColeta\":1}");
    test::Grava(raiz + QStringLiteral("/G5/Mista/Sub/SUB.CDT1"), "{\"PeriodoColeta\":30000}");
    Envelhece(raiz);
    auto em = [&](const QString& rel) { return raiz + u'/' + rel; };
    auto le = [&](const QString& rel) {
        QFile f(em(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // What a watcher would report: the folders whose entries changed, the
    // folders moved or deleted themselves.
    std::optional<PastasMudadas> mudadas; // unknown before the first reading
    auto viu = [&](const QString& rel) {
        if (const auto id = IdentificaPasta(em(rel)); id && mudadas) mudadas->insert(*id);
    };
    auto grava = [&](const QString& rel, const QByteArray& b) {
        QString pasta = QFileInfo(rel).path();
        while (pasta != u"." && !QFileInfo::exists(em(pasta)))
            pasta = QFileInfo(pasta).path();
        viu(pasta); // where the file, or its first new folder, appears
        test::Grava(em(rel), b);
    };

    CacheArquivos cache{std::chrono::milliseconds(0)};
    double agora = kAgora;
    auto confere = [&](const char* passo) {
        SCOPED_TRACE(passo);
        OpcoesReconstrucao frio;
        frio.locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
        OpcoesReconstrucao quente = frio;
        quente.cache = &cache;
        for (int vez = 0; vez < 3; ++vez) {
            // With the watcher's word on what changed (once there was a
            // reading), with nothing changed since, and without a watcher.
            quente.threads = 1 + vez % 2;
            if (vez == 1 && mudadas) mudadas->clear();
            quente.mudadas = vez < 2 && mudadas ? &*mudadas : nullptr;
            const Modelo q = Reconstroi(raiz, agora, quente), f = Reconstroi(raiz, agora, frio);
            EXPECT_EQ(test::Descreve(q), test::Descreve(f)) << vez;
            EXPECT_EQ(test::DescreveAmostras(q), test::DescreveAmostras(f)) << vez;
        }
        mudadas.emplace();
    };
    // A file with a value to change, in a folder with more files.
    QString arquivo;
    for (const ItemVarredura& it : VarreDiretorio(raiz)) {
        const QString rel = QDir(raiz).relativeFilePath(QDir::fromNativeSeparators(it.arquivo));
        const QByteArray conteudo = le(rel);
        const qsizetype v = conteudo.indexOf("\"Valor\":");
        if (rel.startsWith(u"G1/") && v >= 0 && std::isdigit(uchar(conteudo[v + 8])) &&
            QDir(em(QFileInfo(rel).path())).entryList({QStringLiteral("*.json")}).size() > 1) {
            arquivo = rel;
            break;
        }
    }
    ASSERT_FALSE(arquivo.isEmpty());
    const QString maq = QFileInfo(arquivo).path();
    confere("first reading");
    confere("nothing changed");
    ASSERT_EQ(
        cache.LidosNaRodada(), 0 + [&] {
            int ilegiveis = 0;
            for (const ItemVarredura& it : VarreDiretorio(raiz))
                ilegiveis += !LeArquivoMedida(it.arquivo, u',').lido;
            return ilegiveis;
        }());

    grava(arquivo, le(arquivo));
    confere("rewritten with the same bytes");
    QByteArray b = le(arquivo);
    const qsizetype pos = b.indexOf("\"Valor\":") + 8;
    ASSERT_GT(pos, 8);
    ASSERT_TRUE(std::isdigit(uchar(b[pos])));
    b[pos] = b[pos] == '3' ? '0' : '3'; // still a number: the file still parses
    grava(arquivo, b);
    confere("rewritten, same size, another value");
    grava(arquivo,
          test::ArquivoSimples("Mancal LA", "Velocidade", "45190", test::BandaCritica("nova")));
    confere("rewritten, other size");
    grava(arquivo,
          test::ArquivoSimples("Mancal LA", "Velocidade", "45191", test::BandaCritica("nova")));
    confere("rewritten, another date, every band as it was");
    grava(QStringLiteral("G0/Maq1/novo.json"),
          test::ArquivoSimples("Motor", "Envelope", "45000", test::BandaAlerta("x")));
    confere("a file added");
    ASSERT_TRUE(QFile::remove(em(QStringLiteral("G0/Maq1/novo.json"))));
    ASSERT_TRUE(QFile::remove(em(QStringLiteral("G2/Maq5/m0.json"))));
    viu(QStringLiteral("G0/Maq1"));
    viu(QStringLiteral("G2/Maq5"));
    confere("files removed");
    ASSERT_TRUE(QFile::rename(em(arquivo), em(maq + QStringLiteral("/z.json"))));
    viu(maq);
    confere("a file renamed");
    for (const char* pasta : {"G3", "G3/Maq7", ".", "G1"})
        viu(QString::fromUtf8(pasta));
    ASSERT_TRUE(
        QDir(em(QStringLiteral("G3"))).rename(QStringLiteral("Maq7"), QStringLiteral("Maq77")));
    ASSERT_TRUE(QDir(em(QStringLiteral("G1"))).removeRecursively());
    grava(QStringLiteral("G4/Nova/a.json"),
          test::ArquivoSimples("P", "T", "45000", test::BandaCritica("y")));
    confere("folders renamed, removed and added");
    grava(QStringLiteral("G0/Maq3/MAQ3.CDT1"), "{\"PeriodoColeta\":1}");
    grava(QStringLiteral("G2/Maq6/MAQ6.CDT1"), "{\"PeriodoColeta\":2}");
    confere("registry periods changed");
    agora += 400;
    confere("another day");
    grava(QStringLiteral("G2/Maq9/m0.json"), "{\"Canais\":[{");
    confere("a file that no longer parses");
}

// The overdue list holds whole days since each technique's newest date, and
// a rebuild on top of the last one keeps it while "now" moves only as long as
// none of those days moves. "Now" steps through a few days, an hour and a half
// at a time, then back and far ahead, over dates at every time of day: past
// and to come, entering the list and not yet, counted past 16 bits, and a
// machine whose second file would enter it again. Then a file's dates change
// and nothing else in it does.
TEST(Reconstroi, TheOverdueListFollowsNowAsTheLastReadingsWouldGive) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raiz = dir.path();
    // Two dated techniques: each one's newest date takes the overdue check.
    auto arquivo = [](const char* data1, const char* data2) {
        return "{\"Canais\":[{\"Nome_do_Canal\":\"C\",\"Medidas\":[{\"Norma_da_Medida\":"
               "\"T1\",\"Data\":[{\"Data\":" +
               QByteArray(data1) + ",\"Bandas\":[" + test::BandaNormal("a") +
               "]}]},{\"Norma_da_Medida\":\"T2\",\"Data\":[{\"Data\":" + data2 +
               ",\"Bandas\":[" + test::BandaNormal("b") + "]}]}]}]}";
    };
    struct Maquina {
        const char* pasta;
        int periodo; // 0: no registry file
        std::vector<std::pair<const char*, const char*>> arquivos;
    };
    const Maquina maquinas[] = {
        {"A", 2, {{"45198.3", "45196.6"}, {"45190.8", "45199.9"}}},
        {"B", 1, {{"45201.4", "45199.95"}}},
        {"C", 3, {{"45190.5", "45190.5"}}},
        {"D", 0, {{"45000.1", "45000.2"}}},
        {"E", 5000, {{"-20335.6", "45199"}, {"-20336.5", "45199"}}},
        {"F", 30, {{"45170.7", "45171.2"}}},
        {"G", 1, {{"110735.8", "45199.6"}}}, // 65,536 days ahead: "0" days
        {"H", 1, {{"45203.0", "45199.6"}}},  // days to come, falling
        {"R", 2, {{"45199.0", "45199.0"}}},
    };
    for (const Maquina& m : maquinas) {
        const QString pasta = raiz + u'/' + QLatin1String(m.pasta);
        if (m.periodo)
            test::Grava(pasta + u'/' + QLatin1String(m.pasta) + QStringLiteral(".CDT1"),
                        "{\"PeriodoColeta\":" + QByteArray::number(m.periodo) + "}");
        for (size_t i = 0; i < m.arquivos.size(); ++i)
            test::Grava(pasta + QStringLiteral("/m%1.json").arg(i),
                        arquivo(m.arquivos[i].first, m.arquivos[i].second));
    }
    Envelhece(raiz);

    std::vector<double> agoras;
    for (double a = 45199.5; a < 45203.6; a += 1.0 / 16)
        agoras.push_back(a);
    agoras.insert(agoras.end(), {45203.55, 45199.7, 45199.7, 45230.0, 45199.5});
    CacheArquivos cache{std::chrono::milliseconds(0)};
    QSet<QString> listas;
    auto confere = [&](double agora, const PastasMudadas* mudadas) {
        SCOPED_TRACE(QString::number(agora, 'f', 4).toStdString());
        OpcoesReconstrucao frio;
        OpcoesReconstrucao quente = frio;
        quente.cache = &cache;
        quente.mudadas = mudadas;
        const Modelo q = Reconstroi(raiz, agora, quente);
        const Modelo f = Reconstroi(raiz, agora, frio);
        EXPECT_EQ(q.ListaAtraso.Itens(), f.ListaAtraso.Itens());
        EXPECT_EQ(q.MaquinasAtrasadas.Itens(), f.MaquinasAtrasadas.Itens());
        const QString lista = f.ListaAtraso.Itens().join(u'|');
        listas.insert(lista);
        return lista;
    };
    const PastasMudadas nenhuma; // the watcher saw nothing change
    for (size_t i = 0; i < agoras.size(); ++i)
        confere(agoras[i], i % 3 ? &nenhuma : nullptr);
    EXPECT_GT(listas.size(), 10); // the list did move with "now"

    // The same bands in the same states, an older date.
    const QString r = raiz + QStringLiteral("/R");
    PastasMudadas viu;
    viu.insert(*IdentificaPasta(r));
    const double agora = 45200.2;
    EXPECT_FALSE(confere(agora, &nenhuma).contains(u",R"));
    test::Grava(r + QStringLiteral("/m0.json"), arquivo("45190.0", "45199.0"));
    EXPECT_TRUE(confere(agora, &viu).contains(u"0010,R"));
}

// A file rewritten with the same size within one step of the clock keeps its
// key; the cache must not serve its old contents. A file that had changed
// moments before it was read is read again by the next rebuild.
// The defect list and the tallies keep their entries in order of first
// occurrence; a rebuild on top of the last one follows the few files that
// changed instead of counting every file again. Machines of four files that
// share points and bands (so that their defect entries recur), tally names
// shared by all: files rewritten a few at a time with bands in other states,
// unreadable and readable again, entries moving ahead and behind, many steps
// in a row on the same cache, each compared with a fresh reading.
TEST(Reconstroi, TheDefectListsFollowChangedFilesAsAFreshReadingGives) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raiz = dir.path();
    std::mt19937 rng(20261213);
    auto sorteia = [&](int n) { return int(rng() % unsigned(n)); };
    constexpr int kMaquinas = 6, kArquivos = 4;
    auto caminho = [&](int m, int a) {
        return raiz + QStringLiteral("/G/Maq%1/%2.json").arg(m).arg(QChar(u'a' + a));
    };
    // Each write an hour back and a second later than the last: every change
    // is seen, whatever the clock's steps.
    qint64 segundo = ::time(nullptr) - 3600;
    auto grava = [&](int m, int a) {
        QByteArray conteudo;
        if (sorteia(8) == 0) {
            conteudo = "lixo";
        } else {
            const char* canais[] = {"Mancal LA", "Motor", "mancal la"};
            const char* valores[] = {"0.5", "1.5", "3"};
            QByteArray bandas;
            const int n = 1 + sorteia(3);
            for (int i = 0; i < n; ++i) {
                const QByteArray nome = "B" + QByteArray::number(sorteia(5));
                bandas += (i ? "," : "") + test::Banda(nome.constData(), valores[sorteia(3)]);
            }
            conteudo = test::ArquivoSimples(canais[sorteia(3)], "Velocidade", "45190", bandas);
        }
        test::Grava(caminho(m, a), conteudo);
        const timespec tempos[2] = {{0, UTIME_OMIT}, {++segundo, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(caminho(m, a)).constData(), tempos, 0),
                  0);
    };
    for (int m = 0; m < kMaquinas; ++m)
        for (int a = 0; a < kArquivos; ++a)
            grava(m, a);
    Envelhece(raiz);

    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao frio;
    frio.locale = QLocale(QLocale::Portuguese, QLocale::Brazil);
    OpcoesReconstrucao quente = frio;
    quente.cache = &cache;
    PastasMudadas mudadas;
    (void)Reconstroi(raiz, kAgora, quente);
    for (int passo = 0; passo < 150; ++passo) {
        SCOPED_TRACE(passo);
        mudadas.clear();
        // A few files of one machine, at times one of another too.
        const int m = sorteia(kMaquinas), n = 1 + sorteia(3);
        for (int k = 0; k < n; ++k)
            grava(m, sorteia(kArquivos));
        mudadas.insert(*IdentificaPasta(QFileInfo(caminho(m, 0)).path()));
        if (sorteia(3) == 0) {
            const int outra = sorteia(kMaquinas);
            grava(outra, sorteia(kArquivos));
            mudadas.insert(*IdentificaPasta(QFileInfo(caminho(outra, 0)).path()));
        }
        quente.mudadas = &mudadas;
        const Modelo q = Reconstroi(raiz, kAgora, quente), f = Reconstroi(raiz, kAgora, frio);
        ASSERT_EQ(test::Descreve(q), test::Descreve(f));
    }
}

// One machine with a measurement file and a registry file, read through a
// cache with no slack: a file is taken as changing only while its times lie
// ahead. Estado() rebuilds and gives the detail and overdue lists.
struct UmaMaquina {
    QTemporaryDir dir;
    const QString medida = dir.filePath(QStringLiteral("MAQ/m.json"));
    const QString cadastro = dir.filePath(QStringLiteral("MAQ/MAQ.CDT1"));
    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao op;
    UmaMaquina() {
        op.locale = QLocale::c();
        op.cache = &cache;
    }
    // Writes the file with this modification time.
    void Grava(const QString& path, const QByteArray& bytes, timespec modificado) {
        test::Grava(path, bytes);
        const timespec tempos[2] = {{0, UTIME_OMIT}, modificado};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), tempos, 0), 0);
    }
    QString Estado() {
        const Modelo m = Reconstroi(dir.path(), kAgora, op);
        return (m.ListaDetalhe.Itens() + m.ListaAtraso.Itens()).join(u' ');
    }
};

TEST(Reconstroi, AFileChangedWithinTheSlackIsReadAgain) {
    UmaMaquina u;
    ASSERT_TRUE(u.dir.isValid());
    // Its modification time stays an hour ahead: changed "just now" for the
    // whole test, however slowly it runs.
    const timespec futuro{::time(nullptr) + 3600, 0};
    u.Grava(u.medida, test::ArquivoSimples("P", "T", "45150", test::Banda("velha", "3.0")), futuro);
    u.Grava(u.cadastro, "{\"PeriodoColeta\":10}", futuro);
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\velha\\3 0050,MAQ");
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\velha\\3 0050,MAQ");
    EXPECT_EQ(u.cache.LidosNaRodada(), 1); // read again, though nothing changed

    // Same sizes, same modification times: only the contents differ.
    u.Grava(u.medida, test::ArquivoSimples("P", "T", "45150", test::Banda("nova!", "0.5")), futuro);
    u.Grava(u.cadastro, "{\"PeriodoColeta\":99}", futuro);
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\nova!\\1");

    // An hour ago: no longer changing, and kept.
    const timespec antes{::time(nullptr) - 3600, 0};
    const timespec tempos[2] = {{0, UTIME_OMIT}, antes};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(u.medida).constData(), tempos, 0), 0);
    (void)u.Estado();
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\nova!\\1");
    EXPECT_EQ(u.cache.LidosNaRodada(), 0);
}

// A file's key is taken on the open file as it is read, and on the path when
// the cache looks again: the two must agree, or nothing would ever be kept. A
// file put in another's place, with the same size and times, is a new file.
TEST(Reconstroi, AFilePutInAnothersPlaceIsReadAgain) {
    UmaMaquina u;
    ASSERT_TRUE(u.dir.isValid());
    const timespec antes{::time(nullptr) - 3600, 0};
    // Put in place by a rename: the path then names a file of its own.
    auto troca = [&](const QString& path, const QByteArray& bytes) {
        const QString nova = u.dir.filePath(QStringLiteral("nova"));
        u.Grava(nova, bytes, antes);
        ASSERT_EQ(
            ::rename(QFile::encodeName(nova).constData(), QFile::encodeName(path).constData()), 0);
    };
    u.Grava(u.medida, test::ArquivoSimples("P", "T", "45150", test::Banda("velha", "3.0")), antes);
    u.Grava(u.cadastro, "{\"PeriodoColeta\":10}", antes);
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\velha\\3 0050,MAQ");
    EXPECT_EQ(u.cache.LidosNaRodada(), 1);
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\velha\\3 0050,MAQ");
    EXPECT_EQ(u.cache.LidosNaRodada(), 0); // the keys agree

    troca(u.medida, test::ArquivoSimples("P", "T", "45150", test::Banda("nova!", "0.5")));
    troca(u.cadastro, "{\"PeriodoColeta\":99}");
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\nova!\\1");
    EXPECT_EQ(u.cache.LidosNaRodada(), 1);
    EXPECT_EQ(u.Estado(), "MAQ\\P\\T\\nova!\\1");
    EXPECT_EQ(u.cache.LidosNaRodada(), 0);
}

// With a watcher's word on which folders changed, the others are taken from
// the cache without a look at the disk; what it cannot vouch for is looked at.
TEST(Reconstroi, OnlyFoldersAWatcherSawChangeAreLookedAt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto p = [&](const char* rel) { return dir.filePath(QString::fromUtf8(rel)); };
    auto medida = [](const char* banda) {
        return test::ArquivoSimples("P", "T", "45150", test::Banda(banda, "0.5"));
    };
    // M3's file has a second name outside the plant: written through it, no
    // watch on M3 would see the change.
    for (const char* m : {"A/M1", "A/M2", "B/M3"})
        test::Grava(p(m) + QStringLiteral("/m.json"), medida("velha"));
    ASSERT_EQ(::link(QFile::encodeName(p("B/M3/m.json")).constData(),
                     QFile::encodeName(p("fora.txt")).constData()),
              0);
    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao op;
    op.locale = QLocale::c();
    op.cache = &cache;
    auto bandas = [&](const PastasMudadas* mudadas) {
        op.mudadas = mudadas;
        QStringList r;
        const Modelo m = Reconstroi(dir.path(), kAgora, op);
        for (const QString& e : m.ListaDetalhe.Itens())
            r << e.section(u'\\', 0, 1) + u'=' + e.section(u'\\', 4, 4);
        return r.join(u' ');
    };
    auto id = [&](const char* rel) { return IdentificaPasta(p(rel)).value(); };
    ASSERT_EQ(bandas(nullptr), "A\\M1=velha A\\M2=velha B\\M3=velha");

    for (const char* m : {"A/M1/m.json", "A/M2/m.json", "fora.txt"})
        test::Grava(p(m), medida("nova!"));
    const PastasMudadas soM1{id("A/M1")};
    EXPECT_EQ(bandas(&soM1), "A\\M1=nova! A\\M2=velha B\\M3=nova!");
    EXPECT_EQ(cache.LidosNaRodada(), 2);
    const PastasMudadas nada;
    EXPECT_EQ(bandas(&nada), "A\\M1=nova! A\\M2=velha B\\M3=nova!");
    EXPECT_EQ(bandas(nullptr), "A\\M1=nova! A\\M2=nova! B\\M3=nova!");

    // A moved away with its folders, another A in its place: the watch on the
    // old M2 saw nothing, yet A/M2 now names another folder.
    const PastasMudadas soA{id("A")};
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("A"), QStringLiteral("A_velha")));
    test::Grava(p("A/M2/m.json"), medida("outra"));
    EXPECT_EQ(bandas(&soA), "A\\M2=outra B\\M3=nova!");
}
#endif

// What no rebuild uses any more (a file deleted, a whole folder gone) is let
// go when the rebuild that stopped using it ends, with and without a watcher's
// word; what the rebuilds go on using stays.
// Folders whose whole content is unchanged are taken whole, without a walk
// below them; a link elsewhere to a folder inside them must still find it
// scanned, before or after it, as a fresh reading does.
TEST(Reconstroi, FoldersTakenWholeMeetLinksAsAFreshReadingDoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raiz = dir.path();
    auto p = [&](const char* rel) { return dir.filePath(QString::fromUtf8(rel)); };
    for (const char* m : {"0/M0", "A/S1/M1", "A/S1/M2", "A/S2/M3", "B/S3/M4", "C/M5"})
        test::Grava(p(m) + QStringLiteral("/m.json"),
                    test::ArquivoSimples("P", "T", "45150", test::Banda(m, "0.5")));
    Envelhece(raiz);
    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao frio;
    frio.locale = QLocale::c();
    OpcoesReconstrucao quente = frio;
    quente.cache = &cache;
    auto id = [&](const char* rel) { return IdentificaPasta(p(rel)).value(); };
    auto confere = [&](const char* passo, const PastasMudadas& mudadas) {
        SCOPED_TRACE(passo);
        const PastasMudadas nada;
        for (const PastasMudadas* m : {&mudadas, &nada}) {
            quente.mudadas = m;
            EXPECT_EQ(test::Descreve(Reconstroi(raiz, kAgora, quente)),
                      test::Descreve(Reconstroi(raiz, kAgora, frio)));
        }
    };
    quente.mudadas = nullptr;
    (void)Reconstroi(raiz, kAgora, quente);
    confere("nothing changed", {});
    test::Grava(p("C/M5/m.json"), test::ArquivoSimples("P", "T", "45150", test::BandaAlerta("x")));
    confere("a file changed beside them", {id("C/M5")});
    // Links in folders that changed, the root unchanged.
    ASSERT_TRUE(QFile::link(p("A/S2"), p("C/atalho")));
    confere("a link into one from a folder scanned after it", {id("C")});
    ASSERT_TRUE(QFile::remove(p("C/atalho")));
    ASSERT_TRUE(QFile::link(p("A/S1"), p("0/atalho")));
    confere("a link into one from a folder scanned before it", {id("0"), id("C")});
    ASSERT_TRUE(QFile::link(p("B"), p("A/S2/M3/volta")));
    confere("a link inside one to another", {id("A/S2/M3")});
}

TEST(Reconstroi, TheCacheLetsGoOfWhatIsNoLongerScanned) {
    for (const bool comVigia : {false, true}) {
        SCOPED_TRACE(comVigia);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto p = [&](const char* rel) { return dir.filePath(QString::fromUtf8(rel)); };
        const QByteArray medida = test::ArquivoSimples("P", "T", "45150", test::BandaNormal("b"));
        // More files stay than go: a count of what a rebuild used that took
        // one file twice would pass for all of them.
        for (const char* a : {"M1/a.json", "M1/b.json", "M1/d.json", "M1/e.json", "M2/c.json"})
            test::Grava(p(a), medida);
        CacheArquivos cache{std::chrono::milliseconds(0)};
        OpcoesReconstrucao op;
        op.locale = QLocale::c();
        op.cache = &cache;
        (void)Reconstroi(dir.path(), kAgora, op);
        const QChar sep(u'.');
        std::weak_ptr<const ArquivoLido> a = cache.Arquivo(p("M1/a.json"), sep);
        std::weak_ptr<const ArquivoLido> b = cache.Arquivo(p("M1/b.json"), sep);
        CachePastas::Chave chave;
        std::weak_ptr<const CachePastas::Listagem> m2 = cache.Pastas().Busca(p("M2"), chave);
        ASSERT_FALSE(m2.expired());

        ASSERT_TRUE(QFile::remove(p("M1/b.json")));
        ASSERT_TRUE(QDir(p("M2")).removeRecursively());
        const PastasMudadas mudadas{IdentificaPasta(p("M1")).value(),
                                    IdentificaPasta(dir.path()).value()};
        op.mudadas = comVigia ? &mudadas : nullptr;
        EXPECT_EQ(Reconstroi(dir.path(), kAgora, op).Maquinas.size(), 1);
        (void)cache.SoltaSubstituido();
        EXPECT_TRUE(b.expired());
        EXPECT_TRUE(m2.expired());
        EXPECT_FALSE(a.expired());
        EXPECT_EQ(Reconstroi(dir.path(), kAgora, op).Maquinas.size(), 1);
        EXPECT_EQ(cache.LidosNaRodada(), 0);
    }
}

// After machines change, appear or lose a file, the views worked out on top of
// the previous ones (their per-machine parts taken up, the detail tree changed
// entry by entry) equal views worked out from scratch.
TEST(MontaVistas, OnTopOfThePreviousEqualsFromScratch) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CriaPlanta(dir.path());
    // Rising readings, so the plant has a forecast to take up.
    auto tendencia = [](double v) {
        QByteArray d;
        for (int k = 0; k < 3; ++k) {
            const QByteArray valor = QByteArray::number(v + 0.3 * k);
            d += QByteArray(k ? "," : "") + "{\"Data\":" + QByteArray::number(45100 + 30 * k) +
                 ",\"Bandas\":[" + test::Banda("RMS", valor.constData()) + "]}";
        }
        return "{\"Canais\":[{\"Nome_do_Canal\":\"Mancal\",\"Medidas\":[{\"Norma_da_Medida\":"
               "\"Velocidade\",\"Data\":[" +
               d + "]}]}]}";
    };
    auto grava = [](const QString& arquivo, const QByteArray& bytes, int segundos) {
        test::Grava(arquivo, bytes);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(segundos),
                      QFileDevice::FileModificationTime);
    };
    for (int q = 0; q < 10; ++q)
        grava(QStringLiteral("%1/G1/Maq%2/t.json").arg(dir.path()).arg(q),
              tendencia(0.2 + 0.05 * q), 0);

    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    const double inicio = 45120, fim = 45170;
    CacheArquivos cache{std::chrono::milliseconds(0)};
    OpcoesReconstrucao op;
    op.locale = locale;
    op.cache = &cache;
    auto le = [&] { return std::make_shared<const Modelo>(Reconstroi(dir.path(), kAgora, op)); };
    auto v = std::make_shared<const Vistas>(MontaVistas(le(), inicio, fim, kAgora, locale));
    ASSERT_FALSE(v->Previsao.isEmpty());
    ASSERT_FALSE(v->periodo.GridDentroData.Linhas.isEmpty());
    // Machines whose records a rebuild keeps when nothing changed (one with a
    // file that does not parse is read and folded again every time).
    auto mantidas = [](const Modelo& m, const Modelo& anterior) {
        const std::vector<int> iguais = MaquinasIguais(m, anterior);
        return std::count_if(iguais.begin(), iguais.end(), [](int j) { return j >= 0; });
    };
    const auto estaveis = mantidas(*le(), *v->modelo);
    ASSERT_GT(estaveis, v->modelo->Maquinas.size() * 3 / 4);

    for (int rodada = 1; rodada <= 6; ++rodada) {
        SCOPED_TRACE(rodada);
        const QString g1 = QStringLiteral("%1/G1/Maq%2/t.json").arg(dir.path()).arg(rodada);
        switch (rodada % 3) {
        case 0: // worse readings: states, forecast and period entries change;
                // and another machine's collection period: it is overdue no more
            grava(g1, tendencia(1.4), rodada);
            test::Grava(QStringLiteral("%1/G1/Maq%2/MAQ%2.CDT1").arg(dir.path()).arg(rodada),
                        "{\"PeriodoColeta\":30000}");
            break;
        case 1: // a new machine
            grava(QStringLiteral("%1/G3/Nova%2/t.json").arg(dir.path()).arg(rodada),
                  tendencia(0.1 * rodada), rodada);
            break;
        default: // a machine loses a file
            ASSERT_TRUE(QFile::remove(g1));
        }
        const auto m = le();
        EXPECT_GE(mantidas(*m, *v->modelo), estaveis - 1);

        const Vistas sobre = MontaVistas(m, inicio, fim, kAgora, locale, v.get());
        const Vistas zero = MontaVistas(m, inicio, fim, kAgora, locale);
        EXPECT_EQ(sobre.Previsao, zero.Previsao);
        EXPECT_EQ(sobre.atraso.Linhas, zero.atraso.Linhas);
        for (auto grade : {&GradesPeriodo::GridAntesData, &GradesPeriodo::GridAposData,
                           &GradesPeriodo::GridDentroData}) {
            EXPECT_EQ((sobre.periodo.*grade).Linhas, (zero.periodo.*grade).Linhas);
            EXPECT_EQ((sobre.periodo.*grade).DiaMedida, (zero.periodo.*grade).DiaMedida);
        }
        auto detalhe = v->TreeListDetalhe->Clona();
        detalhe->ZeraEstadosDetalhe();
        for (const QString& e : m->ListaDetalhe.Itens())
            detalhe->MontaArvore(e);
        EXPECT_EQ(ArvoreJson(*sobre.TreeListDetalhe), ArvoreJson(*detalhe));
        v = std::make_shared<const Vistas>(sobre);
    }
    // Other pickers' values: nothing of the period groups can be taken up.
    const Vistas outro = MontaVistas(v->modelo, inicio - 40, fim, kAgora, locale, v.get());
    EXPECT_EQ(
        outro.periodo.GridAntesData.Linhas,
        MontaGradesPeriodo(*v->modelo, inicio - 40, fim, locale, kAgora).GridAntesData.Linhas);
}

} // namespace
} // namespace qb::core
