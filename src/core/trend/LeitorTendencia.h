#pragma once

#include "trend/LeituraTendencia.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <memory>

namespace qb::core {

struct AlvoTendencia;

// Reads one node's trends off the owner's thread: pede() starts a reading on
// a thread of its own and lido() follows on the owner's thread. Only the
// latest request counts: a reading that ends after a newer request is
// dropped, so quick clicks through a tree show the last node clicked. A
// reading stuck on a dead share never blocks the owner, nor its destruction:
// the thread finds its owner gone and ends without a word.
class LeitorTendencia : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeitorTendencia)
public:
    explicit LeitorTendencia(QObject* parent = nullptr);
    ~LeitorTendencia() override;

    // Forecasts count their days from agora and need an R² of r2Minimo (LeTendencia).
    void pede(const QString& raiz, const QString& caminho, double agora,
              double r2Minimo = kR2MinimoPadrao, const QLocale& locale = QLocale());
    // Forgets what is under way: nothing is delivered until the next pede().
    void esquece();

Q_SIGNALS:
    void lido(const QString& caminho, const qb::core::TendenciaNo& no);

private:
    std::shared_ptr<AlvoTendencia> m_alvo;
    quint64 m_pedido = 0;
};

} // namespace qb::core
