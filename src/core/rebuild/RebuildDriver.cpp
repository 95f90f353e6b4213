#include "rebuild/RebuildDriver.h"

#include "loading/CacheArquivos.h"
#include "platform/BaixaPrioridadeDestaThread.h"
#include "platform/DetachedThread.h"

#include <QLoggingCategory>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

Q_LOGGING_CATEGORY(lcRebuild, "quelbrim.rebuild", QtCriticalMsg) // silent unless asked

namespace qb::core {

namespace {
QString textoDoErro(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return QString::fromLocal8Bit(ex.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}
} // namespace

// What the worker shares with the driver; it outlives a driver destroyed while
// a reading runs.
struct RebuildDriver::Estado {
    CacheArquivos cache;
    std::atomic<bool> cancelar{false};

    std::mutex mtx;
    std::condition_variable cv;
    bool trabalhando = false;
    RebuildDriver* dono = nullptr; // cleared (under mtx) when the driver goes
    // Progress, sampled by the driver's timer.
    QString maquina;
    int maquinas = 0, feitos = 0, total = 0;
    bool mudou = false;
};

RebuildDriver::RebuildDriver(QObject* parent)
    : QObject(parent), m_estado(std::make_shared<Estado>()), m_leitura(&Reconstroi) {
    qRegisterMetaType<ResultadoLeitura>();
    m_estado->dono = this;
    m_poll.setInterval(40);
    connect(&m_poll, &QTimer::timeout, this, &RebuildDriver::poll);
}

RebuildDriver::~RebuildDriver() {
    Estado& e = *m_estado;
    e.cancelar = true;
    std::unique_lock lk(e.mtx);
    e.dono = nullptr;
    // A cancelled reading ends soon; one stuck in the system (a dead network
    // share) is left to finish alone rather than holding the program open.
    e.cv.wait_for(lk, m_esperaAoFechar, [&] { return !e.trabalhando; });
}

void RebuildDriver::cancel() {
    m_estado->cancelar = true;
}

int RebuildDriver::filesReadLastRun() const {
    return m_running ? 0 : m_estado->cache.LidosNaRodada();
}

void RebuildDriver::start(const QString& root, double now, bool releTudo, double inicio, double fim,
                          std::shared_ptr<const Vistas> anterior,
                          std::optional<PastasMudadas> mudadas) {
    if (m_running) return;
    auto estado = m_estado;
    {
        std::lock_guard lk(estado->mtx);
        if (estado->trabalhando) return; // the previous worker is still handing over
        estado->trabalhando = true;
        estado->maquina.clear();
        estado->maquinas = estado->feitos = estado->total = 0;
        estado->mudou = false;
    }
    m_running = true;
    m_raiz = root;
    estado->cancelar = false;
    m_poll.start();
    DetachedThread::start([estado, leitura = m_leitura, root, now, inicio, fim, releTudo,
                           anterior = std::move(anterior), mudadas = std::move(mudadas)]() mutable {
        ResultadoLeitura r;
        r.raiz = root;
        try {
            BaixaPrioridadeDestaThread();
            // Freeing a large cache is work too: not on the user's thread.
            if (releTudo) estado->cache.Limpa();
            r.identidade = IdentificaPasta(root);
            if (!r.identidade) { // names no folder, or cannot be reached
                r.fim = ResultadoLeitura::Fim::Indisponivel;
            } else {
                OpcoesReconstrucao op;
                op.cache = &estado->cache;
                if (mudadas && !releTudo) op.mudadas = &*mudadas;
                op.cancelar = &estado->cancelar;
                op.prioridadeBaixa = true;
                if (lcRebuild().isDebugEnabled())
                    op.aoLerArquivo = [](const QString& a) {
                        qCDebug(lcRebuild) << "reading" << a;
                    };
                op.progresso = [e = estado.get()](const QString& maq, int lidas, int feitos,
                                                  int total) {
                    std::lock_guard lk(e->mtx);
                    e->maquina = maq;
                    e->maquinas = lidas;
                    e->feitos = feitos;
                    e->total = total;
                    e->mudou = true;
                };
                auto modelo = std::make_shared<const Modelo>(leitura(root, now, op));
                if (estado->cancelar) {
                    r.fim = ResultadoLeitura::Fim::Cancelado;
                } else {
                    // The window's horizon goes no further than
                    // kHorizonteMaximo: forecast rows beyond it are not kept.
                    r.vistas = std::make_shared<const Vistas>(
                        MontaVistas(std::move(modelo), inicio, fim, now, QLocale(), anterior.get(),
                                    kHorizonteMaximo));
                    r.fim = ResultadoLeitura::Fim::Lido;
                }
            }
        } catch (...) {
            r = {};
            r.raiz = root;
            r.fim = ResultadoLeitura::Fim::Falhou;
            r.erro = textoDoErro(std::current_exception());
            qCWarning(lcRebuild) << "reading failed:" << r.erro;
        }
        anterior.reset(); // the last reference to an old tree may be this one
        if (estado->cancelar && r.fim != ResultadoLeitura::Fim::Falhou) {
            r.fim = ResultadoLeitura::Fim::Cancelado;
            // A cancelled reading's memory goes back here, not on the user's thread.
            r.vistas.reset();
        }
        {
            std::lock_guard lk(estado->mtx);
            if (estado->dono) {
                RebuildDriver* dono = estado->dono;
                QMetaObject::invokeMethod(
                    dono, [dono, r = std::move(r)]() mutable { dono->entrega(std::move(r)); },
                    Qt::QueuedConnection);
            }
            estado->trabalhando = false;
        }
        // The result this reading replaced goes now, once the new one is on its way.
        (void)estado->cache.SoltaSubstituido();
        estado->cv.notify_all();
    });
}

void RebuildDriver::entrega(ResultadoLeitura r) {
    m_running = false;
    m_poll.stop();
    poll();
    Q_EMIT finished(r);
}

void RebuildDriver::poll() {
    QString machine;
    int machines, done, total;
    {
        Estado& e = *m_estado;
        std::lock_guard lk(e.mtx);
        if (!e.mudou) return;
        e.mudou = false;
        machine = e.maquina;
        machines = e.maquinas;
        done = e.feitos;
        total = e.total;
    }
    Q_EMIT progress(machine, machines, done, total);
}

} // namespace qb::core
