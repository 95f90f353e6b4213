/*
 * Runs each reading on a detached thread and hands the result back through a block the reader
 * shares with its threads: a mutex, the reader's pointer and the number of the latest request. The
 * thread checks pointer and number under the lock before queuing; the queued call checks the
 * number again.
 */
#include "trend/LeitorTendencia.h"

#include "platform/DetachedThread.h"

#include <QMetaObject>

#include <mutex>

namespace qb::core {

// Where a reading reports back; cleared when the reader goes.
struct AlvoTendencia {
    std::mutex mtx;
    LeitorTendencia* leitor = nullptr;
    quint64 ultimo = 0; // the request whose answer counts
};

LeitorTendencia::LeitorTendencia(QObject* parent)
    : QObject(parent), m_alvo(std::make_shared<AlvoTendencia>()) {
    m_alvo->leitor = this;
}

LeitorTendencia::~LeitorTendencia() {
    // Under the lock, so a thread ending later finds nullptr and queues nothing.
    std::lock_guard lk(m_alvo->mtx);
    m_alvo->leitor = nullptr;
}

void LeitorTendencia::pede(const QString& raiz, const QString& caminho, double agora,
                           double r2Minimo, const QLocale& locale) {
    const quint64 pedido = ++m_pedido;
    {
        std::lock_guard lk(m_alvo->mtx);
        m_alvo->ultimo = pedido;
    }
    DetachedThread::start([alvo = m_alvo, raiz, caminho, locale, agora, r2Minimo, pedido] {
        TendenciaNo no;
        try {
            no = LeTendencia(raiz, caminho, locale, agora, r2Minimo);
        } catch (...) {
            // Only out of memory gets here: the node shows nothing.
        }
        std::lock_guard lk(alvo->mtx);
        LeitorTendencia* l = alvo->leitor;
        if (!l || alvo->ultimo != pedido) return;
        QMetaObject::invokeMethod(
            l,
            [l, alvo, caminho, pedido, no = std::move(no)] {
                {
                    std::lock_guard lk(alvo->mtx);
                    // A pede() or esquece() between queuing and delivery raised ultimo: the result
                    // is stale.
                    if (alvo->ultimo != pedido) return;
                }
                Q_EMIT l->lido(caminho, no);
            },
            Qt::QueuedConnection);
    });
}

void LeitorTendencia::esquece() {
    std::lock_guard lk(m_alvo->mtx);
    m_alvo->ultimo = ++m_pedido;
}

} // namespace qb::core
