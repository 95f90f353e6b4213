#pragma once

#include "loading/LimitesJson.h"

#include <QString>
#include <cstdint>

namespace qb::core {

// Why a file or folder below the root folder was not read.
enum class MotivoIlegivel : std::uint8_t {
    Nenhum,           // read
    NaoAbre,          // could not be opened or read (missing, no permission, locked)
    NaoComum,         // not a regular file: a named pipe, a device, a socket
    GrandeDemais,     // larger than its kind of file may be
    JsonInvalido,     // does not parse
    ProfundoDemais,   // nested deeper than kProfundidadeMaxima
    TextoLongoDemais, // a text longer than kTextoMaximo
    // Folders and links, met by the scan.
    PastaSemPermissao, // a folder the user may not list
    PastaIlegivel,     // a folder that could not be listed for another reason
    ForaDaRaiz,        // a link whose target lies outside the root folder: not followed
};

// The reason as the user reads it, in Portuguese ("JSON inválido"); empty for Nenhum.
QString TextoMotivo(MotivoIlegivel motivo);

// The reason for a JSON text that was not read (Nenhum for ErroJson::Nenhum).
MotivoIlegivel MotivoDe(ErroJson erro);

} // namespace qb::core
