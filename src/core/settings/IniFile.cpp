#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <limits>
#include <utility>

namespace qb::core {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

#ifdef Q_OS_WIN
constexpr bool kNativeCrlf = true;
#else
constexpr bool kNativeCrlf = false;
#endif

enum class Kind { Other, Section, Key };

struct Line {
    Kind kind = Kind::Other;
    QString name;
    QString value;
};

// One line of the file as the profile functions see it. raw may still end in '\r'.
Line classify(const QByteArray& raw) {
    const QString t = QString::fromUtf8(raw).trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return {};
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        const QString name = close > 0 ? t.mid(1, close - 1) : t.mid(1);
        return {Kind::Section, name.trimmed(), {}};
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return {};
    return {Kind::Key, t.left(eq).trimmed(), t.mid(eq + 1).trimmed()};
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The file's lines without their '\n' (a trailing '\r' is kept), the byte-order
// mark taken off.
QList<QByteArray> splitLines(QByteArray bytes, bool* bom) {
    *bom = bytes.startsWith(kBom);
    if (*bom) bytes.remove(0, kBom.size());
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool hasLineBreak(QStringView s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

std::optional<QString> IniFile::find(QStringView section, QStringView key) const {
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    bool bom = false;
    const QList<QByteArray> lines = splitLines(f.readAll(), &bom);
    bool inSection = false;
    for (const QByteArray& raw : lines) {
        const Line l = classify(raw);
        if (l.kind == Kind::Section) {
            if (inSection) return std::nullopt; // only the first section of that name counts
            inSection = sameName(l.name, section.trimmed());
        } else if (inSection && l.kind == Kind::Key && sameName(l.name, key.trimmed())) {
            QString v = l.value;
            if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return std::nullopt;
}

QString IniFile::readString(QStringView section, QStringView key, const QString& fallback) const {
    std::optional<QString> v = find(section, key);
    if (!v) return fallback;
    if (v->size() > kMaxText) {
        v->truncate(kMaxText);
        if (v->back().isHighSurrogate()) v->chop(1); // never leave half a character
    }
    return *v;
}

int IniFile::readInteger(QStringView section, QStringView key, int fallback) const {
    const std::optional<QString> v = find(section, key);
    if (!v) return fallback;
    return parseInteger(QStringView(*v).left(kMaxText)).value_or(fallback);
}

bool IniFile::readBool(QStringView section, QStringView key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::writeInteger(QStringView section, QStringView key, int value) {
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(QStringView section, QStringView key, bool value) {
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::writeString(QStringView sectionIn, QStringView keyIn, const QString& value) {
    m_error.clear();
    const QString shown = QDir::toNativeSeparators(m_path);
    const QString section = sectionIn.trimmed().toString();
    const QString key = keyIn.trimmed().toString();
    if (section.isEmpty() || hasLineBreak(section) || section.contains(u']') || key.isEmpty() ||
        hasLineBreak(key) || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
        hasLineBreak(value)) {
        m_error =
            QStringLiteral("%1: the name or value cannot be stored in a settings file").arg(shown);
        return false;
    }

    QByteArray old;
    QFile in(m_path);
    if (in.exists()) {
        // An unreadable file is not overwritten: its other keys would be lost.
        if (!in.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("%1: %2").arg(shown, in.errorString());
            return false;
        }
        old = in.readAll();
        in.close();
    }

    // New lines follow the file's own line ends; a new file gets the platform's.
    const qsizetype firstBreak = old.indexOf('\n');
    const bool crlf = firstBreak > 0 ? old.at(firstBreak - 1) == '\r' : kNativeCrlf;
    const QByteArray cr = crlf ? QByteArray("\r") : QByteArray();
    bool bom = false;
    QList<QByteArray> lines = splitLines(old, &bom);

    qsizetype keyLine = -1, insertAt = -1;
    QString storedKey;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line l = classify(lines[i]);
        if (l.kind == Kind::Section) {
            if (inSection) break;
            if (insertAt < 0 && sameName(l.name, section)) {
                inSection = true;
                insertAt = i + 1;
            }
        } else if (inSection) {
            if (l.kind == Kind::Key && sameName(l.name, key)) {
                keyLine = i;
                storedKey = l.name; // the file's own spelling stays
                break;
            }
            if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
        }
    }

    if (keyLine >= 0) {
        lines[keyLine] = storedKey.toUtf8() + '=' + value.toUtf8() + cr;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, key.toUtf8() + '=' + value.toUtf8() + cr);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(cr);
        lines.append('[' + section.toUtf8() + ']' + cr);
        lines.append(key.toUtf8() + '=' + value.toUtf8() + cr);
    }
    // A last line that had no line break gets one.
    if (!lines.isEmpty() && crlf && !lines.last().endsWith('\r')) lines.last().append('\r');

    QByteArray data = bom ? kBom : QByteArray();
    for (const QByteArray& l : std::as_const(lines))
        data += l + '\n';

    QSaveFile out(m_path);
    // The explicit flush matters: commit() does not notice a write error that
    // only shows when the buffer is flushed, and would install a cut-off file.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush()) {
        m_error = QStringLiteral("%1: %2").arg(shown, out.errorString());
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        m_error = QStringLiteral("%1: %2").arg(shown, out.errorString());
        return false;
    }
    return true;
}

bool IniFile::createFolder(const QString& folder, QString* error) {
    if (!folder.isEmpty() && QDir().mkpath(folder)) return true;
    if (error)
        *error = QStringLiteral("%1: the folder cannot be created")
                     .arg(QDir::toNativeSeparators(folder));
    return false;
}

std::optional<int> IniFile::parseInteger(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        quint64 v = 0;
        for (const QChar c : t.mid(2)) {
            const int d = (c >= u'0' && c <= u'9')   ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                     : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + quint64(d);
            if (v > 0xFFFFFFFFu) return std::nullopt;
        }
        return static_cast<int>(static_cast<quint32>(v));
    }
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == u'-';
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) i = 1;
    if (i == t.size()) return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
        if (v > qint64(1) << 31) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

} // namespace qb::core
