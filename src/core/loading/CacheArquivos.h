#pragma once

#include "loading/ArquivoLido.h"
#include "loading/CachePastas.h"
#include "loading/ListasDoArquivo.h"
#include "loading/Varredura.h"
#include "model/Modelo.h"

#include <QHash>
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qb::core {

// A parsed file with its list texts prepared for a machine name.
struct ArquivoPreparado {
    std::shared_ptr<const ArquivoLido> arquivo;
    std::shared_ptr<const ListasDoArquivo> listas;
};

// What CacheArquivos keeps about one file: the file's status when it was read
// (size, modification and status change times, identity, its number of names),
// the decimal separator it was read with, and what came of it.
struct ChaveCache : StatusArquivoLido {
    QChar separador;
    bool operator==(const ChaveCache&) const = default;
};
template <typename T> struct EntradaCache {
    ChaveCache chave;
    T valor;
    quint32 rodada = 0;    // the last rebuild that used it
    bool recente = false;  // read within the slack of a change: read again
    bool guardada = true;  // false once the cache let it go
};
using EntradaArquivoCache = EntradaCache<ArquivoPreparado>;
using EntradaPeriodoCache = EntradaCache<std::uint16_t>;

// A measurement file as a rebuild took it: found by the scan, parsed, with its
// folder's collection period when it is the first file of its folder.
struct ArquivoTomado {
    ItemVarredura item;
    ArquivoPreparado arquivo;
    std::uint16_t periodo = 0;
    bool primeiroDaPasta = false;
    // What the cache keeps about the file and the folder's registry file
    // (when read through one): taking the folder whole marks them as used
    // without looking them up. Only the cache touches them, under its lock.
    std::shared_ptr<EntradaArquivoCache> entrada;
    std::shared_ptr<EntradaPeriodoCache> entradaPeriodo;
};
// The files of a folder without sub-folders, in scan order.
struct PastaTomada {
    std::vector<ArquivoTomado> arquivos;
};

// What a rebuild folded, for the next one to reuse: each machine's record with
// the parsed files it came from, and the lists with the files' list texts. A
// part whose inputs are the very same objects again is taken as it is.
struct ReconstrucaoAnterior {
    Modelo modelo;
    using Listas = std::vector<std::shared_ptr<const ListasDoArquivo>>;
    std::shared_ptr<const Listas> listas; // every file's, in scan order
    // Each machine's parsed files, machine by machine as in modelo.Maquinas:
    // machine k's are arquivos[inicio[k]] up to arquivos[inicio[k + 1]].
    struct ArquivosDasMaquinas {
        std::vector<std::shared_ptr<const ArquivoLido>> arquivos;
        std::vector<qsizetype> inicio{0};
    };
    std::shared_ptr<const ArquivosDasMaquinas> maquinas;
    // Each machine with its files (indices in scan order), in order of first
    // appearance, and the runs of files of one machine (first file, machine)
    // it was worked out from: while the runs are the same, so is it.
    struct Agrupamento {
        std::vector<std::pair<qsizetype, QString>> trechos;
        std::vector<std::pair<QString, std::vector<qsizetype>>> maquinas;
    };
    std::shared_ptr<const Agrupamento> agrupamento;
    // The overdue list depends on "now" besides the files: it stands, given
    // each file's same list texts (as in listas) and folder period, for a
    // "now" from agora up to (not including) ate. Absent when a file's list
    // texts were not prepared for its machine and the model's locale.
    struct Atraso {
        double agora = 0, ate = 0;
        std::vector<std::uint16_t> periodos; // each file's folder period, in scan order
    };
    std::shared_ptr<const Atraso> atraso;
    // Where the defect list's and tallies' names come from; absent when the
    // lists were folded file by file.
    std::shared_ptr<const OrigemListas> origem;
    // Folders without sub-folders, by the listing they were scanned from (the
    // files hold their listing, so the key stays valid).
    QHash<const CachePastas::Listagem*, std::shared_ptr<const PastaTomada>> pastas;
    // Folders with sub-folders everything below which was taken as unchanged
    // and whole, by their listing: the folders below and their files' blocks,
    // in scan order (see TomadaInteira).
    struct Subarvore {
        std::shared_ptr<const CachePastas::Listagem> listagem; // keeps the key valid
        std::shared_ptr<const PastasAbaixo> pastas;
        std::vector<std::shared_ptr<const PastaTomada>> blocos;
    };
    QHash<const CachePastas::Listagem*, std::shared_ptr<const Subarvore>> subarvores;
};

// Parsed measurement files, registry periods and folder listings kept between
// rebuilds, keyed by path, size, modification and status change times and file
// identity: a file whose key is unchanged is not read again, and one read
// again that gives the same contents keeps its earlier object. A file that had
// changed moments before it was read may change again within the same clock
// step, unseen by its key: it is read again by the next rebuild, until it was
// last read after a quiet spell (the slack, as CachePastas has it). Thread-safe;
// entries not used by a rebuild are dropped when it ends.
class CacheArquivos {
public:
    // folga: how long after a change a file or folder is still taken as
    // changing (kFolgaMudanca; 0 where the files' times are set by hand, or
    // all were written just now).
    explicit CacheArquivos(std::chrono::milliseconds folga = kFolgaMudanca);

    std::shared_ptr<const ArquivoLido> Arquivo(const QString& path, QChar separadorDecimal,
                                               ContextoLeitura* contexto = nullptr);
    // The same, with the list texts for the machine and locale (kept as well).
    // inalterado: the file's folder is known to be unchanged (see
    // ItemVarredura), so what is kept stands without a look at the disk, unless
    // it was read moments after a change or has other names (hard links) that
    // may be written elsewhere.
    // entrada receives what the cache keeps about the file (nullptr when it
    // keeps nothing), for ServePasta.
    ArquivoPreparado Prepara(const QString& path, QChar separadorDecimal, const QString& maquina,
                             const DobraCaixa& dobra, ContextoLeitura* contexto = nullptr,
                             bool inalterado = false,
                             std::shared_ptr<EntradaArquivoCache>* entrada = nullptr);
    std::uint16_t Periodo(const QString& cadastro, bool inalterado = false,
                          std::shared_ptr<EntradaPeriodoCache>* entrada = nullptr);
    // A folder's files taken whole from an earlier rebuild, when its folder is
    // known to be unchanged: true, and its files and period marked as used,
    // when what is kept about each is still these very objects and would be
    // served without a look at the disk (see Prepara and Periodo).
    bool ServePasta(const PastaTomada& pasta);
    // The same for many folders at once (all or, when false, some marked).
    bool ServePastas(const std::vector<std::shared_ptr<const PastaTomada>>& pastas);
    CachePastas& Pastas() { return m_pastas; }

    // The last rebuild's result (when made in this locale), and keeping a new one.
    // The one it replaces is held until SoltaSubstituido takes it (or the next
    // GuardaAnterior frees it), so that freeing a whole model need not be part
    // of the rebuild the user waits for.
    std::shared_ptr<const ReconstrucaoAnterior> Anterior(const QLocale& locale) const;
    void GuardaAnterior(std::shared_ptr<const ReconstrucaoAnterior> anterior);
    std::shared_ptr<const ReconstrucaoAnterior> SoltaSubstituido();

    void IniciaRodada();
    void TerminaRodada();
    void Limpa(); // the next rebuild reads everything again

    // Files actually read during the last rebuild (for tests and benchmarks).
    int LidosNaRodada() const;

private:
    bool servePasta(const PastaTomada& pasta); // under m_mtx
    using Chave = ChaveCache;
    template <typename T> using Entrada = EntradaCache<T>;
    static Chave chaveDe(const QString& path);
    static Chave chaveDe(const QString& path, QChar separador);
    static Chave chaveDe(const StatusArquivoLido& status);
    // The entry kept for path when k, the file's key now, is the one it was
    // kept with and it was not read moments after a change. Under m_mtx.
    std::shared_ptr<EntradaArquivoCache> semMudar(const QString& path, const Chave& k) const;
    // leitura's result, given the StatusLido to fill (nullptr where the system
    // gives none by handle); aberto and lido receive the file's key as it was
    // opened and once it was read, without the separator.
    template <typename F>
    static auto lendo(const QString& path, F&& leitura, Chave& aberto, Chave& lido);
    // Reads the file and keeps what came of it, when it did not change while
    // it was read.
    std::shared_ptr<const ArquivoLido> le(const QString& path, QChar separadorDecimal,
                                          ContextoLeitura* contexto);
    // What is kept stands, for a file in a folder known to be unchanged,
    // without a look at the disk: not read moments after a change, and no
    // other name (hard link) it may be written through; a missing file is
    // missing still.
    template <typename T> static bool valeSemOlhar(const Entrada<T>& e) {
        return !e.recente && (e.chave.nomes == 1 || e.chave.tamanho < 0);
    }
    // Whether a file with key k counts as changing at the moment agora (ns).
    bool recente(const Chave& k, qint64 agora) const;
    // Marks an entry as used by this rebuild; usados counts those of its map.
    template <typename T> void marca(Entrada<T>& e, qsizetype& usados) {
        if (e.rodada == m_rodada) return;
        e.rodada = m_rodada;
        ++usados;
    }

    mutable std::mutex m_mtx;
    // Shared with the files of the rebuilds that took them (see ArquivoTomado);
    // an entry is changed in place, so a holder sees it as the cache does.
    QHash<QString, std::shared_ptr<EntradaArquivoCache>> m_arquivos;
    QHash<QString, std::shared_ptr<EntradaPeriodoCache>> m_periodos;
    CachePastas m_pastas;
    std::shared_ptr<const ReconstrucaoAnterior> m_anterior, m_substituido;
    int m_lidos = 0;
    quint32 m_rodada = 1;
    // Entries this rebuild used: when all were, ending it lets none go
    // without a walk over them.
    qsizetype m_arquivosUsados = 0, m_periodosUsados = 0;
    qint64 m_folgaMs;
};

} // namespace qb::core
