// quelbrim-bench: times the rebuild on one plant and prints one table.
//
//   quelbrim-bench PLANT [--runs N]
//
// Every figure is the median of N runs (default 5) on a warm page cache; the
// ratios are taken between figures of the same run.
#include "loading/ArquivoLido.h"
#include "loading/CacheArquivos.h"
#include "loading/Json.h"
#include "loading/Reconstrucao.h"
#include "loading/TextoArquivo.h"
#include "model/DiaNumero.h"
#include "platform/IdentidadePasta.h"
#include "summary/Vistas.h"
#include "trees/ArvoreCaminhos.h"
#include "trend/PrevisaoPlanta.h"

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>
#if defined(__linux__)
#include <QDir>
#include <sched.h>
#endif

using namespace qb::core;

namespace {

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// antes runs before each timed run, off the clock (freeing the previous run's
// result, as the window does on another thread).
double mede(int runs, const std::function<void()>& f, const std::function<void()>& antes = {}) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        if (antes) antes();
        QElapsedTimer e;
        e.start();
        f();
        t.push_back(e.nsecsElapsed() / 1e6);
    }
    return mediana(t);
}

// The floor: every file's bytes read and parsed by RapidJSON alone, on all cores.
// A file in UTF-16 (after FF FE, as the readers take it) is parsed as UTF-16,
// and a UTF-8 mark is passed over: parsed as plain bytes, either would stop at
// its first byte and leave its text unparsed. Returns how many files RapidJSON
// did not parse whole.
qsizetype piso(const QList<ItemVarredura>& itens) {
    std::atomic<qsizetype> proximo{0};
    std::atomic<qsizetype> falhas{0};
    constexpr unsigned kOpcoes =
        rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseFullPrecisionFlag;
    auto trabalho = [&] {
        std::vector<char16_t> unidades;
        for (qsizetype i; (i = proximo++) < itens.size();) {
            QFile f(itens[i].arquivo);
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray b = f.readAll();
            bool erro = false;
            if (b.startsWith("\xFF\xFE")) {
                // Little-endian units, as on the machines this runs on. RapidJSON's
                // parse with a length does not build for UTF-16: the text ends in a NUL.
                unidades.resize(size_t(b.size() - 2) / 2);
                if (!unidades.empty())
                    std::memcpy(unidades.data(), b.constData() + 2, unidades.size() * 2);
                unidades.push_back(u'\0');
                rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> d;
                d.Parse<kOpcoes>(unidades.data());
                erro = d.HasParseError();
            } else {
                const qsizetype inicio = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
                rapidjson::Document d;
                d.Parse<kOpcoes>(b.constData() + inicio, size_t(b.size() - inicio));
                erro = d.HasParseError();
            }
            if (erro) ++falhas;
        }
    };
    std::vector<std::thread> ts;
    for (int t = 0; t < std::max(1, QThread::idealThreadCount()); ++t)
        ts.emplace_back(trabalho);
    for (auto& t : ts)
        t.join();
    return falhas;
}

// While it lives, every thread of the process runs on one core only (the one
// the calling thread is on); threads started meanwhile inherit it. What a
// rebuild costs on one core, the reading, the scan and the fold sharing it.
// Linux only; elsewhere Fixado() is false and nothing is pinned.
class UmNucleo {
public:
    UmNucleo() {
#if defined(__linux__)
        cpu_set_t um;
        CPU_ZERO(&um);
        const int cpu = sched_getcpu();
        if (cpu < 0) return;
        CPU_SET(cpu, &um);
        const QStringList tarefas =
            QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& t : tarefas) {
            const pid_t tid = pid_t(t.toInt());
            cpu_set_t antes;
            if (sched_getaffinity(tid, sizeof antes, &antes) != 0) continue;
            if (sched_setaffinity(tid, sizeof um, &um) != 0) continue;
            m_antes.push_back({tid, antes});
        }
        m_fixado = !m_antes.empty();
#endif
    }
    ~UmNucleo() {
#if defined(__linux__)
        for (const auto& [tid, mascara] : m_antes)
            (void)sched_setaffinity(tid, sizeof mascara, &mascara);
#endif
    }
    UmNucleo(const UmNucleo&) = delete;
    UmNucleo& operator=(const UmNucleo&) = delete;
    bool Fixado() const {
        return m_fixado;
    }

