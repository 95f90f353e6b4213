#pragma once

#include <QString>
#include <optional>

namespace qb {

// quelbrim-report --eventos ROOT: what changed since the journal's last known
// states of ROOT, recorded and printed; or, with desde, every recorded event
// since that day; or, with reconhece, that machine's events acknowledged.
struct PedidoEventos {
    QString raiz;
    double agora = 0;
    bool json = false;
    std::optional<double> desde;
    std::optional<QString> reconhece;
    // The journal: --banco, else [Eventos] Banco of the settings file, else
    // the default SQLite file.
    std::optional<QString> banco;
};

// Prints to stdout; returns the exit status: 0 done, 1 when the journal
// cannot be opened, read or written (the reason on stderr, nothing printed).
int ComandoEventos(const PedidoEventos& pedido);

} // namespace qb
