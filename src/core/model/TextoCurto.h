#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <cstring>

namespace qb::core {

// A text that is mostly short and plain, kept in place: up to 22 Latin-1
// characters (a measurement's date as a file writes it, "45000.25",
// "46333.52222222222" or "12/05/2024 10:00") live in the value itself, with no
// block of their own; a longer or wider text is kept in a QString the value
// owns. A plant holds a date for every measurement, a million on a large one,
// and a block for each cost more than the record that holds it. Its 23 bytes
// and the state's one take three whole 8-byte words of the measurement record
// (TData_Medida: 56 bytes; with one character more, 64). Reads like a QString
// where one is wanted.
class TextoCurto {
public:
    TextoCurto() noexcept = default;
    TextoCurto(QStringView s) { atribui(s); }
    TextoCurto(const QString& s) { atribui(s); }
    TextoCurto(const char* utf8) { atribui(QString::fromUtf8(utf8)); }
    explicit TextoCurto(QLatin1String s);
    TextoCurto(const TextoCurto& o) { copia(o); }
    TextoCurto(TextoCurto&& o) noexcept { toma(o); }
    TextoCurto& operator=(const TextoCurto& o) {
        if (this != &o) {
            libera();
            copia(o);
        }
        return *this;
    }
    TextoCurto& operator=(TextoCurto&& o) noexcept {
        if (this != &o) {
            libera();
            toma(o);
        }
        return *this;
    }
    ~TextoCurto() { libera(); }

    QString toString() const;
    operator QString() const { return toString(); }
    bool isEmpty() const noexcept { return size() == 0; }
    qsizetype size() const noexcept { return longo() ? texto()->size() : m_tamanho; }
    qsizetype length() const noexcept { return size(); }

    // f(QStringView) over the text, with no QString made for a short one.
    template <typename F> decltype(auto) Visita(F&& f) const {
        if (longo()) return f(QStringView(*texto()));
        char16_t u[kMax];
        for (int i = 0; i < m_tamanho; ++i)
            u[i] = static_cast<unsigned char>(m_letras[i]);
        return f(QStringView(u, m_tamanho));
    }

    friend bool operator==(const TextoCurto& a, QStringView b) noexcept;
    friend bool operator==(const TextoCurto& a, const TextoCurto& b) noexcept;
    friend bool operator==(const TextoCurto& a, const QString& b) noexcept {
        return a == QStringView(b);
    }
    friend bool operator==(const TextoCurto& a, const char* utf8) {
        return a == QString::fromUtf8(utf8);
    }

    // The longest text kept in place.
    static constexpr int kMax = 22;

private:
    static constexpr unsigned char kLongo = 0xFF; // m_tamanho of a text kept in a QString
    bool longo() const noexcept { return m_tamanho == kLongo; }
    QString* texto() const noexcept {
        QString* p;
        std::memcpy(&p, m_letras, sizeof p);
        return p;
    }
    void atribui(QStringView s);
    void copia(const TextoCurto& o);
    void libera() noexcept;
    // o's text, whatever its form; o is left empty.
    void toma(TextoCurto& o) noexcept {
        std::memcpy(m_letras, o.m_letras, sizeof m_letras);
        m_tamanho = o.m_tamanho;
        o.m_tamanho = 0;
    }

    // In place: the characters. Kept in a QString: its address, in the first bytes.
    char m_letras[kMax] = {};
    unsigned char m_tamanho = 0;
};

static_assert(TextoCurto::kMax >= int(sizeof(QString*)));
static_assert(sizeof(TextoCurto) == TextoCurto::kMax + 1);

} // namespace qb::core
