#pragma once

#include "model/EstadoAlarme.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>
#include <span>

namespace qb::core {

// One dated reading of one band: its date (day number), value and both limits
// as the reader converts them, and its classification.
struct PontoSerie {
    double Data = 0;
    float Valor = 0;
    float Alarme_1 = 0;
    float Alarme_2 = 0;
    EstadoAlarme Estado = SemAlarme;
    friend bool operator==(const PontoSerie&, const PontoSerie&) = default;
};

// The least-squares line value = Intercepto + Inclinacao * date over a band's
// last year of points, and when it reaches the newest Alarme_2.
struct PrevisaoBanda {
    double Inclinacao = 0;      // per day
    double Intercepto = 0;      // value at day 0
    double DataCruzamento = 0;  // day number where the line meets Alarme_2 (t*)
    double DiasParaCritico = 0; // t* - now; negative: crossed before now, with no newer reading
    double R2 = 0;              // the share of the points' spread the line explains, 0..1
    friend bool operator==(const PrevisaoBanda&, const PrevisaoBanda&) = default;
};

// The least R² a line must reach to forecast anything: below it the points
// scatter too much for the line to say where the band is going.
constexpr double kR2MinimoPadrao = 0.5;
// The least R² as the settings file writes it ("[Tendencia] R2Minimo"): a
// number from 0 to 1 with a point or a comma; anything else gives the default.
double LeR2Minimo(const QString& texto);

// The history of one band of one machine: machine (its Nome), point, technique
// and band names as the model spells them; points oldest first, one per date.
struct SerieBanda {
    QString Maquina, Ponto, Norma, Banda;
    QList<PontoSerie> Pontos;
    std::optional<PrevisaoBanda> Previsao;
    // MACHINE\POINT\TECHNIQUE\BAND
    QString Caminho() const;
};

// The forecast of a band from its points (sorted, oldest first), its days
// counted from agora (a day number: the reading's clock). The line is fitted
// to the points of the 365 days up to the newest; there is no forecast with
// fewer than 3 of them, a line that does not rise, no positive Alarme_2 at
// the newest point, a newest point already Critico, a line that at the
// newest date already lies at or above that Alarme_2 (it does not describe
// the band: a jump, not a trend), or an R² below r2Minimo.
std::optional<PrevisaoBanda> CalculaPrevisao(const QList<PontoSerie>& pontos, double agora,
                                             double r2Minimo = kR2MinimoPadrao);
std::optional<PrevisaoBanda> CalculaPrevisao(std::span<const PontoSerie> pontos, double agora,
                                             double r2Minimo = kR2MinimoPadrao);

// One row of the plant's forecast.
struct ItemPrevisao {
    QString Maquina, Ponto, Norma, Banda;
    double DiasParaCritico = 0; // DataCruzamento - now; negative: "Provável desde"
    double DataCruzamento = 0;
    PontoSerie Ultimo; // the band's newest point
    double R2 = 0;
    QString Caminho() const;
    friend bool operator==(const ItemPrevisao&, const ItemPrevisao&) = default;
};

constexpr int kHorizontePadrao = 90;
// The longest horizon the window offers: the window keeps no row beyond it.
constexpr int kHorizonteMaximo = 3650;

// The path of a band as the detail tree spells it: machine, point and
// technique each followed by a backslash unless it already ends in one, then
// the band ("\P\T\B" for the machine of the root folder itself).
QString CaminhoBanda(const QString& maquina, const QString& ponto, const QString& norma,
                     const QString& banda);

} // namespace qb::core
