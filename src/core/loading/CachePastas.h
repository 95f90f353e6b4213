#pragma once

#include "loading/MotivoIlegivel.h"
#include "platform/IdentidadePasta.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace qb::core {

// One entry of a folder listing, as the scan uses it.
struct EntradaPasta {
    QString nome;         // every byte of the name (see CaminhoNativo.h)
    QString exibido;      // the name as shown: NomeExibido(nome)
    QString caminho;      // the folder's path and nome; in a Listagem, only for
                          // folders and measurement files
    bool pasta = false;   // a folder, or a link to one
    bool arquivo = false; // anything else: a file, a link to one, a link that leads nowhere,
                          // a named pipe, a device
    bool ligacao = false; // a symbolic link
    // A link whose target lies outside the root folder, which the scan would
    // have used (a folder, a measurement file, the registry file): never
    // followed, only told as unreadable. Neither pasta nor arquivo.
    bool fora = false;
    bool medida = false;  // a measurement file
};

// How long after a change a file or folder is still taken as changing: the
// clock's steps are coarser than a quick sequence of changes.
inline constexpr std::chrono::milliseconds kFolgaMudanca{2000};

// Folder listings kept between rebuilds. A folder's entries change only with
// its modification time, so an unchanged folder costs one status call instead
// of a listing. Not kept: folders holding links (their targets may change
// without the folder noticing), folders that could not be listed, and folders
// changed in the last seconds (the clock's steps are coarser than a quick
// sequence of changes).
class CachePastas {
public:
    // folga: how long after a change a folder is still taken as changing
    // (kFolgaMudanca; 0 where every folder's times are set by hand).
    explicit CachePastas(std::chrono::milliseconds folga = kFolgaMudanca)
        : m_folgaMs(folga.count()) {}

    struct Listagem {
        std::vector<EntradaPasta> entradas; // in scan order
        // What the folder's measurement files share (when it has any): the
        // context they are read in, the machine name as seen from relativo.
        QString pastaNativa, cadastro, nomeMaquina, relativo, maquina;
        bool folha = true; // no sub-folders: its files come one after the other
        // Why the folder could not be listed; Nenhum when it was.
        MotivoIlegivel ilegivel = MotivoIlegivel::Nenhum;
    };

    // The folder's listing if it is unchanged since it was kept, else nullptr;
    // chave receives the folder's current status for Guarda.
    struct Chave {
        qint64 modificado = 0, alterado = 0; // nanoseconds
        quint64 identidade = 0, dispositivo = 0;
        bool valida = false;
        bool operator==(const Chave&) const = default;
    };
    std::shared_ptr<const Listagem> Busca(const QString& pasta, Chave& chave);
    // The listing kept for the folder without a look at the disk, when the
    // folder it was taken from is not among mudadas; else nullptr. Only for
    // a caller that knows the path still names that folder.
    // identidade receives the folder's identity.
    std::shared_ptr<const Listagem> BuscaInalterada(const QString& pasta,
                                                    const PastasMudadas& mudadas,
                                                    IdentidadePasta* identidade = nullptr);
    // The folders below pasta (abaixo of them, all kept) were taken whole by
    // this rebuild, unchanged, without a look: they count as used.
    void TomaInteira(const QString& pasta, qsizetype abaixo);
    void Guarda(const QString& pasta, const Chave& chave, std::shared_ptr<const Listagem> listagem);

    void IniciaRodada();
    void TerminaRodada();
    void Limpa();

private:
    struct Guardada {
        Chave chave;
        std::shared_ptr<const Listagem> listagem;
        quint32 rodada = 0; // the last rebuild that used it
    };
    std::mutex m_mtx;
    QHash<QString, Guardada> m_pastas;
    quint32 m_rodada = 1;
    qsizetype m_usadas = 0;   // entries this rebuild used: when all were, none goes
    QSet<QString> m_inteiras; // folders whose sub-folders this rebuild took whole
    bool abaixoDeInteira(const QString& pasta) const;
    void marca(Guardada& g) {
        if (g.rodada == m_rodada) return;
        g.rodada = m_rodada;
        ++m_usadas;
    }
    qint64 m_folgaMs;
};

} // namespace qb::core
