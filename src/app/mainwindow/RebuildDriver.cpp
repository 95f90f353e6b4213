/*
 * Runs a rebuild on a worker thread while a 40 ms UI timer samples its progress, then delivers the
 * result in one queued call. start resets the shared progress under the mutex, then the worker
 * builds the model and, unless cancelled, the views. The queued call clears the running flag,
 * flushes the last progress and emits finished.
 */
#include "mainwindow/RebuildDriver.h"

#include "loading/Reconstrucao.h"

namespace qb::app {

RebuildDriver::RebuildDriver(QObject* parent) : QObject(parent) {
    // 40 ms between samples, so the progress signal fires at most 25 times a second.
    m_poll.setInterval(40);
    connect(&m_poll, &QTimer::timeout, this, &RebuildDriver::poll);
}

RebuildDriver::~RebuildDriver() {
    // The worker captures this, so it is told to stop and then joined before the members go away.
    m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
}

void RebuildDriver::cancel() {
    m_cancel = true;
}

void RebuildDriver::start(const QString& root, double now, bool full, double inicio, double fim) {
    if (m_running) return;
    // Assigning to a still joinable std::thread would terminate the program, so the previous
    // worker is joined first.
    if (m_worker.joinable()) m_worker.join();
    m_running = true;
    m_cancel = false;
    {
        std::lock_guard lk(m_mtx);
        m_machine.clear();
        m_machines = m_done = m_total = 0;
        m_changed = false;
    }
    m_poll.start();
    m_worker = std::thread([this, root, now, inicio, fim, full] {
        if (full) m_cache.Limpa(); // freeing a large cache is work too: not on the UI thread
        core::OpcoesReconstrucao op;
        op.cache = &m_cache;
        op.cancelar = &m_cancel;
        op.prioridadeBaixa = true;
        core::BaixaPrioridadeDestaThread();
        op.progresso = [this](const QString& maq, int lidas, int feitos, int total) {
            std::lock_guard lk(m_mtx);
            m_machine = maq;
            m_machines = lidas;
            m_done = feitos;
            m_total = total;
            m_changed = true;
        };
        auto model = std::make_shared<const core::Modelo>(core::Reconstroi(root, now, op));
        std::shared_ptr<const core::Vistas> vistas;
        if (!m_cancel)
            vistas = std::make_shared<const core::Vistas>(
                core::CalculaVistas(std::move(model), inicio, fim, now, QLocale()));
        QMetaObject::invokeMethod(
            this,
            [this, vistas] {
                m_running = false;
                m_poll.stop();
                // Sends any progress the worker posted after the last sample.
                poll();
                if (!m_cancel && vistas) Q_EMIT finished(vistas);
            },
            Qt::QueuedConnection);
    });
}

void RebuildDriver::poll() {
    QString machine;
    int machines, done, total;
    {
        std::lock_guard lk(m_mtx);
        // Nothing new since the last sample, so no signal is sent.
        if (!m_changed) return;
        m_changed = false;
        machine = m_machine;
        machines = m_machines;
        done = m_done;
        total = m_total;
    }
    Q_EMIT progress(machine, machines, done, total);
}

} // namespace qb::app
