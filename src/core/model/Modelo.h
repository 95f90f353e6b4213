#pragma once

#include "model/AmostrasArquivo.h"
#include "model/ListaSegmentos.h"
#include "model/ListaTexto.h"
#include "model/Registros.h"

#include <QHash>

namespace qb::core {

// A measurement file, folder or link the last rebuild could not read, and why.
struct ArquivoIlegivel {
    // Below the root folder, '\' between levels, letter case kept; a byte of a
    // name that is not UTF-8 shows as U+FFFD.
    QString Arquivo;
    QString Motivo; // in Portuguese, short: "JSON inválido", "não é um arquivo comum"
    friend bool operator==(const ArquivoIlegivel&, const ArquivoIlegivel&) = default;
};

// The result of one rebuild: the model and the lists the views read.
// A plain value: the worker builds one, the window takes it whole.
struct Modelo {
    explicit Modelo(const QLocale& locale = QLocale::system());

    QList<TMaquina> Maquinas;
    ListaSegmentos ListaDetalhe; // each file's entries a run of their own
    ListaTexto ListaDefeitos;
    ListaTexto MaquinasAtrasadas;
    ListaTexto ListaAtraso;
    ListaTexto DefeitosAlerta;
    ListaTexto ContagemAlerta;
    ListaTexto DefeitosCritico;
    ListaTexto ContagemCritico;
    // The measurement files that could not be opened or parsed, the folders
    // that could not be listed and the links not followed because they lead
    // out of the root folder, in scan order. The machines of unreadable files
    // are in Maquinas all the same.
    QList<ArquivoIlegivel> Ilegiveis;
    // Per machine (same index as Maquinas), the dated band readings of its files
    // in scan order: what every band's trend is drawn from. Shared with the
    // parsed files, never copied.
    QList<AmostrasMaquina> Amostras;

    // Exact (case-sensitive) lookups by name; -1 when absent.
    int IndiceMaquina(const QString& nome) const;
    int IndicePonto(int maquina, const QString& nome) const;
    int IndiceNorma(int maquina, int ponto, const QString& nome) const;

    // Appends keep the lookup indexes in step; use them instead of touching the arrays.
    int AdicionaMaquina(const QString& nome);
    // A whole machine record, as an earlier rebuild folded it (shared, not copied).
    int AdicionaMaquina(const TMaquina& maquina, const AmostrasMaquina& amostras = {});
    // The machines of another model as they are (shared, not copied), and
    // then one of them replaced by a record of the same name.
    void TomaMaquinas(const Modelo& outro);
    void SubstituiMaquina(int i, const TMaquina& maquina, const AmostrasMaquina& amostras);
    int AdicionaPonto(int maquina, const QString& nome);
    int AdicionaNorma(int maquina, int ponto, const QString& nome);

    void Limpa();

private:
    // Machines are many: a hash (names are unique, so it gives the first match).
    // Points of a machine and techniques of a point are few: they are searched
    // linearly, and only a list grown past kLinear entries gets a hash, keyed
    // by its position and the name.
    static constexpr qsizetype kLinear = 16;
    QHash<QString, int> m_maquinas;
    QHash<QString, int> m_pontos; // key: machine index, '\x1', point name
    QHash<QString, int> m_normas; // key: machine, point, '\x1', technique name
    void indexaLongas(int maquina);
    void esqueceLongas(int maquina);
};

} // namespace qb::core
