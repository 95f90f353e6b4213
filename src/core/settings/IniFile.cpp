/*
 * Reads and rewrites an INI-style settings file, keeping every line it does not change byte for
 * byte. Content splits the bytes into lines, classifies each once, answers lookups from the first
 * matching section and edits or inserts key lines in place. IniFile either answers reads from a
 * Content held since load() or parses the file again on each read. Writes are checked, queued in
 * m_pending and applied to the held content at once. commit() replays the queue onto a fresh read
 * when nothing is held or the file's stamp changed, then saves through QSaveFile.
 */
#include "settings/IniFile.h"

#include "loading/TextoArquivo.h"
#include "settings/SettingsLog.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

#include <limits>
#include <utility>

namespace qb::core {

namespace {
// The system's reason without the file's path, which the message names once.
QString motivo(QString texto, const QString& path) {
    // Removes the plain path, its native spelling and the path with ".tmp" appended, wherever they
    // appear in the system's message.
    for (const QString& p : {path, QDir::toNativeSeparators(path), path + QStringLiteral(".tmp")})
        texto.remove(p);
    texto = texto.trimmed();
    // Strips what the cut path leaves at the front: "/a/b.ini: Permission denied" becomes ":
    // Permission denied" and then "Permission denied".
    while (texto.startsWith(u':') || texto.startsWith(u'"') || texto.startsWith(u'\''))
        texto = texto.mid(1).trimmed();
    return texto.isEmpty() ? QStringLiteral("erro de gravação") : texto;
}
} // namespace

namespace {

// The UTF-8 byte-order mark.
const QByteArray kBom("\xEF\xBB\xBF");

#ifdef Q_OS_WIN
constexpr bool kNativeCrlf = true;
#else
constexpr bool kNativeCrlf = false;
#endif

// Other covers blank lines, comments and lines without '='.
enum class Kind { Other, Section, Key };

struct Line {
    Kind kind = Kind::Other;
    QString name;
    QString value;
};

// One line of the file as the profile functions see it. raw may still end in '\r'.
Line classify(const QByteArray& raw) {
    // trimmed() also drops a trailing '\r', so CRLF and LF files classify alike.
    const QString t = QString::fromUtf8(raw).trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return {};
    if (t.startsWith(u'[')) {
        const qsizetype close = t.lastIndexOf(u']');
        // The name runs to the last ']' on the line; with none it runs to the end, so "[abc" names
        // "abc".
        const QString name = close > 0 ? t.mid(1, close - 1) : t.mid(1);
        return {Kind::Section, name.trimmed(), {}};
    }
    // Only the first '=' splits, so "a = b=c" is key "a" with value "b=c".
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
    // split() leaves an empty last element when the file ends in '\n'; removing it lets bytes(),
    // which adds '\n' after every line, give back "a\nb\n" for "a\nb\n". An empty file becomes no
    // lines.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool hasLineBreak(QStringView s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

QString unquoted(QString v) {
    // One matching pair only: "\"x\"" gives x, while "'x\"" and a lone quote stay as they are.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

// The file as lines, each classified once when read. Lines keep their bytes
// (and a trailing '\r'), so whatever a write does not touch stays as it was.
class IniFile::Content {
public:
    explicit Content(QByteArray bytes) {
        // New lines follow the file's own line ends; a new file gets the platform's.
        const qsizetype firstBreak = bytes.indexOf('\n');
        // A '\n' with no byte before it, or no '\n' at all, leaves the platform's choice; "a\r\nb"
        // reads as CRLF.
        m_crlf = firstBreak > 0 ? bytes.at(firstBreak - 1) == '\r' : kNativeCrlf;
        QList<QByteArray> raw = splitLines(std::move(bytes), &m_bom);
        m_lines.reserve(size_t(raw.size()));
        for (QByteArray& r : raw)
            m_lines.push_back(entry(std::move(r)));
    }

    // Only the first section of a name is searched, and in it the first key.
    std::optional<QString> find(QStringView section, QStringView key) const {
        // Entry names are stored trimmed by classify, so the query is trimmed to match.
        section = section.trimmed();
        key = key.trimmed();
        bool inSection = false;
        for (const Entry& e : m_lines) {
            if (e.kind == Kind::Section) {
                // Any header after the matched section ends the search, another header of the same
                // name included.
                if (inSection) return std::nullopt;
                inSection = sameName(e.name, section);
            } else if (inSection && e.kind == Kind::Key && sameName(e.name, key)) {
                // Entry keeps only the name, so the value is parsed again from the raw bytes.
                return unquoted(classify(e.raw).value);
            }
        }
        return std::nullopt;
    }

    // The key's line gets the value (the file's own spelling of the key stays);
    // a new key goes after the last line of its section, a new section at the end.
    void set(const QString& section, const QString& key, const QString& value) {
        const QByteArray cr = m_crlf ? QByteArray("\r") : QByteArray();
        // keyLine is the line to rewrite; insertAt is the line after the section's last non-blank
        // line, or -1 while no section matches.
        qsizetype keyLine = -1, insertAt = -1;
        bool inSection = false;
        for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
            const Entry& e = m_lines[size_t(i)];
            if (e.kind == Kind::Section) {
                if (inSection) break;
                // insertAt < 0 limits the match to the first section of that name.
                if (insertAt < 0 && sameName(e.name, section)) {
                    inSection = true;
                    insertAt = i + 1;
                }
            } else if (inSection) {
                if (e.kind == Kind::Key && sameName(e.name, key)) {
                    keyLine = i;
                    break;
                }
                // Blank lines do not move insertAt, so in "[A]", "x=1", "", "[B]" a new key lands
                // at index 2, before the blank separator. A comment line does move it.
                if (!e.raw.trimmed().isEmpty()) insertAt = i + 1;
            }
        }

        if (keyLine >= 0) {
            Entry& e = m_lines[size_t(keyLine)];
            // The stored name is trimmed, so "Key = old" is rewritten as "Key=new".
            e = entry(e.name.toUtf8() + '=' + value.toUtf8() + cr);
        } else if (insertAt >= 0) {
            m_lines.insert(m_lines.begin() + insertAt,
                           entry(key.toUtf8() + '=' + value.toUtf8() + cr));
        } else {
            // Puts a blank line before the new section unless the file already ends in one.
            if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
                m_lines.push_back(entry(cr));
            m_lines.push_back(entry('[' + section.toUtf8() + ']' + cr));
            m_lines.push_back(entry(key.toUtf8() + '=' + value.toUtf8() + cr));
        }
        // A last line that had no line break gets one.
        if (!m_lines.empty() && m_crlf && !m_lines.back().raw.endsWith('\r'))
            m_lines.back().raw.append('\r');
    }

    QByteArray bytes() const {
        // One extra byte per line for the '\n' appended below.
        qsizetype size = m_bom ? kBom.size() : 0;
        for (const Entry& e : m_lines)
            size += e.raw.size() + 1;
        QByteArray data;
        data.reserve(size);
        if (m_bom) data += kBom;
        for (const Entry& e : m_lines) {
            data += e.raw;
            data += '\n';
        }
        return data;
    }

private:
    struct Entry {
        QByteArray raw;
        Kind kind = Kind::Other;
        QString name; // of a section or key
    };
    // The kind and name are worked out here once, so searches compare names without parsing each
    // line again.
    static Entry entry(QByteArray raw) {
        Line l = classify(raw);
        return Entry{std::move(raw), l.kind, std::move(l.name)};
    }

    bool m_bom = false;
    bool m_crlf = kNativeCrlf;
    std::vector<Entry> m_lines;
};

IniFile::IniFile(QString path) : m_path(std::move(path)) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

IniFile::Stamp IniFile::stampNow() const {
    const QFileInfo fi(m_path);
    // A missing file stamps as the default, so a file that appears later compares unequal and is
    // read again before a write.
    if (!fi.exists()) return {};
    return {true, fi.size(), fi.lastModified()};
}

std::optional<QByteArray> IniFile::readBytes(QString* error) const {
    MotivoIlegivel razao = MotivoIlegivel::Nenhum;
    std::optional<QByteArray> bytes = LeBytes(m_path, kMaxFileSize, &razao);
    if (bytes) {
        // A successful read clears the logged reason, so a later failure is logged again.
        m_logged.clear();
        return bytes;
    }
    // Only a missing file reads as empty content; one that exists and fails to open is an error.
    if (razao == MotivoIlegivel::NaoAbre && !QFileInfo::exists(m_path)) return QByteArray();
    *error = QStringLiteral("Não foi possível ler as configurações em %1: %2")
                 .arg(QDir::toNativeSeparators(m_path), TextoMotivo(razao));
    // Logs each distinct reason once, not on every read.
    if (*error != m_logged) {
        qCWarning(lcSettings).noquote() << "cannot read" << *error << "- the defaults are used";
        m_logged = *error;
    }
    return std::nullopt;
}

bool IniFile::load() {
    // Cleared first, so a failed load leaves nothing held and reads go to the file each time.
    m_content.reset();
    // Stamped before reading: a change landing during the read leaves the stamp older than the
    // content, and commit() reads again.
    const Stamp stamp = stampNow();
    std::optional<QByteArray> bytes = readFile();
    if (!bytes) return false;
    m_content = std::make_unique<Content>(std::move(*bytes));
    m_stamp = stamp;
    return true;
}

std::optional<QString> IniFile::find(QStringView section, QStringView key) const {
    if (m_content) return m_content->find(section, key);
    QString error;
    // Without held content the error is dropped and an unreadable file gives the fallback.
    std::optional<QByteArray> bytes = readBytes(&error);
    if (!bytes) return std::nullopt;
    return Content(std::move(*bytes)).find(section, key);
}

QString IniFile::readString(QStringView section, QStringView key, const QString& fallback) const {
    std::optional<QString> v = find(section, key);
    if (!v) return fallback;
    if (v->size() > kMaxText) {
        v->truncate(kMaxText);
        // When the cut lands inside a surrogate pair the result is 2046 units.
        if (v->back().isHighSurrogate()) v->chop(1); // never leave half a character
    }
    return *v;
}

int IniFile::readInteger(QStringView section, QStringView key, int fallback) const {
    const std::optional<QString> v = find(section, key);
    if (!v) return fallback;
    // Like readString, only the first kMaxText units are parsed.
    return parseInteger(QStringView(*v).left(kMaxText)).value_or(fallback);
}

bool IniFile::readBool(QStringView section, QStringView key, bool fallback) const {
    // Any non-zero integer, -1 and 0x10 included, reads as true.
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
    const QString section = sectionIn.trimmed().toString();
    const QString key = keyIn.trimmed().toString();
    // Each refusal keeps classify from reading the line back differently: ']' would end the
    // section name early, '=' would split the key, and a leading '[' or ';' would read as a header
    // or comment.
    if (section.isEmpty() || hasLineBreak(section) || section.contains(u']') || key.isEmpty() ||
        hasLineBreak(key) || key.contains(u'=') || key.startsWith(u'[') || key.startsWith(u';') ||
        hasLineBreak(value)) {
        m_error = QStringLiteral(
                      "%1: o nome ou o valor não pode ser gravado num arquivo de configurações")
                      .arg(QDir::toNativeSeparators(m_path));
        qCWarning(lcSettings).noquote() << "refused" << section << key << "-" << m_error;
        return false;
    }
    // Queued first, so a write whose save fails is kept and tried again by the next commit.
    m_pending.append(Write{section, key, value});
    if (m_content) m_content->set(section, key, value);
    // Inside a batch this returns true; the file is written at commit().
    return m_batch || commit();
}

void IniFile::beginBatch() {
    m_batch = true;
}

bool IniFile::commit() {
    // The batch ends even when the commit fails, so later writes commit one by one.
    m_batch = false;
    m_error.clear();
    if (m_pending.isEmpty()) return true;

    // The content the writes go into: the one held, unless the file changed
    // on disk since; else (or then) what the file holds now. An unreadable
    // file is not overwritten: its other keys would be lost.
    std::unique_ptr<Content> fresh;
    Content* content = m_content.get();
    // A fresh read gets every pending write replayed, so the changes made meanwhile on disk are
    // kept.
    if (!content || stampNow() != m_stamp) {
        if (content)
            qCDebug(lcSettings).noquote() << QDir::toNativeSeparators(m_path)
                                          << "changed on disk since it was read: read again";
        std::optional<QByteArray> bytes = readFile();
        // readFile set m_error; the queue stays for a later attempt.
        if (!bytes) return false;
        fresh = std::make_unique<Content>(std::move(*bytes));
        for (const Write& w : std::as_const(m_pending))
            fresh->set(w.section, w.key, w.value);
        content = fresh.get();
    }
    if (!save(content->bytes())) return false;
    // Kept only when content was held; without load() the fresh copy is dropped and the next read
    // parses the file again.
    if (m_content && fresh) m_content = std::move(fresh);
    // Stamped after the save, so the program's own write is not taken for a change made by someone
    // else.
    m_stamp = stampNow();
    m_pending.clear();
    return true;
}

bool IniFile::save(const QByteArray& data) {
    const QString shown = QDir::toNativeSeparators(m_path);
    // Only a regular file is replaced: whatever else took its place since it
    // was read is left alone.
    const QFileInfo fi(m_path);
    if (fi.exists() && !fi.isFile()) {
        m_error = QStringLiteral("Não foi possível gravar as configurações em %1: %2")
                      .arg(shown, TextoMotivo(MotivoIlegivel::NaoComum));
        qCWarning(lcSettings).noquote() << "refused" << m_error;
        return false;
    }
    QSaveFile out(m_path);
    // The explicit flush matters: commit() does not notice a write error that
    // only shows when the buffer is flushed, and would install a cut-off file.
    const auto falha = [&] {
        m_error = QStringLiteral("Não foi possível gravar as configurações em %1: %2")
                      .arg(shown, motivo(out.errorString(), m_path));
    };
    // A short write, a failed open or a failed flush cancels the temporary file, leaving the
    // target untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush()) {
        falha();
        qCWarning(lcSettings).noquote() << "cannot write" << m_error;
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        falha();
        qCWarning(lcSettings).noquote() << "cannot replace" << m_error;
        return false;
    }
    return true;
}

bool IniFile::createFolder(const QString& folder, QString* error) {
    // mkpath also returns true for a folder that already exists; an empty name is refused.
    if (!folder.isEmpty() && QDir().mkpath(folder)) return true;
    qCWarning(lcSettings).noquote()
        << "cannot create the folder" << QDir::toNativeSeparators(folder);
    if (error)
        *error = QStringLiteral("Não foi possível criar a pasta das configurações %1.")
                     .arg(QDir::toNativeSeparators(folder));
    return false;
}

std::optional<int> IniFile::parseInteger(QStringView text) {
    const QStringView t = text.trimmed();
    // Needs more than two characters, so "0x" falls to the decimal path and fails at 'x'.
    if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        quint64 v = 0;
        for (const QChar c : t.mid(2)) {
            const int d = (c >= u'0' && c <= u'9')   ? c.unicode() - u'0'
                          : (c >= u'a' && c <= u'f') ? c.unicode() - u'a' + 10
                          : (c >= u'A' && c <= u'F') ? c.unicode() - u'A' + 10
                                                     : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + quint64(d);
            // Checked after each digit, so the value never passes 0xFFFFFFFF; extra leading zeros
            // do not count against it.
            if (v > 0xFFFFFFFFu) return std::nullopt;
        }
        // The bits are read as signed: 0xFFFFFFFF gives -1, 0x80000000 gives INT_MIN.
        return static_cast<int>(static_cast<quint32>(v));
    }
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == u'-';
    if (!t.isEmpty() && (t[0] == u'-' || t[0] == u'+')) i = 1;
    // An empty text or a lone sign is no number.
    if (i == t.size()) return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        v = v * 10 + (t[i].unicode() - u'0');
        // The cap of 2^31 lets "-2147483648" through while the qint64 cannot overflow; the range
        // check below refuses "+2147483648".
        if (v > qint64(1) << 31) return std::nullopt;
    }
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

} // namespace qb::core
