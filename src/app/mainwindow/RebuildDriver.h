#pragma once

#include "loading/CacheArquivos.h"
#include "model/Modelo.h"
#include "summary/Vistas.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace qb::app {

// Runs the core's rebuild step (scan, read, fold) on a worker thread and hands
// the finished model to the UI thread in one queued call. Progress is sampled
// by a UI timer, so a fast scan never floods the event queue.
class RebuildDriver : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RebuildDriver)
public:
    explicit RebuildDriver(QObject* parent = nullptr);
    ~RebuildDriver() override;

    // Starts reading root and computing the views (the period grids between
    // the day numbers inicio and fim). full: forget the parsed files kept from
    // earlier rebuilds and read every file again. Ignored while a reading runs.
    void start(const QString& root, double now, bool full, double inicio, double fim);
    bool running() const { return m_running; }
    void cancel();

    // Files read (not taken from the cache) by the last rebuild.
    int filesReadLastRun() const { return m_cache.LidosNaRodada(); }

Q_SIGNALS:
    // After each file: machine name, machines so far ("Lidas = N"), files done, files in all.
    void progress(const QString& machine, int machines, int done, int total);
    void finished(std::shared_ptr<const qb::core::Vistas> vistas);

private:
    void poll();

    core::CacheArquivos m_cache;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    QTimer m_poll;

    std::mutex m_mtx;
    QString m_machine;
    int m_machines = 0, m_done = 0, m_total = 0;
    bool m_changed = false;
};

} // namespace qb::app
