#pragma once

#include "loading/ArquivoLido.h"

#include <QHash>
#include <QString>
#include <memory>
#include <mutex>

namespace qb::core {

// Parsed measurement files and registry periods kept between rebuilds, keyed by
// path, size, modification time and file identity: a file whose key is
// unchanged is not read again. Thread-safe; entries not used by a rebuild are
// dropped when it ends.
class CacheArquivos {
public:
    std::shared_ptr<const ArquivoLido> Arquivo(const QString& path, QChar separadorDecimal);
    std::uint16_t Periodo(const QString& cadastro);

    void IniciaRodada();
    void TerminaRodada();
    void Limpa(); // the next rebuild reads everything again

    // Files actually read during the last rebuild (for tests and benchmarks).
    int LidosNaRodada() const;

private:
    struct Chave {
        qint64 tamanho = -1;
        qint64 modificado = 0; // nanoseconds
        quint64 identidade = 0;
        quint64 dispositivo = 0;
        QChar separador;
        bool operator==(const Chave&) const = default;
    };
    template <typename T> struct Entrada {
        Chave chave;
        T valor;
        bool usada = false;
    };
    static Chave chaveDe(const QString& path);

    mutable std::mutex m_mtx;
    QHash<QString, Entrada<std::shared_ptr<const ArquivoLido>>> m_arquivos;
    QHash<QString, Entrada<std::uint16_t>> m_periodos;
    int m_lidos = 0;
};

} // namespace qb::core
