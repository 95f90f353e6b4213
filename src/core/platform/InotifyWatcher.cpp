#include "platform/InotifyWatcher.h"

#if defined(__linux__)

#include "platform/DetachedThread.h"
#include "platform/PlatformLog.h"

#include <QDir>
#include <QDirIterator>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSet>
#include <QSocketNotifier>
#include <fcntl.h>
#include <mutex>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace qb::core {

namespace {

constexpr quint32 kMask = IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_CREATE | IN_DELETE |
                          IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

QString errorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

} // namespace

namespace {

// What a walk of a folder tree found: a watch per folder and its files' sizes.
struct Percurso {
    QHash<int, QString> paths;
    QHash<int, IdentidadePasta> ids;
    bool cego = false; // a folder found could not be watched
    QHash<int, InotifyWatcher::Tamanhos> sizes;
    bool incomplete = false;
    int firstError = 0;
};

// Adds a watch (on the inotify instance fd) for path and every folder below
// it and records the sizes of their files. known: the watches already held, so
// that a folder reached again through a link is not taken twice. Touches
// nothing but its arguments, so it may run on any thread.
Percurso percorre(int fd, const QString& path, const QHash<int, QString>& known) {
    Percurso r;
    QList<QString> pending{path};
    QSet<int> seen;
    bool first = true;
    while (!pending.isEmpty()) {
        const QString dir = pending.takeLast();
        const int wd = ::inotify_add_watch(fd, QFile::encodeName(dir).constData(), kMask);
        if (wd < 0) {
            const int err = errno;
            if (first) r.firstError = err;
            if (err == ENOSPC || err == ENOMEM) r.incomplete = true;
            if (err != ENOENT) r.cego = true; // a folder gone meanwhile is no loss
            first = false;
            continue;
        }
        first = false;
        if (seen.contains(wd)) continue;
        seen.insert(wd);
        const auto k = known.constFind(wd);
        if (k != known.cend() && *k != dir) continue; // reached again through a link
        r.paths.insert(wd, dir);
        if (const auto id = IdentificaPasta(dir))
            r.ids.insert(wd, *id);
        else
            r.cego = true;

        InotifyWatcher::Tamanhos& sizes = r.sizes[wd];
        QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            it.next();
            const QFileInfo entry = it.fileInfo();
            // A linked folder is not walked: inside the root it is watched
            // where it lies, and outside it is none of the plant's (a link to
            // "/" would have every folder of the disk watched).
            if (entry.isDir() && entry.isSymLink()) continue;
            if (entry.isDir())
                pending.append(it.filePath());
            else
                sizes.Acrescenta(it.fileName(), entry.size());
        }
        sizes.Ordena();
    }
    return r;
}

} // namespace

void InotifyWatcher::Tamanhos::Ordena() {
    std::sort(m_itens.begin(), m_itens.end());
    m_itens.shrink_to_fit();
}

std::vector<std::pair<QString, qint64>>::iterator
InotifyWatcher::Tamanhos::posicao(const QString& nome) {
    return std::lower_bound(m_itens.begin(), m_itens.end(), nome,
                            [](const auto& item, const QString& n) { return item.first < n; });
}

qint64* InotifyWatcher::Tamanhos::Busca(const QString& nome) {
    const auto it = posicao(nome);
    return it != m_itens.end() && it->first == nome ? &it->second : nullptr;
}

void InotifyWatcher::Tamanhos::Guarda(const QString& nome, qint64 tamanho) {
    const auto it = posicao(nome);
    if (it != m_itens.end() && it->first == nome)
        it->second = tamanho;
    else
        m_itens.insert(it, {nome, tamanho});
}

void InotifyWatcher::Tamanhos::Remove(const QString& nome) {
    const auto it = posicao(nome);
    if (it != m_itens.end() && it->first == nome) m_itens.erase(it);
}

// Where a walk running on a thread of its own reports back; cleared when the
// watcher goes, so a walk may end at any time later.
struct InotifyWatcher::Alvo {
    std::mutex mtx;
    InotifyWatcher* watcher = nullptr;
};

InotifyWatcher::InotifyWatcher(QObject* parent)
    : FolderWatcher(parent), m_alvo(std::make_shared<Alvo>()) {
    m_alvo->watcher = this;
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &InotifyWatcher::settle);
    connect(&m_poller, &FolderWatcher::contentsChanged, this, &FolderWatcher::contentsChanged);
    connect(&m_poller, &FolderWatcher::namesChanged, this, &FolderWatcher::namesChanged);
}

InotifyWatcher::~InotifyWatcher() {
    {
        std::lock_guard lk(m_alvo->mtx);
        m_alvo->watcher = nullptr;
    }
    stop();
}

