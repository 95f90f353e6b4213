#pragma once

#include "platform/IdentidadePasta.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qb::core {

// Watches a root folder and every folder below it and reports two classes of
// change, each on the thread that owns the watcher:
//  - contentsChanged: a file's contents or last-write time changed;
//  - namesChanged: a file or folder was created, deleted or renamed, or a
//    file's size changed.
// A write that changes a file's size reports both; rewriting it with the same
// size reports contentsChanged only. Changes that come close together are
// merged: one report of each class per batch.
//
// The watcher starts off. setRoot only records the folder; it is watched from
// the next setEnabled(true). While off nothing is reported, and changes made
// while off are never reported afterwards.
class FolderWatcher : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderWatcher)
public:
    // The watcher that suits this platform, owned by parent.
    static FolderWatcher* create(QObject* parent = nullptr);

    ~FolderWatcher() override = default;

    void setRoot(const QString& path) { m_root = path; }
    const QString& root() const { return m_root; }

    // on: starts watching the folder now set, dropping any earlier watch.
    // Returns false, staying off, when the folder is empty or missing or the
    // system refuses to watch it; errorString() then says why.
    // off: stops watching; a report not yet delivered is dropped. Returns true.
    virtual bool setEnabled(bool on) = 0;
    virtual bool isEnabled() const = 0;
    // Switches on like setEnabled(true), but may do the work of setting up the
    // watch elsewhere; enabled(ok) follows, always after this returns. Until
    // then nothing is reported.
    virtual void enableInBackground();

    const QString& errorString() const { return m_error; }

    // The folders where something changed since the last call (or since
    // watching was switched on), and forgets them. nullopt when this watcher
    // cannot vouch for having seen every change in that time: off, just
    // switched on, polling, events lost, a folder it could not watch. The
    // default knows nothing.
    virtual std::optional<PastasMudadas> takeChangedFolders() { return std::nullopt; }

Q_SIGNALS:
    void contentsChanged();
    void namesChanged();
    // The answer to enableInBackground: whether watching is on (errorString()
    // says why not).
    void enabled(bool ok);

protected:
    explicit FolderWatcher(QObject* parent) : QObject(parent) {}

    QString m_error;

private:
    QString m_root;
};

} // namespace qb::core
