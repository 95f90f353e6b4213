#include "mainwindow/RebuildDriver.h"

#include "loading/Reconstrucao.h"


namespace qb::app {

RebuildDriver::RebuildDriver(QObject* parent) : QObject(parent) {
    m_poll.setInterval(40);
    connect(&m_poll, &QTimer::timeout, this, &RebuildDriver::poll);
}

RebuildDriver::~RebuildDriver() {
    m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
}

void RebuildDriver::cancel() { m_cancel = true; }

void RebuildDriver::start(const QString& root, double now, bool full) {
    if (m_running) return;
    if (m_worker.joinable()) m_worker.join();
    m_running = true;
    m_cancel = false;
    if (full) m_cache.Limpa();
    {
        std::lock_guard lk(m_mtx);
        m_machine.clear();
        m_machines = m_done = m_total = 0;
        m_changed = false;
    }
    m_poll.start();
    m_worker = std::thread([this, root, now] {
        core::OpcoesReconstrucao op;
        op.cache = &m_cache;
        op.cancelar = &m_cancel;
        op.progresso = [this](const QString& maq, int lidas, int feitos, int total) {
            std::lock_guard lk(m_mtx);
            m_machine = maq;
            m_machines = lidas;
            m_done = feitos;
            m_total = total;
            m_changed = true;
        };
        auto model = std::make_shared<const core::Modelo>(core::Reconstroi(root, now, op));
        QMetaObject::invokeMethod(
            this,
            [this, model] {
                m_running = false;
                m_poll.stop();
                poll();
                if (!m_cancel) Q_EMIT finished(model);
            },
            Qt::QueuedConnection);
    });
}

void RebuildDriver::poll() {
    QString machine;
    int machines, done, total;
    {
        std::lock_guard lk(m_mtx);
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