private:
    bool m_fixado = false;
#if defined(__linux__)
    std::vector<std::pair<pid_t, cpu_set_t>> m_antes;
#endif
};

long picoMemoriaKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the rebuild on one plant and prints one table of medians."));
    qb::cli::addStandardOptions(parser);
    const QCommandLineOption optRuns(QStringLiteral("runs"),
                                     QStringLiteral("Runs per figure (default 5)."),
                                     QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(optRuns);
    parser.addPositionalArgument(QStringLiteral("PLANT"), QStringLiteral("The root folder."));
    if (const QString erro = qb::cli::parse(parser, app.arguments()); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (parser.positionalArguments().size() != 1)
        return qb::cli::usageError(QStringLiteral("needs one PLANT (see --help)"));
    const QString raiz = parser.positionalArguments().first();
    const int runs = std::max(1, parser.value(optRuns).toInt());
    const double agora = Agora();

    const QList<ItemVarredura> itens = VarreDiretorio(raiz);
    qint64 bytes = 0;
    for (const auto& it : itens)
        bytes += QFileInfo(it.arquivo).size();
    const qsizetype falhasPiso = piso(itens); // also warms the page cache

    const double tPiso = mede(runs, [&] { (void)piso(itens); });
    OpcoesReconstrucao op;
    // Each rebuild's model is kept until the next run starts: freeing it is
    // not part of the rebuild the user waits for.
    std::optional<Modelo> resultado;
    auto libera = [&] { resultado.reset(); };
    // The first rebuild of the process gets all its memory fresh from the
    // system (a page fault for every page it touches), as the window's first
    // reading does; the later ones reuse what the one before freed.
    const double tPrimeiro = mede(
        1, [&] { resultado.emplace(Reconstroi(raiz, agora, op)); }, libera);
    const double tCheio = mede(
        runs, [&] { resultado.emplace(Reconstroi(raiz, agora, op)); }, libera);
    // The same with the plant's forecast, as every rebuild's views compute it.
    qsizetype linhasPrevisao = 0;
    const double tCheioPrevisao = mede(
        runs,
        [&] {
            resultado.emplace(Reconstroi(raiz, agora, op));
            linhasPrevisao = CalculaPrevisaoPlanta(*resultado, op.locale, agora).size();
        },
        libera);
    libera();
    double tPrevisao = 0;
    {
        // Freed before the next figures: it would count in their peak memory.
        const Modelo modeloPrevisao = Reconstroi(raiz, agora, op);
        tPrevisao =
            mede(runs, [&] { (void)CalculaPrevisaoPlanta(modeloPrevisao, op.locale, agora); });
    }
    OpcoesReconstrucao um;
    um.threads = 1;
    const double tUm = mede(
        runs, [&] { resultado.emplace(Reconstroi(raiz, agora, um)); }, libera);
    libera();
    // The parallel speed-up proper: one core against all of them. With one
    // reading thread alone the scan and the fold still get a core of their own.
    double tNucleo = 0;
    bool fixado = false;
    {
        const UmNucleo nucleo;
        fixado = nucleo.Fixado();
        tNucleo = mede(
            runs, [&] { resultado.emplace(Reconstroi(raiz, agora, um)); }, libera);
        libera();
    }

    // Incremental: a warm cache, one file rewritten between rebuilds.
    CacheArquivos cache;
    OpcoesReconstrucao inc;
    inc.cache = &cache;
    (void)Reconstroi(raiz, agora, inc);
    // As the window's worker does, the result a rebuild replaced is freed after it.
    auto liberaInc = [&] {
        resultado.reset();
        (void)cache.SoltaSubstituido();
    };
    const QString alvo = itens.isEmpty() ? QString() : itens[itens.size() / 2].arquivo;
    QByteArray original; // written back at the end: the plant is left as it was
    if (QFile f(alvo); !alvo.isEmpty() && f.open(QIODevice::ReadOnly)) original = f.readAll();
    // How the file is rewritten: the same bytes (new time), the first digit of
    // the first band value flipped between 1 and 9 (the machine's states and
    // trends change), or its last digit moved by one (the trends change, the
    // states almost surely not: a new reading of a healthy machine).
    enum class Muda { Nada, Valor, PoucoValor };
    auto reescreve = [&](Muda muda) {
        QFile f(alvo);
        if (alvo.isEmpty() || !f.open(QIODevice::ReadWrite)) return;
        QByteArray b = f.readAll();
        const qsizetype valor = b.indexOf("\"Valor\"");
        if (muda != Muda::Nada && valor >= 0) {
            qsizetype i = valor + 7;
            while (i < b.size() && !(b[i] >= '0' && b[i] <= '9'))
                ++i;
            if (muda == Muda::PoucoValor)
                while (i + 1 < b.size() &&
                       ((b[i + 1] >= '0' && b[i + 1] <= '9') || b[i + 1] == '.'))
                    ++i;
            if (i < b.size() && b[i] >= '0' && b[i] <= '9')
                b[i] = muda == Muda::Valor ? (b[i] == '9' ? '1' : '9') : char(b[i] ^ 1);
        }
        f.seek(0);
        f.write(b);
    };
    // One rebuild after the file was rewritten. passo: how far "now" moves
    // between rebuilds, in days.
    double agoraInc = agora;
    auto incremental = [&](Muda muda, double passo = 0) {
        return mede(
            runs,
            [&] {
                reescreve(muda);
                agoraInc += passo;
                resultado.emplace(Reconstroi(raiz, agoraInc, inc));
            },
            liberaInc);
    };
    const double tInc = incremental(Muda::Nada);
    // The same, told by the watcher which folder changed (as the window is):
    // the other files are taken from the cache without a look at the disk.
    PastasMudadas mudadas;
    if (const auto id = IdentificaPasta(QFileInfo(alvo).path())) mudadas.insert(*id);
    inc.mudadas = &mudadas;
    const double tIncVigiado = incremental(Muda::Nada);
    // The overdue list is kept while its days stand: here a day passes
    // between rebuilds, so it is worked out again each time.
    const double tIncVigiadoDia = incremental(Muda::Nada, 1.0);
    agoraInc = agora;
    const double tIncValor = incremental(Muda::Valor);
    const double tIncPouco = incremental(Muda::PoucoValor);
    libera();

    // The views: everything the window shows, trees included, from a full
    // model, and again after one band value changed, on top of the views
    // shown (as the window asks after a change).
    double tVistas = 0, tVistasInc = 0, tVistasIncPouco = 0;
    {
        auto modelo = std::make_shared<const Modelo>(Reconstroi(raiz, agora, inc));
        std::optional<Vistas> vistas;
        tVistas = mede(
            runs, [&] { vistas.emplace(MontaVistas(modelo, 0, agora, agora, op.locale)); },
            [&] { vistas.reset(); });
        auto mostradas = std::make_shared<const Vistas>(std::move(*vistas));
        vistas.reset();
        std::shared_ptr<const Vistas> anteriores;
        auto vistasInc = [&](Muda muda) {
            return mede(
                runs,
                [&] {
                    reescreve(muda);
                    auto m = std::make_shared<const Modelo>(Reconstroi(raiz, agora, inc));
                    anteriores = std::exchange(
                        mostradas, std::make_shared<const Vistas>(MontaVistas(
                                       std::move(m), 0, agora, agora, op.locale, mostradas.get())));
                },
                [&] {
                    anteriores.reset();
                    (void)cache.SoltaSubstituido();
                });
        };
        tVistasInc = vistasInc(Muda::Valor);
        tVistasIncPouco = vistasInc(Muda::PoucoValor);
    }

    if (QFile f(alvo); !original.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(original);

    const long picoRebuild = picoMemoriaKb();

    // Tree building cost per entry at three sizes.
    auto custoArvore = [&](int n) {
        QStringList entradas;
        entradas.reserve(n);
        for (int i = 0; i < n; ++i)
            entradas.append(QStringLiteral("AREA %1\\MAQUINA %2\\P%3\\Velocidade\\Banda %4\\%5")
                                .arg(i / 20000)
                                .arg(i / 40)
                                .arg(i / 8 % 5)
                                .arg(i % 8)
                                .arg(i % 4));
        return mede(std::max(1, runs / 2),
                    [&] {
                        ArvoreCaminhos a;
                        for (const QString& e : entradas)
                            a.MontaArvore(e);
                    }) *
               1e6 / n;
    };
    const double a10k = custoArvore(10000), a100k = custoArvore(100000), a1m = custoArvore(1000000);

    std::printf("plant: %s\nfiles: %lld, %.1f MB, %d threads, %d runs (medians)\n\n",
                qPrintable(raiz), (long long)itens.size(), bytes / 1048576.0,
                QThread::idealThreadCount(), runs);
    std::printf("| figure | value |\n|---|---|\n");
    std::printf("| floor: read + RapidJSON parse, all cores | %.1f ms |\n", tPiso);
    std::printf("| files RapidJSON did not parse whole in the floor | %lld |\n",
                (long long)falhasPiso);
    std::printf("| full rebuild (core, all cores) | %.1f ms |\n", tCheio);
    std::printf("| full rebuild / floor | %.2f |\n", tPiso > 0 ? tCheio / tPiso : 0);
    std::printf(
        "| the first full rebuild of the process (memory fresh from the system) | %.1f ms |\n",
        tPrimeiro);
    std::printf("| that / floor | %.2f |\n", tPiso > 0 ? tPrimeiro / tPiso : 0);
    std::printf("| full rebuild with the plant's forecast | %.1f ms |\n", tCheioPrevisao);
    std::printf("| the plant's forecast alone (%lld rows) | %.1f ms |\n", (long long)linhasPrevisao,
                tPrevisao);
    std::printf("| incremental rebuild, one file rewritten | %.1f ms |\n", tInc);
    std::printf("| incremental / full | %.3f |\n", tCheio > 0 ? tInc / tCheio : 0);
    std::printf("| the same, the watcher telling the folder | %.1f ms |\n", tIncVigiado);
    std::printf("| incremental with the watcher / full | %.3f |\n",
                tCheio > 0 ? tIncVigiado / tCheio : 0);
    std::printf("| the same, a day later each time (the overdue list worked out again) | %.1f ms "
                "|\n",
                tIncVigiadoDia);
    std::printf("| that / full | %.3f |\n", tCheio > 0 ? tIncVigiadoDia / tCheio : 0);
    std::printf("| incremental, one band value changed, the watcher telling | %.1f ms |\n",
                tIncValor);
    std::printf("| that / full | %.3f |\n", tCheio > 0 ? tIncValor / tCheio : 0);
    std::printf("| the same, the value's last digit changed (states as they were) | %.1f ms |\n",
                tIncPouco);
    std::printf("| that / full | %.3f |\n", tCheio > 0 ? tIncPouco / tCheio : 0);
    std::printf("| views, full (lists, pies, forecast, trees) | %.1f ms |\n", tVistas);
    std::printf(
        "| incremental rebuild and views, one band value changed (as the window) | %.1f ms |\n",
        tVistasInc);
    std::printf("| incremental rebuild and views, the value's last digit changed (states as they "
                "were) | %.1f ms |\n",
                tVistasIncPouco);
    std::printf("| full rebuild, one reading thread (the scan and the fold on another) | %.1f ms "
                "|\n",
                tUm);
    std::printf("| that / full rebuild | %.2f |\n", tCheio > 0 ? tUm / tCheio : 0);
    std::printf("| full rebuild on one core (every thread pinned to it%s) | %.1f ms |\n",
                fixado ? "" : "; could not pin, so as the row above", tNucleo);
    std::printf("| parallel speed-up (one core / all cores) | %.2f |\n",
                tCheio > 0 ? tNucleo / tCheio : 0);
    std::printf("| tree build per entry at 10k / 100k / 1M | %.0f / %.0f / %.0f ns |\n", a10k,
                a100k, a1m);
    std::printf("| tree cost 1M / 10k | %.2f |\n", a10k > 0 ? a1m / a10k : 0);
    std::printf("| peak resident memory (rebuilds) | %.1f MB (plant files %.1f MB) |\n",
                picoRebuild / 1024.0, bytes / 1048576.0);
    return 0;
}
