#pragma once

#include <QSet>
#include <QString>

#include <array>
#include <mutex>

namespace qb::core {

// Shares one copy of each distinct name (channel, technique and band names
// repeat across thousands of files), so the model and the parsed-file cache
// grow with the number of distinct names, not with the number of files.
// Thread-safe: the set is split in shards, each behind its own lock.
class Internador {
public:
    QString Interna(const QString& s);
    void Limpa();
    static Internador& Global();

private:
    struct Fatia {
        std::mutex mtx;
        QSet<QString> nomes;
    };
    std::array<Fatia, 16> m_fatias;
};

} // namespace qb::core
