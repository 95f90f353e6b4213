#include "loading/Reconstrucao.h"

#include "loading/Carregador.h"
#include "loading/CacheArquivos.h"

#include <QHash>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace qb::core {

namespace {

// Work for one file: its parsed contents and, for the first file of a folder,
// the folder's collection period.
struct Trabalho {
    std::shared_ptr<const ArquivoLido> arquivo;
    std::uint16_t periodo = 0;
    bool pronto = false;
};

std::shared_ptr<const ArquivoLido> leComCache(const ItemVarredura& it, QChar sep,
                                              CacheArquivos* cache) {
    if (cache) return cache->Arquivo(it.arquivo, sep);
    return std::make_shared<const ArquivoLido>(LeArquivoMedida(it.arquivo, sep));
}

std::uint16_t periodoComCache(const ItemVarredura& it, CacheArquivos* cache) {
    if (cache) return cache->Periodo(it.NomeCadastro);
    return LePeriodoColeta(it.NomeCadastro);
}

} // namespace

void BaixaPrioridadeDestaThread() {
#ifdef Q_OS_LINUX
    // On Linux every thread has its own nice value.
    (void)setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 10);
#endif
}

Modelo ReconstroiSequencial(const QList<ItemVarredura>& itens, double agora,
                            const QLocale& locale) {
    Modelo modelo(locale);
    Carregador c(modelo, agora);
    const QChar sep = locale.decimalPoint().at(0);
    for (const ItemVarredura& it : itens) {
        c.MaquinaAtual = it.MaquinaAtual;
        c.PeriodoColetaAtual = LePeriodoColeta(it.NomeCadastro);
        c.CarregaArquivo(LeArquivoMedida(it.arquivo, sep));
    }
    return modelo;
}

Modelo Reconstroi(const QString& raiz, double agora, const OpcoesReconstrucao& op) {
    Modelo modelo(op.locale);
    const QList<ItemVarredura> itens = VarreDiretorio(raiz);
    const qsizetype total = itens.size();
    const QChar sep = op.locale.decimalPoint().isEmpty() ? QChar(u'.') : op.locale.decimalPoint().at(0);
    if (op.cache) op.cache->IniciaRodada();

    // The period is read once per folder, by the worker that takes its first file.
    std::vector<bool> primeiroDaPasta(size_t(total), false);
    for (qsizetype i = 0; i < total; ++i)
        primeiroDaPasta[size_t(i)] = i == 0 || itens[i].pasta != itens[i - 1].pasta;

    std::vector<Trabalho> trabalhos(static_cast<size_t>(total));
    std::mutex mtx;
    std::condition_variable cv;      // a file became ready
    std::condition_variable espaco;  // the fold moved on
    qsizetype proximo = 0;           // next file a worker takes
    qsizetype consumidos = 0;        // files folded
    const qsizetype janela = 512;    // parsed files waiting at most
    auto cancelado = [&] { return op.cancelar && op.cancelar->load(std::memory_order_relaxed); };

    int nThreads = op.threads > 0 ? op.threads : std::max(1, QThread::idealThreadCount());
    nThreads = int(std::min<qsizetype>(nThreads, std::max<qsizetype>(total, 1)));

    auto trabalhador = [&] {
        if (op.prioridadeBaixa) BaixaPrioridadeDestaThread();
        for (;;) {
            qsizetype i;
            {
                std::unique_lock lk(mtx);
                espaco.wait(lk, [&] { return proximo >= total || proximo < consumidos + janela || cancelado(); });
                if (proximo >= total || cancelado()) return;
                i = proximo++;
            }
            const ItemVarredura& it = itens[i];
            auto arq = leComCache(it, sep, op.cache);
            std::uint16_t periodo = primeiroDaPasta[size_t(i)] ? periodoComCache(it, op.cache) : 0;
            {
                std::lock_guard lk(mtx);
                trabalhos[size_t(i)].arquivo = std::move(arq);
                trabalhos[size_t(i)].periodo = periodo;
                trabalhos[size_t(i)].pronto = true;
            }
            cv.notify_all();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(size_t(nThreads));
    for (int t = 0; t < nThreads; ++t) pool.emplace_back(trabalhador);

    Carregador carregador(modelo, agora);
    std::uint16_t periodoPasta = 0;
    for (qsizetype i = 0; i < total; ++i) {
        Trabalho t;
        {
            std::unique_lock lk(mtx);
            cv.wait(lk, [&] { return trabalhos[size_t(i)].pronto || cancelado(); });
            if (!trabalhos[size_t(i)].pronto) break;
            t = std::move(trabalhos[size_t(i)]);
            trabalhos[size_t(i)] = Trabalho{};
            consumidos = i + 1;
        }
        espaco.notify_all();
        const ItemVarredura& it = itens[i];
        if (primeiroDaPasta[size_t(i)]) periodoPasta = t.periodo;
        carregador.MaquinaAtual = it.MaquinaAtual;
        carregador.PeriodoColetaAtual = periodoPasta;
        carregador.CarregaArquivo(*t.arquivo);
        if (op.progresso) op.progresso(it.MaquinaAtual, int(modelo.Maquinas.size()), int(i + 1), int(total));
        if (cancelado()) break;
    }
    {
        std::lock_guard lk(mtx);
        proximo = total; // release waiting workers
    }
    espaco.notify_all();
    for (auto& th : pool) th.join();
    if (op.cache) op.cache->TerminaRodada();
    return modelo;
}

} // namespace qb::core
