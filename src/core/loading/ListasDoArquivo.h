#pragma once

#include "loading/ArquivoLido.h"
#include "model/DobraCaixa.h"
#include "model/TrechoTextos.h"

#include <QStringList>
#include <vector>

namespace qb::core {

// What one file adds to the rebuild's lists, worked out for one machine name
// and locale before the fold: the texts of its path entries, and its defect
// entries and tally names each once with their case-blind keys. Computing it is
// pure, so the reading threads do it and the fold (which runs alone) only
// appends and looks keys up.
struct ListasDoArquivo {
    QString maquina; // prepared for this machine name
    QLocale locale;  // and this locale's keys

    TrechoTextos detalhe; // ListaDetalhe entries, in reading order
    struct Entrada {
        QString texto, chave;
        friend bool operator==(const Entrada&, const Entrada&) = default;
    };
    std::vector<Entrada> defeitos; // distinct ListaDefeitos entries, first spelling first
    struct Contagem {
        QString nome, chave;
        qint64 vezes = 0;
        friend bool operator==(const Contagem&, const Contagem&) = default;
    };
    std::vector<Contagem> alerta, critico; // tally names in order of first occurrence
    QString chaveMaquina;                  // for MaquinasAtrasadas
    // The newest dates the overdue check runs with, in order; a date equal to
    // the one before gives the same answer and is left out.
    std::vector<double> datasAtraso;
};

// Where the defect list's and the two tallies' names come from, over the
// files of one rebuild: each name's count, and the file (its index in scan
// order) it first occurred in. What a later rebuild needs to follow a few
// changed files without counting every file again.
struct OrigemListas {
    std::vector<qint64> alerta, critico; // DefeitosAlerta's and DefeitosCritico's counts
    std::vector<qsizetype> primeiroAlerta, primeiroCritico, primeiroDefeito; // ... ListaDefeitos
    std::vector<qsizetype> arquivosDefeito; // how many files hold each ListaDefeitos entry
};

// Whether two files add the same to the lists (the same entries, tally names
// and counts; the overdue dates aside, as the overdue list is always worked
// out again).
bool MesmasEntradas(const ListasDoArquivo& a, const ListasDoArquivo& b);

ListasDoArquivo PreparaListas(const ArquivoLido& arquivo, const QString& maquina,
                              const DobraCaixa& dobra);

// The texts themselves, shared with the defect tally. A detail entry is
// appended to s.
void AnexaEntradaDetalhe(QString& s, const QString& maquina, const QString& ponto,
                         const QString& norma, const QString& banda, EstadoAlarme estado);
// The name a band is tallied under, and its label in the defect entry.
QString NomeDefeito(int posicao, const QString& banda);
QString EntradaDefeito(int posicao, EstadoAlarme estado, const QString& banda,
                       const QString& maquina, const QString& ponto);

} // namespace qb::core
