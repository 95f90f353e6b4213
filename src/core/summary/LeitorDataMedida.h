#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

namespace qb::core {

// Reads a measurement's Data text as a day number in a given locale. Built once
// per run: it prepares the locale's date and time formats.
class LeitorDataMedida {
public:
    // agora (a day number) places two-digit years within 50 years of its year.
    LeitorDataMedida(const QLocale& locale, double agora);

    // Every "." and then every "," replaced by the locale's decimal separator,
    // so 45000.5 and 45000,5 read alike in any locale.
    QString TrocaSeparadores(const QString& data) const;

    // A text already through TrocaSeparadores: first a decimal number in the
    // locale's notation, else a date in the locale's short date format,
    // optionally followed by a blank and a time in its short or long time format
    // (seconds and milliseconds optional, leading zeros optional). nullopt when
    // neither reading works.
    std::optional<double> LeTexto(const QString& texto) const;

    // TrocaSeparadores followed by LeTexto.
    std::optional<double> Le(QStringView data) const;

    // The first year of the two-digit-year window: two readers with the same
    // locale and the same Pivo read every text alike.
    int Pivo() const { return m_pivo; }

private:
    struct Formato {
        QString texto;
        bool anoCurto; // two-digit year, to be moved into the window
    };

    QLocale m_locale;
    QChar m_separador;
    int m_pivo; // first year of the two-digit-year window
    QList<Formato> m_formatos;
};

} // namespace qb::core
