#include "loading/CachePastas.h"
#include "loading/StatusArquivo.h"

#include <chrono>

namespace qb::core {

std::shared_ptr<const CachePastas::Listagem> CachePastas::Busca(const QString& pasta, Chave& k) {
    k = {};
#ifdef Q_OS_UNIX
    struct stat st {};
    if (!StatusArquivo(pasta, st) || !S_ISDIR(st.st_mode)) return nullptr;
    k.modificado = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    k.alterado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    k.identidade = quint64(st.st_ino);
    k.dispositivo = quint64(st.st_dev);
    // A folder changed moments ago may change again within the same clock step.
    const qint64 agora = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    k.valida = agora - std::max(k.modificado, k.alterado) >= m_folgaMs * 1000000;
#endif
    if (!k.valida) return nullptr;
    std::lock_guard lk(m_mtx);
    auto it = m_pastas.find(pasta);
    if (it == m_pastas.end() || !(it->chave == k)) return nullptr;
    it->rodada = m_rodada;
    return it->listagem;
}

std::shared_ptr<const CachePastas::Listagem>
CachePastas::BuscaInalterada(const QString& pasta, const PastasMudadas& mudadas) {
    std::lock_guard lk(m_mtx);
    auto it = m_pastas.find(pasta);
    if (it == m_pastas.end() || !it->chave.valida ||
        mudadas.contains({it->chave.dispositivo, it->chave.identidade}))
        return nullptr;
    it->rodada = m_rodada;
    return it->listagem;
}

void CachePastas::Guarda(const QString& pasta, const Chave& k, std::shared_ptr<const Listagem> l) {
    if (!k.valida) return;
    for (const EntradaPasta& e : l->entradas)
        if (e.ligacao) return;
    std::lock_guard lk(m_mtx);
    m_pastas.insert(pasta, {k, std::move(l), m_rodada});
}

void CachePastas::IniciaRodada() {
    std::lock_guard lk(m_mtx);
    ++m_rodada; // what this rebuild uses is marked with it
}

void CachePastas::TerminaRodada() {
    std::lock_guard lk(m_mtx);
    m_pastas.removeIf([this](auto it) { return it->rodada != m_rodada; });
}

void CachePastas::Limpa() {
    std::lock_guard lk(m_mtx);
    m_pastas.clear();
}

} // namespace qb::core