void InotifyWatcher::stop() {
    ++m_generation;
    m_poller.setEnabled(false);
    m_settle.stop();
    m_unsettled.clear();
    if (m_notifier) {
        // May be running inside the notifier's own signal.
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_fd >= 0) ::close(m_fd); // drops every event not yet read
    m_fd = -1;
    m_paths.clear();
    m_sizes.clear();
    m_ids.clear();
    m_mudadas.clear();
    m_pronto = false;
    m_semControle = true;
    m_cego = false;
}

std::optional<PastasMudadas> InotifyWatcher::takeChangedFolders() {
    // Until every folder is watched, changes may go unseen: then nothing is
    // vouched for, and the next take still knows nothing.
    if (!m_pronto) return std::nullopt;
    const bool semControle = m_semControle || m_cego || m_incomplete || m_poller.isEnabled();
    m_semControle = false;
    PastasMudadas r = std::exchange(m_mudadas, {});
    if (semControle) return std::nullopt;
    return r;
}

bool InotifyWatcher::comeca() {
    const QString shown = QDir::toNativeSeparators(root());
    const QFileInfo fi(root());
    if (root().isEmpty() || !fi.isDir()) {
        m_error = QStringLiteral(
                      "Não é possível monitorar a pasta %1: ela não existe ou está inacessível.")
                      .arg(shown);
        qCWarning(lcWatch).noquote() << "cannot watch" << shown << "- not a folder";
        return false;
    }
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        const QString reason = errorText(errno);
        m_error = QStringLiteral("Não é possível monitorar a pasta %1: %2").arg(shown, reason);
        qCWarning(lcWatch).noquote()
            << "cannot watch" << shown << "- no inotify instance:" << reason;
        return false;
    }
    m_watched = QDir::cleanPath(fi.absoluteFilePath());
    m_incomplete = false;
    return true;
}

bool InotifyWatcher::termina(int err) {
    const QString shown = QDir::toNativeSeparators(root());
    if (err) {
        qCWarning(lcWatch).noquote() << "cannot watch" << shown << "-" << errorText(err);
        stop();
        m_error =
            QStringLiteral("Não é possível monitorar a pasta %1: %2").arg(shown, errorText(err));
        return false;
    }
    // Events that came while the folders were walked waited in the kernel.
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InotifyWatcher::readEvents);
    qCDebug(lcWatch).noquote() << "watching" << m_paths.size() << "folders below" << shown;
    m_pronto = true;

    const bool network = isNetworkFileSystem(m_watched);
    if (m_incomplete || network) {
        qCWarning(lcWatch).noquote()
            << (network ? "a network file system" : "some folders cannot be watched") << "below"
            << shown << "- polling alongside";
        m_poller.setRoot(m_watched);
        m_poller.setEnabled(true);
    }
    return true;
}

bool InotifyWatcher::setEnabled(bool on) {
    stop();
    m_error.clear();
    if (!on) return true;
    if (!comeca()) return false;
    return termina(addTree(m_watched));
}

void InotifyWatcher::enableInBackground() {
    stop();
    m_error.clear();
    if (!comeca()) {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT enabled(false); }, Qt::QueuedConnection);
        return;
    }
    // The walk holds its own descriptor of the same inotify instance: the
    // instance (and its number) cannot be reused under it if this watcher is
    // stopped meanwhile.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    const quint64 generation = m_generation;
    DetachedThread::start([fd, alvo = m_alvo, path = m_watched, generation] {
        Percurso r;
        if (fd >= 0)
            r = percorre(fd, path, {});
        else
            r.firstError = EBADF;
        if (fd >= 0) ::close(fd);
        std::lock_guard lk(alvo->mtx);
        if (InotifyWatcher* w = alvo->watcher)
            QMetaObject::invokeMethod(
                w,
                [w, generation, r = std::move(r)]() mutable {
                    if (generation != w->m_generation) return; // stopped or restarted since
                    w->m_paths = std::move(r.paths);
                    w->m_sizes = std::move(r.sizes);
                    w->m_ids = std::move(r.ids);
                    w->m_incomplete = r.incomplete;
                    w->m_cego = r.cego;
                    w->m_semControle = true;
                    Q_EMIT w->enabled(w->termina(r.firstError));
                },
                Qt::QueuedConnection);
    });
}

int InotifyWatcher::addTree(const QString& path) {
    Percurso r = percorre(m_fd, path, m_paths);
    for (auto it = r.paths.cbegin(); it != r.paths.cend(); ++it)
        m_paths.insert(it.key(), it.value());
    for (auto it = r.sizes.begin(); it != r.sizes.end(); ++it)
        m_sizes.insert(it.key(), std::move(it.value()));
    for (auto it = r.ids.cbegin(); it != r.ids.cend(); ++it)
        m_ids.insert(it.key(), it.value());
    m_incomplete = m_incomplete || r.incomplete;
    m_cego = m_cego || r.cego;
    return r.firstError;
}

