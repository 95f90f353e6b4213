#include "rebuild/RebuildController.h"

#include "model/DiaNumero.h"
#include "platform/BaixaPrioridadeDestaThread.h"
#include "platform/DetachedThread.h"
#include "platform/DevolveMemoria.h"
#include "platform/FolderWatcher.h"
#include "platform/RebuildScheduler.h"

#include <QLoggingCategory>
#include <QThreadPool>

#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(lcRebuild)

namespace qb::core {

// Where a check of the root, running on a thread of its own, reports back. The
// controller clears it when it goes, so a check stuck on a dead share can end
// at any time later without touching anything freed.
struct AlvoVerificacao {
    std::mutex mtx;
    RebuildController* controlador = nullptr;
};

RebuildController::RebuildController(QObject* parent) : RebuildController(Opcoes{}, parent) {}

RebuildController::RebuildController(const Opcoes& opcoes, QObject* parent)
    : QObject(parent), m_alvo(std::make_shared<AlvoVerificacao>()),
      m_agora([] { return Agora(); }) {
    m_alvo->controlador = this;
    m_scheduler = new RebuildScheduler(this, opcoes.atraso);
    m_driver = new RebuildDriver(this);
    m_watcher = FolderWatcher::create(this);
    m_verifica.setInterval(opcoes.verificacao);
    connect(&m_verifica, &QTimer::timeout, this, &RebuildController::verificaRaiz);
    // A while after a reading was shown, the snapshot it replaced has been
    // freed (on other threads); the memory it held goes back to the system.
    m_devolve.setSingleShot(true);
    m_devolve.setInterval(std::chrono::seconds(2));
    connect(&m_devolve, &QTimer::timeout, this, [this] {
        if (m_rodando) return; // the next cycle's end tries again
        QThreadPool::globalInstance()->start([] {
            BaixaPrioridadeDestaThread();
            DevolveMemoriaLivre();
        });
    });

    connect(m_scheduler, &RebuildScheduler::fullRefreshRequested, this,
            &RebuildController::esvaziaArvores);
    connect(m_scheduler, &RebuildScheduler::rebuildDue, this, &RebuildController::iniciaCiclo);
    connect(m_driver, &RebuildDriver::progress, this, &RebuildController::progresso);
    connect(m_driver, &RebuildDriver::finished, this, &RebuildController::aoLer);
    connect(m_watcher, &FolderWatcher::contentsChanged, this, [this] { relatorio(false); });
    connect(m_watcher, &FolderWatcher::namesChanged, this, [this] { relatorio(true); });
    connect(m_watcher, &FolderWatcher::enabled, this, &RebuildController::vigiaPronta);
}

RebuildController::~RebuildController() {
    std::lock_guard lk(m_alvo->mtx);
    m_alvo->controlador = nullptr;
}

bool RebuildController::pausado() const {
    return m_scheduler->isPaused();
}

void RebuildController::relatorio(bool nomes) {
    if (m_scheduler->isPaused()) {
        if (!m_esperando) {
            m_esperando = true;
            Q_EMIT estadoMudou();
        }
        // No rebuild while paused, but a root that went away is told all the same.
        if (nomes && !indisponivel()) verificaRaiz();
        return;
    }
    if (nomes)
        m_scheduler->onNamesChanged();
    else
        m_scheduler->onContentsChanged();
}

void RebuildController::textoDaPasta(const QString& texto, bool existe) {
    if (!existe || texto == m_raiz) return;
    // The running reading is of a folder no longer chosen: stop it now.
    if (m_driver->running()) m_driver->cancel();
    m_raiz = texto;
    m_releTudo = true;
    m_watcher->setRoot(texto);
    if (indisponivel()) { // the outage was of the folder chosen before
        m_verifica.stop();
        m_indisponivelDesde.reset();
        Q_EMIT estadoMudou();
    }
}

void RebuildController::atualiza(bool releTudo) {
    if (releTudo) {
        m_releTudo = true;
        m_reVigiar = true;
    }
    m_scheduler->requestFullRefresh();
}

void RebuildController::pausa(bool pausado) {
    if (!pausado) {
        m_reVigiar = true;
        m_esperando = false;
    }
    m_scheduler->setPaused(pausado);
    Q_EMIT estadoMudou();
}

void RebuildController::iniciaCiclo(bool arvoresVazias) {
    m_rodando = true;
    m_arvoresVazias = arvoresVazias;
    m_repeticao = false;
    try {
        Q_EMIT cicloIniciado();
        const auto [inicio, fim] = m_periodo ? m_periodo() : std::pair<double, double>{0, 0};
        const bool releTudo = m_releTudo;
        m_releTudo = false;
        // Taken at every start, so that the next one gets only what changed
        // after this reading began.
        std::optional<PastasMudadas> mudadas = m_watcher->takeChangedFolders();
        if (!m_emDia || releTudo || m_watcher->root() != m_raiz) mudadas.reset();
        m_emDia = false;
        m_driver->start(m_raiz, m_agora(), releTudo, inicio, fim,
                        arvoresVazias ? nullptr : m_ultimas, std::move(mudadas));
    } catch (const std::exception& e) {
        m_releTudo = true;
        Q_EMIT erro(QString::fromLocal8Bit(e.what()));
        terminaCiclo();
    }
}

void RebuildController::aoLer(const ResultadoLeitura& r) {
    using Fim = ResultadoLeitura::Fim;
    // A reading that finished just before its root was replaced is not shown.
    const Fim fim = r.raiz == m_raiz ? r.fim : Fim::Cancelado;
    switch (fim) {
    case Fim::Lido:
        m_emDia = true;
        m_identidadeLida = r.identidade;
        m_ultimas = r.vistas;
        if (indisponivel()) {
            m_verifica.stop();
            m_indisponivelDesde.reset();
            Q_EMIT estadoMudou();
        }
        try {
            Q_EMIT vistasProntas(r.vistas);
        } catch (const std::exception& e) {
            vistasFalharam(QString::fromLocal8Bit(e.what()));
        }
        return; // the cycle ends when the window has shown them
    case Fim::Indisponivel:
        comecaIndisponibilidade();
        if (m_arvoresVazias && m_ultimas && indisponivel()) {
            m_repeticao = true;
            Q_EMIT vistasProntas(m_ultimas);
            return;
        }
        break;
    case Fim::Cancelado:
        m_releTudo = true; // whatever the cancelled reading cached goes too
        break;
    case Fim::Falhou:
        m_releTudo = true;
        Q_EMIT erro(r.erro);
        if (religaVigia()) return; // the cycle ends when watching is set up
        break;
    }
    terminaCiclo();
}

void RebuildController::vistasMostradas() {
    if (!m_rodando) return;
    // When a change reached the screen: with a time in QT_MESSAGE_PATTERN this
    // tells how long a written file took to show.
    qCInfo(lcRebuild) << "views shown";
    m_devolve.start();
    if (!m_repeticao) {
        m_ultimaLeitura = m_agora();
        if (religaVigia()) return; // the cycle ends when watching is set up
    }
    terminaCiclo();
}

void RebuildController::vistasFalharam(const QString& texto) {
    if (!m_rodando) return;
    m_releTudo = true;
    Q_EMIT erro(texto);
    if (religaVigia()) return;
    terminaCiclo();
}

void RebuildController::terminaCiclo() {
    m_rodando = false;
    Q_EMIT cicloTerminado();
    m_scheduler->rebuildFinished(); // requests held during the cycle give one more
}

bool RebuildController::religaVigia() {
    if (indisponivel() || m_raiz.isEmpty()) return false;
    const bool precisa = !m_watcher->isEnabled() || m_watcher->root() != m_raiz || m_reVigiar ||
                         (m_identidadeLida && m_identidadeVigiada != m_identidadeLida);
    if (!precisa) return false;
    m_watcher->setEnabled(false);
    m_watcher->setRoot(m_raiz);
    // Walking thousands of folders takes a while: the window goes on answering,
    // and the cycle ends once watching is set up (or has failed).
    m_religando = true;
    m_watcher->enableInBackground();
    return true;
}

void RebuildController::vigiaPronta(bool ok) {
    if (!m_religando) return;
    m_religando = false;
    if (ok) {
        m_identidadeVigiada = m_identidadeLida;
        m_reVigiar = false;
    } else {
        comecaIndisponibilidade();
    }
    if (m_rodando) terminaCiclo();
}

void RebuildController::comecaIndisponibilidade() {
    m_religando = false;
    const bool nova = !indisponivel();
    if (nova) {
        m_indisponivelDesde = m_agora();
        m_erroDaIndisponibilidade = false;
    }
    // The watcher cannot be switched on for a folder that is not there; its
    // error is the one the user sees, once for the whole outage.
    m_watcher->setEnabled(false);
    m_watcher->setRoot(m_raiz);
    if (m_watcher->setEnabled(true)) { // back already: read it again
        m_indisponivelDesde.reset();
        m_identidadeVigiada.reset();
        m_releTudo = true;
        if (!nova) Q_EMIT estadoMudou();
        m_scheduler->requestFullRefresh();
        return;
    }
    m_identidadeVigiada.reset();
    if (!m_verifica.isActive()) m_verifica.start();
    if (nova) Q_EMIT estadoMudou();
    if (!m_erroDaIndisponibilidade) {
        m_erroDaIndisponibilidade = true;
        Q_EMIT erro(m_watcher->errorString());
    }
}

void RebuildController::verificaRaiz() {
    if (m_verificando || m_raiz.isEmpty()) return;
    m_verificando = true;
    // A check may block for long on a dead network share: never on this thread,
    // and never in a pool that the program's end would wait for.
    DetachedThread::start([alvo = m_alvo, raiz = m_raiz] {
        const bool existe = IdentificaPasta(raiz).has_value();
        std::lock_guard lk(alvo->mtx);
        if (RebuildController* c = alvo->controlador)
            QMetaObject::invokeMethod(
                c,
                [c, raiz, existe] {
                    c->m_verificando = false;
                    if (raiz != c->m_raiz) return;
                    if (existe && c->indisponivel())
                        c->raizVoltou();
                    else if (!existe && !c->indisponivel() && !c->m_rodando)
                        c->comecaIndisponibilidade();
                },
                Qt::QueuedConnection);
    });
}

void RebuildController::raizVoltou() {
    m_verifica.stop();
    m_indisponivelDesde.reset();
    m_identidadeVigiada.reset();
    m_reVigiar = true;
    Q_EMIT estadoMudou();
    // Everything below may have changed while it was away. Watching is set up
    // again off this thread once the reading has shown the folder (walking
    // thousands of folders here would freeze the window); a folder that went
    // away again in the meantime starts a new outage from that reading.
    m_releTudo = true;
    if (m_scheduler->isPaused()) {
        m_esperando = true;
        Q_EMIT estadoMudou();
        return;
    }
    m_scheduler->requestFullRefresh();
}

} // namespace qb::core
