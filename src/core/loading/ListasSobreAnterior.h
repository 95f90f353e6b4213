#pragma once

#include "loading/CacheArquivos.h"
#include "loading/Carregador.h"
#include "model/Modelo.h"

#include <vector>

namespace qb::core {

using Tomados = std::vector<const ArquivoTomado*>; // every file of a rebuild, in scan order

// The lists when some files' list texts changed since the earlier rebuild
// (the files in ts, in scan order). The detail entries of the files before
// and after the run that changed are the earlier runs; the defect list and
// the tallies (whose order is that of first occurrence) follow the changed
// files when they can, else they are counted again over every file, as
// numbers. False, with the lists untouched, when a file's texts were not
// prepared for its machine and this locale (then the caller folds file by
// file). origem receives where the tallies' and defect list's names come from.
bool CarregaListasSobreAnterior(Modelo& modelo, Carregador& c, const Tomados& ts,
                                const ReconstrucaoAnterior& anterior, OrigemListas& origem);

} // namespace qb::core
