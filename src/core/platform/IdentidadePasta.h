#pragma once

#include <QHashFunctions>
#include <QSet>
#include <QString>
#include <optional>

namespace qb::core {

// Which folder a path names right now: a folder deleted and made again under
// the same path is another folder, and a watch set on the old one sees nothing
// of the new one.
struct IdentidadePasta {
    quint64 dispositivo = 0;
    quint64 numero = 0;
    friend bool operator==(const IdentidadePasta&, const IdentidadePasta&) = default;
    friend size_t qHash(const IdentidadePasta& p, size_t seed = 0) noexcept {
        return qHashMulti(seed, p.dispositivo, p.numero);
    }
};

// Folders where something changed (an entry created, deleted, renamed,
// written or touched, or the folder itself moved or deleted), as a watcher
// that saw every change reports them.
using PastasMudadas = QSet<IdentidadePasta>;

// nullopt when the path names no folder or cannot be reached.
std::optional<IdentidadePasta> IdentificaPasta(const QString& path);

} // namespace qb::core
