#pragma once

#include "loading/ArquivoLido.h"
#include "loading/ListasDoArquivo.h"
#include "model/Modelo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace qb::core {

// Folds parsed measurement files into a model, one file at a time, in scan
// order. Holds the machine context the scan sets before each file and keeps the
// defect tally and the overdue list as it goes.
class Carregador {
public:
    // agora: "now" as a day number (days since 30 Dec 1899, time as fraction).
    Carregador(Modelo& modelo, double agora) : m_modelo(modelo), m_agora(agora) {}

    // Context of the file about to be folded.
    QString MaquinaAtual;
    std::uint16_t PeriodoColetaAtual = 0;
    // Kept for reading only.
    QString CanalAtual;
    std::uint16_t DiasAtraso = 0;

    // Adds one parsed file to the model (machine first, even for unreadable
    // files). listas: the file's list texts prepared beforehand; when missing or
    // prepared for another machine name or locale, they are worked out here.
    void CarregaArquivo(const ArquivoLido& arquivo, const ListasDoArquivo* listas = nullptr);

    // The two halves of CarregaArquivo. The model part touches only the file's
    // own machine; the lists part only the lists (the overdue list apart, as it
    // depends on "now"). A rebuild that finds a machine's files unchanged can
    // keep that machine's record and fold only the lists.
    void CarregaModelo(const ArquivoLido& arquivo);
    void CarregaListas(const ArquivoLido& arquivo, const ListasDoArquivo* listas);
    void CarregaAtraso(const ArquivoLido& arquivo, const ListasDoArquivo* listas);
    // The defect list and the two tallies of many read files at once, into
    // those lists still empty: the same as CarregaListas file by file, with
    // the counts kept as numbers until the end. Each file's lists must be
    // prepared for its machine and the model's locale. arquivos: each one's
    // index in scan order, noted in origem with the counts.
    void CarregaContagens(const std::vector<const ListasDoArquivo*>& listas,
                          const std::vector<qsizetype>& arquivos, OrigemListas& origem);

    // One band's defect tally and entry, and one overdue check, as the fold
    // does them for each current band.
    void RegistraDefeito(int posicao, EstadoAlarme estado, const QString& nomeBanda, int maquina,
                         int ponto);
    static void Contabiliza(const QString& nome, ListaTexto& nomes, ListaTexto& contagens);
    void VerificaAtraso(double maisRecente);

    double Agora() const { return m_agora; }
    // The overdue list folded so far stays as it is for a "now" from Agora()
    // up to (not including) this day number, given the same files: no band's
    // whole days since its date that the list depends on change before then.
    double AtrasoValeAte() const { return m_atrasoAte; }

private:
    static void contabiliza(const QString& nome, const QString& chave, qint64 vezes,
                            ListaTexto& nomes, ListaTexto& contagens);
    std::uint16_t diasDesde(double maisRecente) const;
    // The "now" at which the whole days since data change; at which they
    // pass periodo (they are within it now).
    double mudaDias(double data) const;
    double passaDoPeriodo(double data, std::uint16_t periodo) const;
    const ListasDoArquivo& listasPara(const ArquivoLido& arq, const ListasDoArquivo* listas,
                                      std::optional<ListasDoArquivo>& local) const;
    bool entraAtrasada(const QString& maquina, const QString& chave);
    void atrasoValeAte(double limite) { m_atrasoAte = std::min(m_atrasoAte, limite); }

    Modelo& m_modelo;
    double m_agora;
    double m_atrasoAte = std::numeric_limits<double>::infinity();
};

// Overdue entry text: days with at least four digits, a comma, the machine name.
QString EntradaAtraso(std::uint16_t dias, const QString& maquina);

// A technique read again: its measurements as the reading leaves them. The
// first measurement and its first band are reused and overwritten field by
// field, the later ones are fresh; empty lists leave the earlier reading.
void AplicaLeitura(QList<TData_Medida>& medidas, const NormaLida& leitura);

} // namespace qb::core
