#include "loading/Internador.h"

namespace qb::core {

QString Internador::Interna(const QString& s) {
    if (s.isEmpty()) return {};
    Fatia& f = m_fatias[qHash(s) % m_fatias.size()];
    std::lock_guard lk(f.mtx);
    auto it = f.nomes.constFind(s);
    if (it != f.nomes.constEnd()) return *it;
    // Bounded: a flood of distinct names (odd files) must not grow it forever.
    if (f.nomes.size() > 65536) f.nomes.clear();
    f.nomes.insert(s);
    return s;
}

void Internador::Limpa() {
    for (Fatia& f : m_fatias) {
        std::lock_guard lk(f.mtx);
        f.nomes.clear();
    }
}

Internador& Internador::Global() {
    static Internador i;
    return i;
}

} // namespace qb::core
