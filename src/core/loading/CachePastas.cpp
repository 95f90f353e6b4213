/*
 * Keeps folder listings between rebuilds, keyed by path and checked against the folder's change
 * times, inode and device. A rebuild calls IniciaRodada, then Busca or BuscaInalterada per folder,
 * Guarda for each freshly listed one and TomaInteira for subtrees reused without a look, then
 * TerminaRodada, which drops every entry the rebuild did not use. All shared state is guarded by
 * m_mtx.
 */
#include "loading/CachePastas.h"
#include "loading/StatusArquivo.h"

#include <chrono>

namespace qb::core {

std::shared_ptr<const CachePastas::Listagem> CachePastas::Busca(const QString& pasta, Chave& k) {
    k = {};
#ifdef Q_OS_UNIX
    struct stat st {};
    if (!StatusArquivo(pasta, st) || !S_ISDIR(st.st_mode)) return nullptr;
    // Seconds and nanoseconds fold into one count: 5 s and 3 ns give 5000000003.
    k.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    k.alterado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    k.identidade = quint64(st.st_ino);
    k.dispositivo = quint64(st.st_dev);
    // A folder changed moments ago may change again within the same clock step.
    const qint64 agora = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // With the default 2000 ms, the newer time must lie at least 2000000000 ns back; otherwise the
    // key stays invalid and Guarda refuses it.
    k.valida = agora - std::max(k.modificado, k.alterado) >= m_folgaMs * 1000000;
#endif
    // Off Unix the key stays invalid from the reset above, so nothing is ever found.
    if (!k.valida) return nullptr;
    std::lock_guard lk(m_mtx);
    auto it = m_pastas.find(pasta);
    if (it == m_pastas.end() || !(it->chave == k)) return nullptr;
    marca(*it);
    return it->listagem;
}

std::shared_ptr<const CachePastas::Listagem>
CachePastas::BuscaInalterada(const QString& pasta, const PastasMudadas& mudadas,
                             IdentidadePasta* identidade) {
    std::lock_guard lk(m_mtx);
    auto it = m_pastas.find(pasta);
    if (it == m_pastas.end() || !it->chave.valida ||
        mudadas.contains({it->chave.dispositivo, it->chave.identidade}))
        return nullptr;
    marca(*it);
    if (identidade) *identidade = {it->chave.dispositivo, it->chave.identidade};
    return it->listagem;
}

void CachePastas::TomaInteira(const QString& pasta, qsizetype abaixo) {
    std::lock_guard lk(m_mtx);
    m_inteiras.insert(pasta);
    m_usadas += abaixo;
}

bool CachePastas::abaixoDeInteira(const QString& pasta) const {
    // For "a/b/c" this tests "a/b", then "a"; stopping above index 0 keeps a leading "/" from
    // testing an empty prefix.
    for (qsizetype i = pasta.lastIndexOf(u'/'); i > 0; i = pasta.lastIndexOf(u'/', i - 1))
        if (m_inteiras.contains(pasta.left(i))) return true;
    return false;
}

void CachePastas::Guarda(const QString& pasta, const Chave& k, std::shared_ptr<const Listagem> l) {
    if (!k.valida || l->ilegivel != MotivoIlegivel::Nenhum) return;
    for (const EntradaPasta& e : l->entradas)
        if (e.ligacao) return;
    std::lock_guard lk(m_mtx);
    auto it = m_pastas.find(pasta);
    // Stored one round behind so that marca counts the new entry as used.
    if (it == m_pastas.end()) it = m_pastas.insert(pasta, {k, nullptr, m_rodada - 1});
    it->chave = k;
    it->listagem = std::move(l);
    marca(*it);
}

void CachePastas::IniciaRodada() {
    std::lock_guard lk(m_mtx);
    ++m_rodada; // what this rebuild uses is marked with it
    m_usadas = 0;
    m_inteiras.clear();
}

void CachePastas::TerminaRodada() {
    std::lock_guard lk(m_mtx);
    // Folders below one taken whole were not marked one by one.
    if (m_usadas < m_pastas.size())
        m_pastas.removeIf([this](auto it) {
            // Kept when used this round or lying under a folder taken whole.
            return it->rodada != m_rodada && !abaixoDeInteira(it.key());
        });
    m_inteiras.clear();
}

void CachePastas::Limpa() {
    std::lock_guard lk(m_mtx);
    m_pastas.clear();
    m_usadas = 0;
    m_inteiras.clear();
}

} // namespace qb::core
