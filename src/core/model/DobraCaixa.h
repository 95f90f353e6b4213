#pragma once

#include <QLocale>
#include <QString>

namespace qb::core {

// The key under which two texts match ignoring letter case in a locale: upper
// then lower case, which folds both cases of a letter onto one form without
// touching accents. Plain ASCII texts take a shortcut when the locale folds the
// ASCII letters the usual way (Turkish, for one, does not), since the locale's
// case mapping is slow and most names are ASCII.
class DobraCaixa {
public:
    explicit DobraCaixa(const QLocale& locale = QLocale::system());

    QString operator()(const QString& s) const;
    const QLocale& Locale() const { return m_locale; }

private:
    QLocale m_locale;
    bool m_asciiComum = false;
};

} // namespace qb::core
