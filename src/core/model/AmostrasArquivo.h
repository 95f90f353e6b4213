#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace qb::core {

// The dated band readings of one measurement file, kept compact for the trends:
// one entry per band of a dated measurement the reading kept whose value and
// limits converted and whose date is above 0, in reading order. Each entry
// names its date by an index into the file's dates, and its band and limits by
// an index into the file's variants: a band's limits seldom change from one
// collection to the next, so a file has few of those.
struct AmostraBanda {
    float Valor = 0;
    std::uint32_t variante = 0; // index in AmostrasArquivo::variantes
    std::uint32_t data = 0;     // index in AmostrasArquivo::datas
    friend bool operator==(const AmostraBanda&, const AmostraBanda&) = default;
};

struct ChaveAmostra {
    QString canal, norma, banda; // as the file spells them
    friend bool operator==(const ChaveAmostra&, const ChaveAmostra&) = default;
};

struct VarianteAmostra {
    std::uint32_t chave = 0; // index in AmostrasArquivo::chaves
    float Alarme_1 = 0, Alarme_2 = 0;
    friend bool operator==(const VarianteAmostra&, const VarianteAmostra&) = default;
};

struct AmostrasArquivo {
    QList<ChaveAmostra> chaves; // in order of first appearance
    std::vector<VarianteAmostra> variantes;
    std::vector<double> datas; // day numbers
    std::vector<AmostraBanda> amostras;
    friend bool operator==(const AmostrasArquivo&, const AmostrasArquivo&) = default;
};

// A machine's files' readings in scan order; files with no dated reading are left out.
using AmostrasMaquina = QList<std::shared_ptr<const AmostrasArquivo>>;

} // namespace qb::core
