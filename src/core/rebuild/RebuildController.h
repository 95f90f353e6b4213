#pragma once

#include "platform/IdentidadePasta.h"
#include "rebuild/RebuildDriver.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace qb::core {

class FolderWatcher;
class RebuildScheduler;

// Owns what decides and runs a rebuild: the scheduler (delay, pause, requests
// held during a rebuild), the driver (the reading on a worker) and the folder
// watcher. It holds the one "a rebuild is running" state of the window.
//
// A cycle: rebuildDue -> cicloIniciado -> the driver reads -> either
//  - vistasProntas(v): the window shows v and answers vistasMostradas() (or
//    vistasFalharam(text) when showing failed);
//  - the root is unreachable: the outage begins (below) and nothing new is
//    shown; when the trees were emptied for this cycle, the last good reading
//    is handed over again (vistasProntas) to refill them;
//  - cancelled (the root changed meanwhile) or failed: nothing is shown;
// and every cycle ends with cicloTerminado, after which the scheduler may
// start the next one. An error that escapes any phase ends its cycle with
// erro(text); the next request rebuilds normally.
//
// Outage: while the root cannot be reached the watcher is off, the views show
// the last good reading, and the root is checked every few seconds on a pool
// thread (a dead share must not freeze the window). When it is back, watching
// is set up again and a full refresh follows by itself. The error for a
// watcher that cannot be switched on is given once per outage.
//
// Watching is set up again (off, then on) at the end of a cycle when the
// watcher is off, watches another folder, was set on a folder that has since
// been replaced by another of the same name, or after "Atualiza" and resume.
class RebuildController : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RebuildController)
public:
    struct Opcoes {
        std::chrono::milliseconds atraso{1000};      // the delay before a rebuild
        std::chrono::milliseconds verificacao{3000}; // between checks of an unreachable root
    };
    explicit RebuildController(QObject* parent = nullptr);
    RebuildController(const Opcoes& opcoes, QObject* parent = nullptr);
    ~RebuildController() override;

    // "now" for the readings; default: the local clock.
    void setClock(std::function<double()> agora) { m_agora = std::move(agora); }
    void setVerificacao(std::chrono::milliseconds ms) { m_verifica.setInterval(ms); }
    // The period grids' bounds (day numbers), asked as a cycle starts.
    void setPeriodo(std::function<std::pair<double, double>()> p) { m_periodo = std::move(p); }

    // The folder box's text changed. A reading of another root stops at once
    // (its memory is given back) and the cycle ends without showing it. When the
    // text names an existing folder it becomes the root: the watcher is pointed
    // at it (watched from the end of the next cycle) and the next reading reads
    // every file again. Requests no refresh by itself.
    void textoDaPasta(const QString& texto, bool existe);
    // Full refresh: the trees are emptied now and a rebuild armed. releTudo:
    // also forget every parsed file ("Atualiza"); watching is set up again.
    void atualiza(bool releTudo);
    // Pause or resume. Resuming sets up watching again and arms a rebuild.
    void pausa(bool pausado);

    // Watcher reports: file contents written; names created, deleted, renamed or
    // sizes changed. Ignored while paused (but noted as changes waiting).
    void JvChangeNotify1Notifications0Change() { relatorio(false); }
    void ChangeNotifyNotifications1Change() { relatorio(true); }

    // The window's answer to vistasProntas.
    void vistasMostradas();
    void vistasFalharam(const QString& erro);

    const QString& raiz() const { return m_raiz; }
    bool rodando() const { return m_rodando; }
    bool pausado() const;
    bool indisponivel() const { return m_indisponivelDesde.has_value(); }
    // Day numbers: when the outage began, when the last good reading ended (0: none).
    double indisponivelDesde() const { return m_indisponivelDesde.value_or(0); }
    double ultimaLeitura() const { return m_ultimaLeitura; }
    // Paused, and the watcher has reported changes since.
    bool alteracoesEsperando() const { return m_esperando; }

    RebuildScheduler* scheduler() const { return m_scheduler; }
    RebuildDriver* driver() const { return m_driver; }
    FolderWatcher* watcher() const { return m_watcher; }

Q_SIGNALS:
    void esvaziaArvores(); // a full refresh was accepted: empty the five trees now
    void cicloIniciado();  // the reading starts
    void progresso(const QString& maquina, int lidas, int feitos, int total);
    void vistasProntas(std::shared_ptr<const qb::core::Vistas> vistas);
    void cicloTerminado();
    void estadoMudou(); // outage, waiting changes
    void erro(const QString& texto);

private:
    void iniciaCiclo(bool arvoresVazias);
    void aoLer(const ResultadoLeitura& r);
    void terminaCiclo();
    bool religaVigia(); // true: watching is being set up; the cycle ends after
    void vigiaPronta(bool ok);
    void comecaIndisponibilidade();
    void verificaRaiz();
    void raizVoltou();
    void relatorio(bool nomes);

    RebuildScheduler* m_scheduler = nullptr;
    RebuildDriver* m_driver = nullptr;
    FolderWatcher* m_watcher = nullptr;
    QTimer m_verifica;
    QTimer m_devolve; // hands freed memory back, a while after a reading is shown
    std::shared_ptr<struct AlvoVerificacao> m_alvo; // where pool checks report back
    bool m_verificando = false;

    std::function<double()> m_agora;
    std::function<std::pair<double, double>()> m_periodo;

    QString m_raiz;
    bool m_rodando = false;
    bool m_arvoresVazias = false; // the running cycle began from emptied trees
    bool m_repeticao = false;     // it shows the last good reading again
    std::shared_ptr<const Vistas> m_ultimas;
    bool m_releTudo = true; // the next reading forgets every parsed file
    // The last reading ran to its end: the parsed files it kept are up to date
    // but for what the watcher saw change since it began.
    bool m_emDia = false;
    bool m_reVigiar = false;
    bool m_religando = false; // waiting for the watcher to be set up
    bool m_esperando = false;
    std::optional<IdentidadePasta> m_identidadeVigiada;
    std::optional<IdentidadePasta> m_identidadeLida;
    std::optional<double> m_indisponivelDesde;
    bool m_erroDaIndisponibilidade = false; // the error of this outage was given
    double m_ultimaLeitura = 0;
};

} // namespace qb::core
