/*
 * Keeps parsed measurement files (with their list texts) and folder registry periods between
 * rebuilds, each in a map by path under one mutex, along with the last rebuild's result. A lookup
 * serves the kept entry when the file's key (status plus separator) is unchanged and the entry was
 * not read moments after a change; otherwise the file is read outside the lock through lendo,
 * which takes the key before and after the read, and the result is kept only when the two agree.
 * IniciaRodada and TerminaRodada bracket a rebuild: marca stamps every entry it uses with the
 * round, and unused ones are dropped at the end. Entries are shared with the rebuild's
 * ArquivoTomado, so the guardada flag set on removal lets ServePasta refuse them later.
 */
#include "loading/CacheArquivos.h"
#include "loading/StatusArquivo.h"

#include "loading/Varredura.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <utility>

namespace qb::core {

CacheArquivos::Chave CacheArquivos::chaveDe(const QString& path) {
    Chave k;
#ifdef Q_OS_UNIX
    struct stat st {};
    // Only a successful status call fills the key; otherwise the default key is returned, as the
    // other branch does for a missing path.
    if (StatusArquivo(path, st)) k = chaveDe(StatusDe(st));
#else
    QFileInfo fi(path);
    if (!fi.exists()) return k;
    k.tamanho = fi.size();
    // Milliseconds times a million give nanoseconds, the unit agoraNs and recente compare in; 1500
    // ms becomes 1 500 000 000.
    k.modificado = fi.lastModified().toMSecsSinceEpoch() * 1000000;
    k.alterado = fi.metadataChangeTime().toMSecsSinceEpoch() * 1000000;
#endif
    return k;
}

CacheArquivos::Chave CacheArquivos::chaveDe(const QString& path, QChar separador) {
    Chave k = chaveDe(path);
    // The separator is part of the key, so a file asked for with another decimal separator never
    // matches its kept entry.
    k.separador = separador;
    return k;
}

std::shared_ptr<EntradaArquivoCache> CacheArquivos::semMudar(const QString& path,
                                                             const Chave& k) const {
    // A negative size marks a path whose status could not be taken; such a key never serves a kept
    // entry.
    if (k.tamanho < 0) return nullptr;
    const auto it = m_arquivos.constFind(path);
    return it != m_arquivos.cend() && (*it)->chave == k && !(*it)->recente ? *it : nullptr;
}

CacheArquivos::Chave CacheArquivos::chaveDe(const StatusArquivoLido& s) {
    return {s, QChar()};
}

namespace {

// In nanoseconds, as the file times: a clock read in milliseconds would take a
// change made in this very millisecond as one in the future.
qint64 agoraNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

template <typename F>
auto CacheArquivos::lendo(const QString& path, F&& leitura, Chave& aberto, Chave& lido) {
    // Where the open file tells its status, neither key takes a look at the
    // path of its own (on a network share, each look is a round trip).
    if constexpr (StatusPorDescritor) {
        StatusLido status;
        // leitura fills status from the open handle, giving both keys without a separate look at
        // the path.
        auto r = leitura(&status);
        aberto = chaveDe(status.aberto);
        lido = chaveDe(status.lido);
        return r;
    } else {
        // Taken once before and once after reading: le and Periodo keep the result only when the
        // two match, so a write during the read is caught.
        aberto = chaveDe(path);
        auto r = leitura(nullptr);
        lido = chaveDe(path);
        return r;
    }
}

bool CacheArquivos::recente(const Chave& k, qint64 agora) const {
    // The later of the two times counts. With a slack of 2000 ms and a change 1.5 s before agora,
    // 1.5e9 < 2e9 and the file counts as changing; at 2.5 s it no longer does.
    return agora - std::max(k.modificado, k.alterado) < m_folgaMs * 1000000;
}

CacheArquivos::CacheArquivos(std::chrono::milliseconds folga)
    : m_pastas(folga), m_folgaMs(folga.count()) {}

std::shared_ptr<const ArquivoLido> CacheArquivos::Arquivo(const QString& path, QChar sep,
                                                          ContextoLeitura* contexto) {
    // The disk look happens before the lock, so m_mtx is never held while the file system is
    // asked.
    const Chave k = chaveDe(path, sep);
    {
        std::lock_guard lk(m_mtx);
        if (const auto e = semMudar(path, k)) {
            marca(*e, m_arquivosUsados);
            return e->valor.arquivo;
        }
    }
    // Read outside the lock, so two threads may read the same path at once; the later one to lock
    // finds the entry and updates it.
    return le(path, sep, contexto);
}

std::shared_ptr<const ArquivoLido> CacheArquivos::le(const QString& path, QChar sep,
                                                     ContextoLeitura* contexto) {
    // Taken before reading: a change after this moment may be missed by the key.
    const qint64 agora = agoraNs();
    // A file that changed while it was read is not kept: the next rebuild reads it again.
    Chave k, depois;
    const auto lido = lendo(
        path,
        [&](StatusLido* status) {
            return std::make_shared<const ArquivoLido>(
                LeArquivoMedida(path, sep, contexto, status));
        },
        k, depois);
    // Both keys get the separator so that depois == k compares like with like and the stored key
    // matches chaveDe(path, sep) on later lookups.
    k.separador = depois.separador = sep;
    const bool agoraRecente = k.tamanho >= 0 && recente(k, agora);
    std::lock_guard lk(m_mtx);
    ++m_lidos;
    auto it = m_arquivos.find(path);
    // Kept only when the status was taken, held through the read, and the file parsed; a file that
    // could not be parsed is read again every time it is asked for.
    if (k.tamanho >= 0 && depois == k && lido->lido) {
        if (it == m_arquivos.end()) {
            // A new entry starts one round behind, so that marca counts it as used by this
            // rebuild.
            it = m_arquivos.insert(path, std::make_shared<EntradaArquivoCache>(EntradaArquivoCache{
                                             k, {lido, nullptr}, m_rodada - 1, agoraRecente}));
            marca(**it, m_arquivosUsados);
            return lido;
        }
        EntradaArquivoCache& e = **it;
        e.chave = k;
        marca(e, m_arquivosUsados);
        e.recente = agoraRecente;
        // Rewritten with the same contents: the earlier object stands, so that
        // what was folded from it can be kept too.
        if (e.valor.arquivo->lido && *e.valor.arquivo == *lido) return e.valor.arquivo;
        // New contents: the old lists no longer apply, so they are cleared for Prepara to prepare
        // again.
        e.valor = {lido, nullptr};
    } else if (it != m_arquivos.end()) {
        // An entry already marked this round leaves the used count, which TerminaRodada compares
        // with the map size; guardada false tells any ArquivoTomado holding it that it no longer
        // stands.
        if ((*it)->rodada == m_rodada) --m_arquivosUsados;
        (*it)->guardada = false;
        m_arquivos.erase(it);
    }
    return lido;
}

ArquivoPreparado CacheArquivos::Prepara(const QString& path, QChar sep, const QString& maquina,
                                        const DobraCaixa& dobra, ContextoLeitura* contexto,
                                        bool inalterado,
                                        std::shared_ptr<EntradaArquivoCache>* entrada) {
    auto servem = [&](const std::shared_ptr<const ListasDoArquivo>& l) {
        return l && l->maquina == maquina && l->locale == dobra.Locale();
    };
    // Served from the entry (under the lock), which goes with it.
    auto serve = [&](const std::shared_ptr<EntradaArquivoCache>& e) {
        marca(*e, m_arquivosUsados);
        if (entrada) *entrada = e;
        return e->valor;
    };
    if (entrada) entrada->reset();
    bool conhecido = false;
    {
        std::lock_guard lk(m_mtx);
        auto it = m_arquivos.find(path);
        conhecido = it != m_arquivos.end();
        // The cheapest path: the folder is unchanged and the entry stands without a look, with the
        // same separator and lists for this machine and locale.
        if (conhecido && inalterado && valeSemOlhar(**it) && (*it)->chave.separador == sep &&
            servem((*it)->valor.listas))
            return serve(*it);
    }
    // The usual case, unchanged and prepared for this machine: one look. A file
    // the cache does not know is read at once.
    std::shared_ptr<const ArquivoLido> guardado; // unchanged, its lists for another machine
    if (conhecido) {
        const Chave k = chaveDe(path, sep);
        std::lock_guard lk(m_mtx);
        if (const auto e = semMudar(path, k)) {
            // Unchanged on disk but prepared for another machine or locale: the parsed file is
            // reused and only its lists are made again.
            if (servem(e->valor.listas)) return serve(e);
            marca(*e, m_arquivosUsados);
            guardado = e->valor.arquivo;
        }
    }
    ArquivoPreparado r;
    r.arquivo = guardado ? std::move(guardado) : le(path, sep, contexto);
    {
        std::lock_guard lk(m_mtx);
        auto it = m_arquivos.find(path);
        // Another thread may have prepared lists for this very object while the lock was free;
        // those are served instead of preparing again.
        if (it != m_arquivos.end() && (*it)->valor.arquivo == r.arquivo &&
            servem((*it)->valor.listas))
            return serve(*it);
    }
    r.listas = std::make_shared<const ListasDoArquivo>(PreparaListas(*r.arquivo, maquina, dobra));
    std::lock_guard lk(m_mtx);
    auto it = m_arquivos.find(path);
    // The lists are stored only while the entry still holds the object they were made from; if it
    // was replaced or dropped meanwhile they are returned but not kept, and entrada stays empty.
    if (it != m_arquivos.end() && (*it)->valor.arquivo == r.arquivo) {
        (*it)->valor.listas = r.listas;
        if (entrada) *entrada = *it;
    }
    return r;
}

std::uint16_t CacheArquivos::Periodo(const QString& cadastro, bool inalterado,
                                     std::shared_ptr<EntradaPeriodoCache>* entrada) {
    auto serve = [&](const std::shared_ptr<EntradaPeriodoCache>& e) {
        marca(*e, m_periodosUsados);
        if (entrada) *entrada = e;
        return e->valor;
    };
    if (entrada) entrada->reset();
    bool conhecido = false;
    {
        std::lock_guard lk(m_mtx);
        auto it = m_periodos.find(cadastro);
        conhecido = it != m_periodos.end();
        if (conhecido && inalterado && valeSemOlhar(**it)) return serve(*it);
    }
    if (conhecido) {
        const Chave k = chaveDe(cadastro);
        std::lock_guard lk(m_mtx);
        auto it = m_periodos.find(cadastro);
        // The same test as semMudar; the period key has no separator, matching the keys lendo
        // gives.
        if (it != m_periodos.end() && (*it)->chave == k && !(*it)->recente) return serve(*it);
    }
    // As a measurement file is read (see le).
    const qint64 agora = agoraNs();
    Chave k, depois;
    const std::uint16_t p = lendo(
        cadastro, [&](StatusLido* status) { return LePeriodoColeta(cadastro, status); }, k, depois);
    const bool agoraRecente = k.tamanho >= 0 && recente(k, agora);
    std::lock_guard lk(m_mtx);
    auto it = m_periodos.find(cadastro);
    // Unlike le, there is no size or success check: whatever LePeriodoColeta returned is kept as
    // long as the key held during the read.
    if (depois == k) {
        if (it == m_periodos.end())
            it = m_periodos.insert(cadastro, std::make_shared<EntradaPeriodoCache>(
                                                 EntradaPeriodoCache{{}, 0, m_rodada - 1}));
        EntradaPeriodoCache& e = **it;
        e.chave = k;
        e.valor = p;
        e.recente = agoraRecente;
        marca(e, m_periodosUsados);
        if (entrada) *entrada = *it;
    } else if (it != m_periodos.end()) {
        if ((*it)->rodada == m_rodada) --m_periodosUsados;
        (*it)->guardada = false;
        m_periodos.erase(it);
    }
    return p;
}

bool CacheArquivos::ServePasta(const PastaTomada& pasta) {
    std::lock_guard lk(m_mtx);
    return servePasta(pasta);
}

bool CacheArquivos::ServePastas(const std::vector<std::shared_ptr<const PastaTomada>>& pastas) {
    std::lock_guard lk(m_mtx);
    // Stops at the first folder that fails; folders before it stay marked.
    for (const auto& p : pastas)
        if (!servePasta(*p)) return false;
    return true;
}

bool CacheArquivos::servePasta(const PastaTomada& pasta) {
    // Only a block that opens its folder carries the folder's period entry, so any other is
    // refused.
    if (pasta.arquivos.empty() || !pasta.arquivos.front().primeiroDaPasta) return false;
    const ArquivoTomado& primeiro = pasta.arquivos.front();
    EntradaPeriodoCache* p = primeiro.entradaPeriodo.get();
    if (!p || !p->guardada || !valeSemOlhar(*p) || p->valor != primeiro.periodo) return false;
    // Marked as they are checked: a folder that fails is read file by file,
    // which marks the rest anyway.
    for (const ArquivoTomado& a : pasta.arquivos) {
        EntradaArquivoCache* e = a.entrada.get();
        // Pointer comparison: the very same parsed file and lists objects the rebuild took, not
        // merely equal contents.
        if (!e || !e->guardada || !valeSemOlhar(*e) || e->valor.arquivo != a.arquivo.arquivo ||
            e->valor.listas != a.arquivo.listas)
            return false;
        marca(*e, m_arquivosUsados);
    }
    marca(*p, m_periodosUsados);
    return true;
}

std::shared_ptr<const ReconstrucaoAnterior> CacheArquivos::Anterior(const QLocale& locale) const {
    std::lock_guard lk(m_mtx);
    // A result folded in another locale is not offered, as its defect list belongs to that locale.
    if (!m_anterior || m_anterior->modelo.ListaDefeitos.Locale() != locale) return nullptr;
    return m_anterior;
}

void CacheArquivos::GuardaAnterior(std::shared_ptr<const ReconstrucaoAnterior> anterior) {
    // Declared before the lock so it is destroyed after the lock is released: the result replaced
    // twice over is freed outside m_mtx.
    std::shared_ptr<const ReconstrucaoAnterior> velho;
    std::lock_guard lk(m_mtx);
    // The current result moves to m_substituido, and the one held there moves into velho.
    velho = std::exchange(m_substituido, std::exchange(m_anterior, std::move(anterior)));
}

std::shared_ptr<const ReconstrucaoAnterior> CacheArquivos::SoltaSubstituido() {
    std::lock_guard lk(m_mtx);
    // The caller frees the replaced model when it suits it, outside the rebuild the user waits
    // for.
    return std::exchange(m_substituido, nullptr);
}

void CacheArquivos::IniciaRodada() {
    m_pastas.IniciaRodada();
    std::lock_guard lk(m_mtx);
    // Counts only measurement files read through le, not registry periods.
    m_lidos = 0;
    ++m_rodada; // what this rebuild uses is marked with it
    m_arquivosUsados = m_periodosUsados = 0;
}

void CacheArquivos::TerminaRodada() {
    m_pastas.TerminaRodada();
    std::lock_guard lk(m_mtx);
    auto solta = [this](auto it) {
        const bool velha = it.value()->rodada != m_rodada;
        if (velha) it.value()->guardada = false;
        return velha;
    };
    // The walk is skipped when every entry was used, say 500 kept and 500 marked; otherwise
    // entries from an older round are removed and flagged so their holders see them gone.
    if (m_arquivosUsados < m_arquivos.size()) m_arquivos.removeIf(solta);
    if (m_periodosUsados < m_periodos.size()) m_periodos.removeIf(solta);
}

void CacheArquivos::Limpa() {
    m_pastas.Limpa();
    std::lock_guard lk(m_mtx);
    // Flagged before clearing, so a rebuild still holding one through ArquivoTomado cannot have it
    // served by ServePasta.
    for (const auto& e : std::as_const(m_arquivos))
        e->guardada = false;
    for (const auto& e : std::as_const(m_periodos))
        e->guardada = false;
    m_arquivos.clear();
    m_periodos.clear();
    m_arquivosUsados = m_periodosUsados = 0;
    m_anterior.reset();
    m_substituido.reset();
}

int CacheArquivos::LidosNaRodada() const {
    std::lock_guard lk(m_mtx);
    return m_lidos;
}

} // namespace qb::core
