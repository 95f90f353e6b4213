#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace qb::core {

// A settings file in the Windows INI form, read and written one key at a time.
//
// Nothing is cached: every read opens and parses the file again, every write
// rewrites it at once. A missing file, section or key reads as the fallback.
//
// Reading, as the Windows profile functions do:
//  - section and key names compare ignoring letter case; surrounding blanks of
//    names and values are dropped, and so is one pair of matching quotes ('' or
//    "") around a whole value;
//  - only the first section of a name is searched, and in it the first key;
//  - lines starting with ';' are comments; lines without '=' hold no key;
//  - backslashes are plain characters (no escapes);
//  - a text value is cut to 2047 characters (UTF-16 units).
// Integers: see parseInteger. Booleans are integers, non-zero meaning true.
//
// Writing keeps every other line byte for byte (encoding, comments, line ends).
// A new key goes after the last line of its section, a new section at the end
// of the file. The file is replaced through a temporary file in the same folder
// and an atomic rename, so a failed or interrupted write leaves the old file
// whole. The folder must exist (see createFolder). A write returns false on
// failure and errorString() says why; it never throws.
//
// The file is UTF-8 (a leading byte-order mark is accepted and kept).
class IniFile {
public:
    static constexpr int kMaxText = 2047;

    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }

    QString readString(QStringView section, QStringView key, const QString& fallback = {}) const;
    int readInteger(QStringView section, QStringView key, int fallback) const;
    bool readBool(QStringView section, QStringView key, bool fallback) const;

    // Values may not hold line breaks; names may not be empty or hold line
    // breaks, a section name no ']', a key no '=' and no leading '[' or ';'.
    bool writeString(QStringView section, QStringView key, const QString& value);
    bool writeInteger(QStringView section, QStringView key, int value); // decimal
    bool writeBool(QStringView section, QStringView key, bool value);   // 1 or 0

    // Why the last write failed (names the file); empty after a successful one.
    const QString& errorString() const { return m_error; }

    // Creates folder and every missing folder above it. True when it exists
    // afterwards; otherwise false with the reason in *error when given.
    static bool createFolder(const QString& folder, QString* error = nullptr);

    // The integer a value stands for, or nullopt when it is not one. The whole
    // trimmed text must be the number: an optional sign and decimal digits, or
    // 0x / 0X and one to eight hexadecimal digits (taken as a 32-bit pattern, so
    // 0xFFFFFFFF is -1). "12abc", "1 2", "0x", "" and decimal values outside the
    // 32-bit range are not integers.
    static std::optional<int> parseInteger(QStringView text);

private:
    std::optional<QString> find(QStringView section, QStringView key) const;

    QString m_path;
    QString m_error;
};

} // namespace qb::core