// Stops watching path and every folder below it (a folder moved away).
void InotifyWatcher::removeTree(const QString& path) {
    const QString below = path + u'/';
    for (auto it = m_paths.begin(); it != m_paths.end();) {
        if (*it == path || it->startsWith(below)) {
            ::inotify_rm_watch(m_fd, it.key());
            m_sizes.remove(it.key());
            if (const auto id = m_ids.constFind(it.key()); id != m_ids.cend())
                m_mudadas.insert(*id);
            m_ids.remove(it.key());
            it = m_paths.erase(it);
        } else {
            ++it;
        }
    }
}

// Compares a file's size with the one last seen and remembers the new one.
// A file not seen before was reported when it appeared; it only gets recorded.
bool InotifyWatcher::sizeChanged(int wd, const QString& name) {
    const auto folder = m_paths.constFind(wd);
    if (folder == m_paths.cend()) return false;
    struct stat st {};
    if (::stat(QFile::encodeName(*folder + u'/' + name).constData(), &st) != 0) return false;
    Tamanhos& sizes = m_sizes[wd];
    qint64* const old = sizes.Busca(name);
    if (!old) {
        sizes.Guarda(name, qint64(st.st_size));
        return false;
    }
    const bool changed = *old != qint64(st.st_size);
    *old = qint64(st.st_size);
    return changed;
}

void InotifyWatcher::readEvents() {
    bool contents = false, names = false, overflow = false;
    alignas(struct inotify_event) char buffer[32768];
    while (m_fd >= 0) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (const char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(p);
            p += sizeof(struct inotify_event) + e->len;
            if (e->mask & IN_Q_OVERFLOW) {
                overflow = contents = names = true;
                m_semControle = true;
                continue;
            }
            const auto folder = m_paths.constFind(e->wd);
            if (folder == m_paths.cend()) continue; // a watch already dropped
            const QString dir = *folder;
            // Whatever the event, something in this folder (or the folder) changed.
            if (const auto id = m_ids.constFind(e->wd); id != m_ids.cend()) m_mudadas.insert(*id);
            if (e->mask & IN_IGNORED) {
                m_paths.remove(e->wd);
                m_sizes.remove(e->wd);
                m_ids.remove(e->wd);
                continue;
            }
            const QString name = e->len ? QFile::decodeName(e->name) : QString();
            const bool isDir = e->mask & IN_ISDIR;
            const FileKey key{e->wd, name};

            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) names = true;
            if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
                names = true;
                if (isDir) addTree(dir + u'/' + name);
            }
            if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
                names = true;
                if (isDir) {
                    removeTree(dir + u'/' + name);
                } else {
                    m_sizes[e->wd].Remove(name);
                    m_unsettled.remove(key);
                }
            }
            if (e->mask & (IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB)) contents = true;
            if (!isDir && (e->mask & IN_CLOSE_WRITE)) {
                m_unsettled.remove(key);
                if (sizeChanged(e->wd, name)) names = true;
            } else if (!isDir && (e->mask & IN_MODIFY)) {
                m_unsettled.insert(key, QDeadlineTimer(m_settleTime));
            }
        }
    }
    if (m_fd < 0) return;
    if (overflow) {
        // Events were lost: pick up folders missed.
        qCWarning(lcWatch).noquote()
            << "event queue overflowed below" << m_watched << "- events lost, folders listed again";
        addTree(m_watched);
    }
    armSettle();

    // A receiver may switch this watcher off or on again; then the rest is stale.
    const quint64 generation = m_generation;
    if (contents) Q_EMIT contentsChanged();
    if (names && generation == m_generation) Q_EMIT namesChanged();
}

void InotifyWatcher::armSettle() {
    if (m_unsettled.isEmpty()) {
        m_settle.stop();
        return;
    }
    qint64 soonest = std::numeric_limits<qint64>::max();
    for (const QDeadlineTimer& d : std::as_const(m_unsettled))
        soonest = std::min(soonest, d.remainingTime());
    m_settle.start(int(std::max<qint64>(soonest, 0)));
}

// Files written and still open: once they have been quiet for the settle time,
// compare their sizes.
void InotifyWatcher::settle() {
    bool names = false;
    for (auto it = m_unsettled.begin(); it != m_unsettled.end();) {
        if (it->hasExpired()) {
            if (sizeChanged(it.key().first, it.key().second)) names = true;
            it = m_unsettled.erase(it);
        } else {
            ++it;
        }
    }
    armSettle();
    if (names) Q_EMIT namesChanged();
}

bool InotifyWatcher::isNetworkFileSystem(const QString& path) {
    struct statfs st {};
    if (::statfs(QFile::encodeName(path).constData(), &st) != 0) return false;
    switch (static_cast<quint32>(st.f_type)) {
    case 0x6969u:     // NFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x65735546u: // FUSE (sshfs, gvfs and the like)
    case 0x01021997u: // 9P
    case 0x5346414Fu: // AFS
    case 0x6B414653u: // kAFS
    case 0x73757245u: // Coda
    case 0x564Cu:     // NCP
    case 0x00C36400u: // Ceph
        return true;
    default:
        return false;
    }
}

} // namespace qb::core

#endif
