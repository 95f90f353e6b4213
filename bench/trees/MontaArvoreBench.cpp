// Cost per path entry of the tree builder on plants of realistic shape:
// machine (two folder levels) \ point \ technique \ band \ state digit, five
// bands per technique, sixty entries per machine, so 10 thousand entries are
// ~170 machines and 1 million ~17 thousand.
#include "trees/ArvoreCaminhos.h"

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using qb::core::ArvoreCaminhos;

const QStringList k_pontos = {"MOTOR LA", "MOTOR LOA", "BOMBA LA", "BOMBA LOA"};
const QStringList k_normas = {"Velocidade", "Aceleração", "Envelope"};
const QStringList k_bandas = {"RMS", "Pico Max", "1X", "2X", "BPFO"};

// Lists are built once per count and cached in a function-static map, so both benchmarks and their
// repeated runs share one list; a reference into a std::map stays valid when later counts are
// inserted.
const QStringList& entradas(int quantas) {
    static std::map<int, QStringList> feitas;
    QStringList& lista = feitas[quantas];
    if (!lista.isEmpty()) return lista;
    // Seeding with the count makes every list of the same size identical from run to run.
    std::mt19937 rng(quantas);
    lista.reserve(quantas);
    // Each machine yields 4 points × 3 techniques × 5 bands = 60 entries, so 10000 entries take
    // 166 full machines plus 40 entries of the 167th.
    for (int m = 0; lista.size() < quantas; ++m) {
        // For example, m = 41 gives "AREA 1\BOMBA 00041": the area cycles through 40 values and
        // the number is zero-padded to five digits.
        const QString maquina =
            QStringLiteral("AREA %1\\BOMBA %2").arg(m % 40).arg(m, 5, 10, QChar(u'0'));
        for (const QString& p : k_pontos)
            for (const QString& t : k_normas)
                for (const QString& b : k_bandas) {
                    // The check sits in the innermost loop so the list stops at exactly the
                    // requested count, even in the middle of a machine.
                    if (lista.size() == quantas) return lista;
                    const unsigned sorte = rng() % 100; // mostly normal, some alarms
                    // Of the 100 draws, 0–69 give state 1 (70%), 70–84 give 0 (15%), 85–94 give 2
                    // (10%) and 95–99 give 3 (5%).
                    const int estado = sorte < 70 ? 1 : sorte < 85 ? 0 : sorte < 95 ? 2 : 3;
                    lista << maquina + u'\\' + p + u'\\' + t + u'\\' + b + u'\\' +
                                 QString::number(estado);
                }
    }
    return lista;
}

// First rebuild after a full refresh: every entry adds nodes to an empty tree.
void MontaArvoreVazia(benchmark::State& state) {
    const QStringList& lista = entradas(int(state.range(0)));
    for (auto _ : state) {
        // A fresh tree each iteration means every entry is added to an empty tree.
        auto arvore = std::make_unique<ArvoreCaminhos>();
        for (const QString& e : lista)
            benchmark::DoNotOptimize(arvore->MontaArvore(e));
        // Destroying a tree of up to a million entries is kept out of the timing.
        state.PauseTiming();
        arvore.reset();
        state.ResumeTiming();
    }
    // Reports throughput per path entry rather than per whole build.
    state.SetItemsProcessed(state.iterations() * lista.size());
}

// Every later rebuild of the detail tree: icons reset, every level found again.
void MontaArvoreExistente(benchmark::State& state) {
    const QStringList& lista = entradas(int(state.range(0)));
    // The tree is filled once, outside the timed loop, so each iteration only finds existing
    // levels.
    ArvoreCaminhos arvore;
    for (const QString& e : lista)
        arvore.MontaArvore(e);
    for (auto _ : state) {
        // Only the reset call is paused; the timed part is the rebuild alone.
        state.PauseTiming();
        arvore.ZeraEstadosDetalhe();
        state.ResumeTiming();
        for (const QString& e : lista)
            benchmark::DoNotOptimize(arvore.MontaArvore(e));
    }
    state.SetItemsProcessed(state.iterations() * lista.size());
}

BENCHMARK(MontaArvoreVazia)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(MontaArvoreExistente)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Google Benchmark's own options (--benchmark_*) are its to read.
    QStringList ours{app.arguments().constFirst()};
    // argv[0] goes to both parsers, since each expects a program name first.
    std::vector<char*> theirs{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // 12 is the length of "--benchmark_", so only options with that prefix go to Google
        // Benchmark.
        if (std::strncmp(argv[i], "--benchmark_", 12) == 0)
            theirs.push_back(argv[i]);
        else
            ours << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("MontaArvore per path entry on plants of realistic shape.\n"
                       "Google Benchmark's options (--benchmark_filter=REGEX,\n"
                       "--benchmark_min_time=SECONDS, --benchmark_format=json and the\n"
                       "other --benchmark_* options) are passed on to it."));
    qb::cli::addStandardOptions(parser);
    if (const QString erro = qb::cli::parse(parser, ours); !erro.isEmpty())
        return qb::cli::usageError(erro);
    if (!parser.positionalArguments().isEmpty())
        return qb::cli::usageError(QStringLiteral("takes no arguments but options (see --help)"));
    // Initialize removes the options it recognises from the array; any left are reported, and the
    // program exits with code 2.
    int n = int(theirs.size());
    benchmark::Initialize(&n, theirs.data());
    if (benchmark::ReportUnrecognizedArguments(n, theirs.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
