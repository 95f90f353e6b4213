/*
 * Turns the reasons a file or folder under the root was not read into the Portuguese text shown to
 * the user, and maps a JSON reader's error onto those reasons, with plain switches and no state.
 */
#include "loading/MotivoIlegivel.h"

namespace qb::core {

QString TextoMotivo(MotivoIlegivel motivo) {
    switch (motivo) {
    case MotivoIlegivel::Nenhum:
        return {};
    case MotivoIlegivel::NaoAbre:
        return QStringLiteral("não pôde ser aberto");
    case MotivoIlegivel::NaoComum:
        return QStringLiteral("não é um arquivo comum");
    case MotivoIlegivel::GrandeDemais:
        return QStringLiteral("grande demais");
    case MotivoIlegivel::JsonInvalido:
        return QStringLiteral("JSON inválido");
    case MotivoIlegivel::ProfundoDemais:
        return QStringLiteral("aninhamento profundo demais");
    case MotivoIlegivel::TextoLongoDemais:
        return QStringLiteral("texto longo demais");
    case MotivoIlegivel::PastaSemPermissao:
        return QStringLiteral("pasta sem permissão de leitura");
    case MotivoIlegivel::PastaIlegivel:
        return QStringLiteral("pasta não pôde ser lida");
    case MotivoIlegivel::ForaDaRaiz:
        return QStringLiteral("fora da pasta raiz");
    }
    // Reached only for a value outside the listed enumerators, such as one cast from a stray
    // integer: it gets the same empty text as Nenhum.
    return {};
}

MotivoIlegivel MotivoDe(ErroJson erro) {
    switch (erro) {
    case ErroJson::Nenhum:
        return MotivoIlegivel::Nenhum;
    case ErroJson::Invalido:
        return MotivoIlegivel::JsonInvalido;
    case ErroJson::Profundo:
        return MotivoIlegivel::ProfundoDemais;
    case ErroJson::TextoLongo:
        return MotivoIlegivel::TextoLongoDemais;
    }
    // An ErroJson outside the four listed cases falls back to JsonInvalido rather than Nenhum, so
    // it still counts as not read.
    return MotivoIlegivel::JsonInvalido;
}

} // namespace qb::core
