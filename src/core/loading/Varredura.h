#pragma once

#include "loading/CachePastas.h"
#include "loading/TextoArquivo.h"
#include "platform/IdentidadePasta.h"

#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace qb::core {

// One measurement file found by the scan, with the machine context it is read in.
// Paths keep every byte of the names (see CaminhoNativo.h); names are as shown,
// a byte that is not UTF-8 as U+FFFD.
struct ItemVarredura {
    QString arquivo;      // native path of the measurement file
    QString pasta;        // native path of its folder
    QString relativo;     // the file below the root as shown, '\' between levels, case kept
    QString MaquinaAtual; // folder below the root, upper case (MaiusculaNome), '\' between levels
    QString NomeMaquina;  // the folder's own name, upper case (MaiusculaNome)
    QString NomeCadastro; // the folder's registry file (found ignoring letter case); empty
                          // when it leads out of the root (never read)
    // Its folder's listing came from the cache, and a watcher vouches that
    // nothing in that folder or above it changed since: what the cache holds
    // about the file and the registry file stands without a look at the disk.
    bool inalterado = false;
    std::shared_ptr<const CachePastas::Listagem> listagem; // of its folder, as the scan took it
};

// Upper-cases the ASCII letters only.
QString MaiusculaAscii(const QString& s);

// Upper-cases every letter, accents kept ("Laminação" gives "LAMINAÇÃO"), one
// character for one: a letter whose capital is several letters ("ß") or another
// letter to a case-blind comparison (the dotless "ı", whose capital "I" folds to
// "i") stays as it is. So the result always compares equal to the text ignoring
// case, and a folder or file found by a case-blind lookup of the name is still
// found. Machine names and registry file names take this form.
QString MaiusculaNome(const QString& s);

// True when the name ends in ".JSON" in any letter case.
bool EhArquivoMedida(const QString& nome);

// A folder's entries but "." and "..", in the system's order, with their kinds
// (links followed); false when the folder cannot be listed, erro (when given)
// receiving the system's error number. On Unix the names are read as bytes
// (see CaminhoNativo.h).
struct EntradaPasta;
bool ListaPasta(const QString& pasta, std::vector<EntradaPasta>& entradas, int* erro = nullptr);

// Finds name in folder ignoring letter case (the exact spelling wins when
// several match). Returns the native path of the entry found, or of folder/name
// when none is there.
QString ProcuraSemCaixa(const QString& pasta, const QString& nome);

// The registry file of a folder: <folder>/<FOLDER NAME>.CDT1 (MaiusculaNome),
// found ignoring case.
QString CadastroDaPasta(const QString& pasta);

// A folder's entries in the order the scan takes them, measurement files
// marked (their paths native); none when the folder cannot be listed. With
// raizCanonica (the root folder's CaminhoCanonico, worked out once by the
// caller), links whose targets lie outside that root are left out, as the
// scan leaves them.
std::vector<EntradaPasta> ListaComoVarredura(const QString& pasta,
                                             const QString& raizCanonica = {});

// Walks the root folder depth first, each folder's entries ordered by name
// ignoring letter case, and lists every measurement file in reading order.
// Whatever is not a folder counts as a file: a measurement file that turns out
// to be a named pipe or a link that leads nowhere is listed, and its reading
// fails. Links whose targets lie outside the root folder are never followed;
// folders reached again through links inside it are not entered twice;
// folders that cannot be listed give nothing. Both are told to aoIlegivel
// (see VarreDiretorio below).
QList<ItemVarredura> VarreDiretorio(const QString& raiz);
// The same, handing each file on as soon as it is found (the rebuild starts
// reading while the scan goes on); the scan stops when achou returns false.
// With a cache, folders unchanged since the last scan are not listed again.
// cancelar, when set, stops the scan at the next folder or file.
// mudadas (with a cache): the folders a watcher saw change since the cache was
// last brought up to date; a folder outside it, below folders outside it too,
// is taken from the cache without a look at the disk (see CachePastas).
// aoListar, when set, is told each folder's listing before its files, and
// whether it was taken as unchanged; when it answers true, the folder's files
// are not handed on (its sub-folders are walked all the same).
// tomadas, when set, may take whole a folder taken as unchanged that has
// sub-folders (see TomadaInteira).
// aoIlegivel, when set, is told, in scan order, each folder that could not be
// listed ("." for the root itself) and each link that was not followed because
// it leads out of the root (a folder, a measurement file or a registry file),
// below the root as shown ('\' between levels), with the reason. A registry
// file that leads out of the root is not read: its folder's period is 0.
using AoListarPasta = std::function<bool(
    const std::shared_ptr<const CachePastas::Listagem>& listagem, bool inalterado)>;
using AoIlegivel = std::function<void(const QString& relativo, MotivoIlegivel motivo)>;
class TomadaInteira;
void VarreDiretorio(const QString& raiz, const std::function<bool(ItemVarredura&&)>& achou,
                    CachePastas* cache = nullptr, const std::atomic<bool>* cancelar = nullptr,
                    const PastasMudadas* mudadas = nullptr,
                    const AoListarPasta& aoListar = nullptr, TomadaInteira* tomadas = nullptr,
                    const AoIlegivel& aoIlegivel = nullptr);

// The folders below a folder, as a scan met them: their paths as it walked
// them and their identities.
struct PastasAbaixo {
    std::vector<QString> caminhos;
    std::vector<IdentidadePasta> identidades;
};

// Folders with sub-folders taken whole. When everything below a folder was
// taken as unchanged, and each folder's files whole (see aoListar), the scan
// tells what lies below; a later scan that finds none of those folders among
// the changed ones, and none of them met already through a link, skips the
// walk below and lets the caller hand on what it kept.
class TomadaInteira {
public:
    virtual ~TomadaInteira() = default;
    // A folder taken as unchanged, with sub-folders, about to be walked: what
    // the caller kept from an earlier scan below it, or nullptr. Sai follows,
    // whatever happens.
    virtual std::shared_ptr<const PastasAbaixo>
    Entra(const std::shared_ptr<const CachePastas::Listagem>& l) = 0;
    // Take what was kept below it: true when the caller handed its files on.
    virtual bool Toma(const std::shared_ptr<const CachePastas::Listagem>& l) = 0;
    // The folder is done; abaixo when everything below it was taken as
    // unchanged and whole (or was taken whole by Toma), else nullptr.
    virtual void Sai(const std::shared_ptr<const CachePastas::Listagem>& l,
                     std::shared_ptr<const PastasAbaixo> abaixo) = 0;
};

// Collection period of a registry file: "PeriodoColeta" read as an integer,
// low 16 bits; 0 when the file is missing, unreadable (no regular file, larger
// than kMaximoCadastro, not JSON) or has no such member. status, when given,
// gets the file's status as it was read (see LeBytes).
std::uint16_t LePeriodoColeta(const QString& NomeCadastro, StatusLido* status = nullptr);

} // namespace qb::core
