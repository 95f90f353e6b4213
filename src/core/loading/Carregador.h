#pragma once

#include "loading/ArquivoLido.h"
#include "model/Modelo.h"

#include <cstdint>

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

    // Adds one parsed file to the model (machine first, even for unreadable files).
    void CarregaArquivo(const ArquivoLido& arquivo);

    void RegistraDefeito(int posicao, EstadoAlarme estado, const QString& nomeBanda, int maquina,
                         int ponto);
    static void Contabiliza(const QString& nome, ListaTexto& nomes, ListaTexto& contagens);
    void VerificaAtraso(double maisRecente);

    double Agora() const { return m_agora; }

private:
    void entradaDetalhe(int m, int p, int n, const QString& banda, EstadoAlarme e);
    void eleva(int m, int p, int n, EstadoAlarme e);

    Modelo& m_modelo;
    double m_agora;
};

// Overdue entry text: days with at least four digits, a comma, the machine name.
QString EntradaAtraso(std::uint16_t dias, const QString& maquina);

} // namespace qb::core
