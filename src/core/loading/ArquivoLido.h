#pragma once

#include "loading/MotivoIlegivel.h"
#include "loading/TextoArquivo.h"
#include "model/AmostrasArquivo.h"
#include "model/Registros.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

namespace qb::core {

template <typename Ch> class LeitorMedida;

// What one measurement file contributes, parsed and classified but not yet
// folded into the model. Computing it is pure (depends only on the file's bytes
// and the decimal separator), so files can be parsed in parallel and the result
// kept between rebuilds; the fold (Carregador::CarregaArquivo) then replays it
// into the model in scan order.
//
// The measurements are already in the model's own shape, so that the fold can
// share them with the model instead of copying band by band.

// A band that counts as current: one of a newest dated measurement, or any band
// of the undated reading. These raise the states, make the path entries and
// reach the defect tally; the dated ones also trigger the overdue check.
struct BandaAtual {
    QString nome;
    EstadoAlarme estado = SemAlarme;
    int posicao = 0; // within its measurement or undated list
    friend bool operator==(const BandaAtual&, const BandaAtual&) = default;
};

struct NormaLida {
    QString nome;
    // The dated reading as far as it got, as a technique read for the first time
    // holds it: a band that could not be read is an empty entry.
    QList<TData_Medida> medidas;
    // Whether the first band of the first measurement was read; a technique read
    // again keeps its old first band otherwise.
    bool primeiraBandaOk = false;
    double maisRecente = 0; // newest date of the dated reading
    // Undated reading (only when the dated one failed): the last band list that
    // was not empty; each one overwrites the single measurement from its start.
    QList<TBanda> bandasSemData;
    std::vector<BandaAtual> atuais; // the dated ones first, in reading order
    int atuaisDatadas = 0;
    EstadoAlarme pior = SemAlarme; // the worst state among atuais
    friend bool operator==(const NormaLida&, const NormaLida&) = default;
};

struct CanalLido {
    QString nome;
    std::vector<NormaLida> normas;
    friend bool operator==(const CanalLido&, const CanalLido&) = default;
};

// Equal readings fold alike: a file rewritten with the same contents changes
// nothing, which a rebuild can tell by comparing.
struct ArquivoLido {
    bool lido = false; // false: could not be opened or parsed; motivo tells why
    MotivoIlegivel motivo = MotivoIlegivel::Nenhum;
    std::vector<CanalLido> canais;
    // The dated band readings for the trends; null when the file has none.
    std::shared_ptr<const AmostrasArquivo> amostras;
    friend bool operator==(const ArquivoLido& a, const ArquivoLido& b) {
        const bool mesmasAmostras =
            a.amostras == b.amostras || (a.amostras && b.amostras && *a.amostras == *b.amostras);
        return a.lido == b.lido && a.motivo == b.motivo && a.canais == b.canais && mesmasAmostras;
    }
};

EstadoAlarme Classifica(float valor, float alarme1, float alarme2);

// Scratch space one reading thread keeps from file to file: the file buffer,
// the names already seen, so that files share one copy of each name, and the
// readers with their working room.
class ContextoLeitura {
public:
    ContextoLeitura();
    ~ContextoLeitura();
    ContextoLeitura(const ContextoLeitura&) = delete;
    ContextoLeitura& operator=(const ContextoLeitura&) = delete;

    QString Interna(QString s);
    std::vector<char> buffer;       // the file's bytes, parsed in place
    std::vector<char16_t> unidades; // its text, when it must be decoded first
    // The readers, kept with their working room and the names they met.
    LeitorMedida<char>& Leitor8();
    LeitorMedida<char16_t>& Leitor16();

private:
    QSet<QString> m_nomes;
    std::unique_ptr<LeitorMedida<char>> m_leitor8;
    std::unique_ptr<LeitorMedida<char16_t>> m_leitor16;
};

// Reads and parses one measurement file; status, when given, gets the file's
// status as it was read (see LeBytes).
ArquivoLido LeArquivoMedida(const QString& path, QChar separadorDecimal,
                            ContextoLeitura* contexto = nullptr, StatusLido* status = nullptr);
// The same from the file's bytes already in memory.
ArquivoLido LeMedida(const QByteArray& bytes, QChar separadorDecimal,
                     ContextoLeitura* contexto = nullptr);

} // namespace qb::core
