#pragma once

#include "loading/Reconstrucao.h"
#include "platform/IdentidadePasta.h"
#include "summary/Vistas.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qb::core {

// How one reading on the worker ended.
struct ResultadoLeitura {
    enum class Fim {
        Lido,         // vistas holds the new reading
        Cancelado,    // stopped on request; nothing to show
        Indisponivel, // the root folder was missing or unreachable when the reading began
        Falhou,       // an error escaped the reading; erro holds its text
    };
    Fim fim = Fim::Cancelado;
    QString raiz;
    std::shared_ptr<const Vistas> vistas;
    QString erro;
    std::optional<IdentidadePasta> identidade; // of the root, taken as the reading began
};

// Runs the core's rebuild (scan, read, fold, views) on a worker thread and
// hands the outcome to the owner's thread in one queued signal. Progress is
// sampled by a timer, so a fast scan never floods the event queue.
//
// The worker owns what it works on (the parsed-file cache included) through
// shared state: when the driver is destroyed while a reading runs, the reading
// is cancelled and waited for a short while; after that it is left to finish
// alone (a DetachedThread), and nothing is delivered.
class RebuildDriver : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RebuildDriver)
public:
    // The reading itself; the default is Reconstroi. Injectable so that a
    // failing reading can be simulated.
    using Leitura =
        std::function<Modelo(const QString& raiz, double agora, const OpcoesReconstrucao& opcoes)>;

    explicit RebuildDriver(QObject* parent = nullptr);
    ~RebuildDriver() override;

    // Starts reading root and computing the views (the period grids between the
    // day numbers inicio and fim). releTudo: forget the parsed files kept from
    // earlier readings and read every file again. anterior: the views shown,
    // whose detail and defect trees the new ones go on from (null: the trees
    // start empty). mudadas: the folders a watcher saw change since the last
    // reading that ran to its end (see OpcoesReconstrucao); nullopt: unknown.
    // Ignored while a reading runs.
    void start(const QString& root, double now, bool releTudo, double inicio, double fim,
               std::shared_ptr<const Vistas> anterior = nullptr,
               std::optional<PastasMudadas> mudadas = std::nullopt);
    bool running() const { return m_running; }
    // Asks the running reading to stop; it ends with Fim::Cancelado.
    void cancel();
    const QString& raiz() const { return m_raiz; }

    void setLeitura(Leitura l) { m_leitura = std::move(l); }
    // How long the destructor waits for a cancelled reading before leaving it.
    void setEsperaAoFechar(std::chrono::milliseconds ms) { m_esperaAoFechar = ms; }

    // Files read (not taken from the cache) by the last reading.
    int filesReadLastRun() const;

Q_SIGNALS:
    // After each file: machine name, machines so far ("Lidas = N"), files done, files in all.
    void progress(const QString& machine, int machines, int done, int total);
    void finished(const qb::core::ResultadoLeitura& resultado);

private:
    struct Estado;
    void poll();
    void entrega(ResultadoLeitura r);

    std::shared_ptr<Estado> m_estado;
    Leitura m_leitura;
    bool m_running = false;
    QString m_raiz;
    QTimer m_poll;
    std::chrono::milliseconds m_esperaAoFechar{700};
};

} // namespace qb::core

Q_DECLARE_METATYPE(qb::core::ResultadoLeitura)
