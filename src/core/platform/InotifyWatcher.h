#pragma once

#if defined(__linux__)

#include "platform/FolderWatcher.h"
#include "platform/PollingWatcher.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QPair>
#include <QTimer>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace qb::core {

// Linux folder watching through inotify, read on the owner's thread through a
// socket notifier: no polling, no thread of its own.
//
// Every folder below the root gets a watch (links to folders are followed, a
// folder reached twice is watched once); folders that appear later get theirs
// as they are reported. What the events mean:
//  - written, closed after writing, attributes or times changed: contentsChanged;
//  - created, deleted, moved in or out, the watched folder itself deleted or
//    moved, and a file whose size differs from the last one seen: namesChanged.
// inotify carries no sizes, so the watcher remembers every file's size. A
// file's size is compared when it is closed after writing, or, when it stays
// open, once it has gone a settle time without a close; so truncating and
// rewriting a file with the same size counts as a contents change only.
//
// When the root lies on a network file system, whose remote changes inotify
// never sees, or when the system refuses watches for part of the tree, a
// PollingWatcher runs alongside and reports through the same signals.
class InotifyWatcher : public FolderWatcher {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InotifyWatcher)
public:
    explicit InotifyWatcher(QObject* parent = nullptr);
    ~InotifyWatcher() override;

    bool setEnabled(bool on) override;
    // Folders are walked and watched on a thread of their own: a plant of
    // thousands of folders takes a while, and the window must not wait.
    void enableInBackground() override;
    bool isEnabled() const override { return m_fd >= 0; }
    // Known once every folder is watched, and as long as no event was lost,
    // no folder went unwatched and nothing is polled.
    std::optional<PastasMudadas> takeChangedFolders() override;

    void setPollingInterval(std::chrono::milliseconds interval) { m_poller.setInterval(interval); }
    void setSettleTime(std::chrono::milliseconds time) { m_settleTime = time; }
    bool isPolling() const { return m_poller.isEnabled(); }

    // True for NFS, SMB/CIFS, FUSE and other remote file systems.
    static bool isNetworkFileSystem(const QString& path);

    // The sizes last seen of one folder's files, by name: a sorted list, as
    // most folders hold a handful of files and a hash per folder would take
    // several times their room.
    class Tamanhos {
    public:
        void Acrescenta(const QString& nome, qint64 tamanho) { m_itens.push_back({nome, tamanho}); }
        void Ordena(); // after Acrescenta, before the rest
        qint64* Busca(const QString& nome);
        void Guarda(const QString& nome, qint64 tamanho);
        void Remove(const QString& nome);

    private:
        std::vector<std::pair<QString, qint64>>::iterator posicao(const QString& nome);
        std::vector<std::pair<QString, qint64>> m_itens;
    };

private:
    using FileKey = QPair<int, QString>; // watch, file name

    void readEvents();
    struct Alvo;
    bool comeca();
    bool termina(int err);
    int addTree(const QString& path);
    void removeTree(const QString& path);
    bool sizeChanged(int wd, const QString& name);
    void settle();
    void armSettle();
    void stop();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QString m_watched;
    QHash<int, QString> m_paths;                // watch -> folder
    QHash<int, Tamanhos> m_sizes;               // watch -> its files' sizes last seen
    QHash<FileKey, QDeadlineTimer> m_unsettled; // written, not yet closed
    QTimer m_settle{this};
    std::chrono::milliseconds m_settleTime{250};
    bool m_incomplete = false; // some folder could not be watched
    // What changed, by folder: each watch's folder identity, the folders with
    // events since the last take, and whether that set can be trusted: not
    // before the first take after watching is set up, nor after lost events
    // (until the next take), nor while a folder found could not be watched
    // (until watching is set up again).
    QHash<int, IdentidadePasta> m_ids;
    PastasMudadas m_mudadas;
    bool m_pronto = false;
    bool m_semControle = true;
    bool m_cego = false;
    quint64 m_generation = 0; // changes on every start and stop
    PollingWatcher m_poller{this};
    std::shared_ptr<Alvo> m_alvo;
};

} // namespace qb::core

#endif
