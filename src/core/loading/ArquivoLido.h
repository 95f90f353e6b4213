#pragma once

#include "model/EstadoAlarme.h"

#include <QString>
#include <vector>

namespace qb::core {

// What one measurement file contributes, parsed and classified but not yet
// folded into the model. Computing it is pure (depends only on the file's bytes
// and the decimal separator), so files can be parsed in parallel and the result
// kept between rebuilds; the fold (Carregador::CarregaArquivo) then replays it
// into the model in scan order.

struct BandaLida {
    bool ok = false; // false: one of the four members missing or not a number
    QString nome;
    EstadoAlarme estado = SemAlarme;
};

struct MedidaLida {
    QString dataTexto;
    double data = 0;
    bool semBandas = false; // no "Bandas": reading of the dated shape ends here
    std::vector<BandaLida> bandas;
};

struct NormaLida {
    QString nome;
    double maisRecente = 0; // newest date (0 when the dated reading failed early)
    std::vector<MedidaLida> medidas; // measurements the dated reading reached
    bool semData = false;            // dated reading failed: the undated reading follows
    // Undated reading: one band list per member of the technique object, each
    // cut before its first unreadable band.
    std::vector<std::vector<BandaLida>> listas;
};

struct CanalLido {
    QString nome;
    std::vector<NormaLida> normas;
};

struct ArquivoLido {
    bool lido = false; // false: could not be opened or parsed
    std::vector<CanalLido> canais;
};

EstadoAlarme Classifica(float valor, float alarme1, float alarme2);

// Reads and parses one measurement file.
ArquivoLido LeArquivoMedida(const QString& path, QChar separadorDecimal);
// The same from bytes already read (the fuzzer and tests use it).
ArquivoLido LeMedida(const QByteArray& bytes, QChar separadorDecimal);

} // namespace qb::core
