#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace qb::core {

// A settings file in the Windows INI form.
//
// By default nothing is cached: every read opens and parses the file again,
// every write rewrites it at once. A program that reads its settings once and
// writes them back holds the file in memory instead (load()) and groups its
// writes (beginBatch()/commit()), so a large file costs one read and one write
// rather than one of each per key. A missing file, section or key reads as the
// fallback.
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
//
// The file is opened as the measurement files are (see LeBytes): without
// blocking, and read only when it is a regular file of at most kMaxFileSize
// bytes. Anything else in its place (a named pipe, a device or a link to one,
// a folder, a runaway file) reads as missing, is reported once in the log
// category quelbrim.settings, and is never written into nor replaced: every
// write fails, errorString() saying why.
class IniFile {
public:
    static constexpr int kMaxText = 2047;
    // The program's own file holds a dozen keys (a few hundred bytes), but a
    // user may keep far more of their own in it: the window is measured with
    // 10 MB of sections it does not know. 16 MiB leaves room above that, and
    // refuses a file that is no settings file before it costs time or memory.
    static constexpr qint64 kMaxFileSize = qint64(16) << 20;

    explicit IniFile(QString path);
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    const QString& path() const { return m_path; }

    // Holds the file in memory: from now on reads are answered from the
    // content read here, and each write (or batch) changes that content and
    // writes it whole without reading the file again. Should the file have
    // changed on disk since it was read or last written (another size or
    // modification time), it is read again before a write and the write goes
    // into what is there, so a change made meanwhile by someone else is kept.
    // A missing file is held as an empty one. False when the file exists but
    // cannot be read (errorString() says why): then nothing is held and reads
    // and writes go to the file each time, as without load(), so the fallbacks
    // are read and nothing is written until the file can be read.
    bool load();
    bool isLoaded() const { return m_content != nullptr; }

    // Batches: the writes made between beginBatch() and commit() reach the
    // file in one write, at commit(). Each write still refuses at once what the
    // form cannot hold; with the file held, reads see the batch's writes at
    // once. commit() returns false, errorString() saying why, when the file
    // could not be written (it is then left whole, and the batch's writes are
    // tried again by the next write). A batch without writes writes nothing.
    void beginBatch();
    bool commit();

    QString readString(QStringView section, QStringView key, const QString& fallback = {}) const;
    int readInteger(QStringView section, QStringView key, int fallback) const;
    bool readBool(QStringView section, QStringView key, bool fallback) const;

    // Values may not hold line breaks; names may not be empty or hold line
    // breaks, a section name no ']', a key no '=' and no leading '[' or ';'.
    bool writeString(QStringView section, QStringView key, const QString& value);
    bool writeInteger(QStringView section, QStringView key, int value); // decimal
    bool writeBool(QStringView section, QStringView key, bool value);   // 1 or 0

    // Why the last write (or load()) failed (names the file); empty after a
    // successful one.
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
    class Content;
    struct Write {
        QString section, key, value;
    };
    // What the file looked like when it was last read or written.
    struct Stamp {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp stampNow() const;
    std::optional<QString> find(QStringView section, QStringView key) const;
    // The file's content (empty when it is missing), or nullopt with *error
    // set when it exists but cannot be read; the reason is logged when it is
    // not the one logged last.
    std::optional<QByteArray> readBytes(QString* error) const;
    std::optional<QByteArray> readFile() { return readBytes(&m_error); }
    bool save(const QByteArray& data);

    QString m_path;
    QString m_error;
    mutable QString m_logged;           // the last reason the file could not be read, as logged
    std::unique_ptr<Content> m_content; // the file held in memory, after load()
    Stamp m_stamp;                      // of the file m_content was read from or written to
    bool m_batch = false;
    QList<Write> m_pending; // written but not yet on disk
};

} // namespace qb::core
