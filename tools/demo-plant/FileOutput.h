#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace qb::demo {

// Encodings the plant's files come in: most collection software writes the
// Windows single-byte code page; some write UTF-16 with a byte-order mark, some UTF-8.
enum class Encoding { Latin1, Utf16Le, Utf8 };

// Writes the plant's files one at a time and keeps the totals. After the first
// failure every later call does nothing and returns false.
class FileOutput {
public:
    bool MakeFolder(const QString& path);
    bool WriteText(const QString& path, const std::string& utf8, Encoding e);
    bool WriteBytes(const QString& path, const QByteArray& bytes);

    static QByteArray Encode(const std::string& utf8, Encoding e);

    qint64 Bytes() const { return m_bytes; }
    int Files() const { return m_files; }
    bool Failed() const { return !m_error.isEmpty(); }
    const QString& Error() const { return m_error; }

private:
    qint64 m_bytes = 0;
    int m_files = 0;
    QString m_error;
};

} // namespace qb::demo
