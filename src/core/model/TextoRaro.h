#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace qb::core {

// A text that is almost always empty, for a field a record keeps for its shape:
// the size of a pointer, with a QString only once a text is set. Reads like a
// QString where one is wanted.
class TextoRaro {
public:
    TextoRaro() noexcept = default;
    TextoRaro(const QString& s) {
        if (!s.isEmpty()) m_texto = std::make_unique<QString>(s);
    }
    TextoRaro(QStringView s) : TextoRaro(s.toString()) {}
    TextoRaro(const char* utf8) : TextoRaro(QString::fromUtf8(utf8)) {}
    TextoRaro(const TextoRaro& o) : TextoRaro(o.toString()) {}
    TextoRaro(TextoRaro&&) noexcept = default;
    TextoRaro& operator=(const TextoRaro& o) {
        if (this != &o) *this = TextoRaro(o);
        return *this;
    }
    TextoRaro& operator=(TextoRaro&&) noexcept = default;
    ~TextoRaro() = default;

    QString toString() const { return m_texto ? *m_texto : QString(); }
    operator QString() const { return toString(); }
    bool isEmpty() const noexcept { return !m_texto; }
    qsizetype size() const noexcept { return m_texto ? m_texto->size() : 0; }
    qsizetype length() const noexcept { return size(); }

    friend bool operator==(const TextoRaro& a, QStringView b) noexcept {
        return a.m_texto ? QStringView(*a.m_texto) == b : b.isEmpty();
    }
    friend bool operator==(const TextoRaro& a, const QString& b) noexcept {
        return a == QStringView(b);
    }
    friend bool operator==(const TextoRaro& a, const TextoRaro& b) noexcept {
        return b.m_texto ? a == QStringView(*b.m_texto) : a.isEmpty();
    }
    friend bool operator==(const TextoRaro& a, const char* utf8) {
        return a == QString::fromUtf8(utf8);
    }

private:
    std::unique_ptr<QString> m_texto; // null: empty
};

static_assert(sizeof(TextoRaro) == sizeof(void*));

} // namespace qb::core
