#include <QtGlobal>

#if defined(__linux__)

#include "platform/IdentidadePasta.h"
#include "platform/InotifyWatcher.h"

#include "core/platform/EventWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace qb::core {
namespace {

using test::Spin;
using test::WaitUntil;

constexpr int kSettle = 80;
constexpr int kQuiet = 300; // long enough for any late report to arrive

void Grava(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A small plant: root/AREA1/BOMBA 02/medida.json and root/AREA1/leia.json.
class InotifyWatcherTest : public ::testing::Test {
public:
    void SetUp() override {
        watcher.setSettleTime(std::chrono::milliseconds(kSettle));
        QObject::connect(&watcher, &FolderWatcher::contentsChanged, [this] { ++contents; });
        QObject::connect(&watcher, &FolderWatcher::namesChanged, [this] { ++names; });
        watcher.setRoot(root.path());
        fresh();
    }

    // Builds the plant anew and starts watching it.
    void fresh() {
        watcher.setEnabled(false);
        QDir(root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("AREA1/BOMBA 02")));
        Grava(path("AREA1/BOMBA 02/medida.json"), "0123456789", QIODevice::Truncate);
        Grava(path("AREA1/leia.json"), "{}", QIODevice::Truncate);
        ASSERT_TRUE(watcher.setEnabled(true)) << watcher.errorString().toStdString();
        reset();
    }

    QString path(const char* rel) const { return root.filePath(QString::fromUtf8(rel)); }
    void reset() { contents = names = 0; }
    bool waitAny() {
        return WaitUntil([&] { return contents + names > 0; });
    }
    // Waits for the first report and then for any that follow it.
    void settle() {
        waitAny();
        Spin(kQuiet);
    }

    QTemporaryDir root;
    InotifyWatcher watcher;
    int contents = 0, names = 0;
};

enum class Expect { No, Yes, Any };

struct Caso {
    const char* name;
    std::function<void(InotifyWatcherTest&)> change;
    Expect contents;
    Expect names;
};

void Check(Expect e, int count, const char* what) {
    if (e == Expect::Yes) {
        EXPECT_GT(count, 0) << what;
    } else if (e == Expect::No) {
        EXPECT_EQ(count, 0) << what;
    }
}

// What inotify alone has to work out: sizes it is never told, from writes it
// sees one by one. The contract every watcher keeps is in
// FolderWatcherContractTest.cpp.
TEST_F(InotifyWatcherTest, ComparesSizesOfFilesItSeesWritten) {
    using T = InotifyWatcherTest;
    const Caso cases[] = {
        {"same-size rewrite, time untouched",
         [](T& t) {
             Grava(t.path("AREA1/BOMBA 02/medida.json"), "abcdefghij", QIODevice::Truncate);
         },
         Expect::Yes, Expect::No},
        {"same-size rewrite, truncation seen first",
         [](T& t) {
             QFile f(t.path("AREA1/BOMBA 02/medida.json"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             Spin(kSettle / 4); // the watcher reads the truncation on its own
             f.write("abcdefghij");
         },
         Expect::Yes, Expect::No},
        {"grows while held open",
         [](T& t) {
             QFile f(t.path("AREA1/BOMBA 02/medida.json"));
             ASSERT_TRUE(f.open(QIODevice::Append | QIODevice::Unbuffered));
             f.write("more");
             Spin(kQuiet); // no close: the size is compared once it settles
         },
         Expect::Yes, Expect::Yes},
        {"same-size write in place",
         [](T& t) { Grava(t.path("AREA1/BOMBA 02/medida.json"), "ABC", QIODevice::ReadWrite); },
         Expect::Yes, Expect::No},
        {"append",
         [](T& t) { Grava(t.path("AREA1/BOMBA 02/medida.json"), "more", QIODevice::Append); },
         Expect::Yes, Expect::Yes},
        {"shorter rewrite",
         [](T& t) { Grava(t.path("AREA1/leia.json"), "1", QIODevice::Truncate); }, Expect::Yes,
         Expect::Yes},
    };
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        c.change(*this);
        ASSERT_TRUE(waitAny());
        Spin(kQuiet);
        Check(c.contents, contents, "contentsChanged");
        Check(c.names, names, "namesChanged");
    }
}

// The folders where something changed, by identity: nothing is vouched for
// until the first take after watching is set up, nor once watching is off.
TEST_F(InotifyWatcherTest, TellsTheFoldersWhereSomethingChanged) {
    auto id = [&](const char* rel) { return IdentificaPasta(path(rel)).value(); };
    EXPECT_EQ(watcher.takeChangedFolders(), std::nullopt);
    EXPECT_EQ(watcher.takeChangedFolders(), PastasMudadas{});

    Grava(path("AREA1/BOMBA 02/medida.json"), "abcdefghij", QIODevice::Truncate);
    settle();
    EXPECT_EQ(watcher.takeChangedFolders(), PastasMudadas{id("AREA1/BOMBA 02")});

    // A new folder: its parent changed; a folder moved away: it and its parent.
    ASSERT_TRUE(QDir().mkpath(path("AREA1/NOVA")));
    settle();
    EXPECT_EQ(watcher.takeChangedFolders(), PastasMudadas{id("AREA1")});
    const IdentidadePasta bomba = id("AREA1/BOMBA 02");
    ASSERT_TRUE(QDir().rename(path("AREA1/BOMBA 02"), path("BOMBA 02")));
    settle();
    const auto movida = watcher.takeChangedFolders();
    ASSERT_TRUE(movida.has_value());
    EXPECT_TRUE(movida->contains(bomba));
    EXPECT_TRUE(movida->contains(id("AREA1")));
    EXPECT_TRUE(movida->contains(id("")));

    // Switched on again: changes before that were never seen.
    ASSERT_TRUE(watcher.setEnabled(true));
    EXPECT_EQ(watcher.takeChangedFolders(), std::nullopt);
    watcher.setEnabled(false);
    EXPECT_EQ(watcher.takeChangedFolders(), std::nullopt);
}

TEST_F(InotifyWatcherTest, FollowsFoldersMovedWithinAndStopsAtThoseMovedOut) {
    ASSERT_TRUE(QDir().rename(path("AREA1"), path("AREA9")));
    settle();
    EXPECT_GT(names, 0);

    reset();
    Grava(path("AREA9/BOMBA 02/medida.json"), "abcdefghij", QIODevice::Truncate);
    settle();
    EXPECT_GT(contents, 0);
    EXPECT_EQ(names, 0);

    QTemporaryDir outside;
    reset();
    ASSERT_TRUE(QDir().rename(path("AREA9"), outside.filePath(QStringLiteral("AREA9"))));
    settle();
    EXPECT_GT(names, 0);

    reset();
    Grava(outside.filePath(QStringLiteral("AREA9/BOMBA 02/medida.json")), "x", QIODevice::Append);
    Spin(kQuiet);
    EXPECT_EQ(contents + names, 0);
}

// The inotify watches this process holds, as the system lists them.
int WatchesOfThisProcess() {
    int n = 0;
    for (const QString& fd : QDir(QStringLiteral("/proc/self/fdinfo")).entryList(QDir::Files)) {
        QFile f(QStringLiteral("/proc/self/fdinfo/") + fd);
        if (!f.open(QIODevice::ReadOnly)) continue;
        n += int(f.readAll().count("inotify wd:"));
    }
    return n;
}

// Linked folders are not watched through their links: a loop is not gone
// round, and a link out of the root (to "/usr") does not have every folder
// below it watched.
TEST(FolderWatcher, LinkedFoldersAreNotWatchedThroughTheirLinks) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a/b"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr"), dir.filePath(QStringLiteral("a/usr"))));
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a/b/volta"))));
    const int antes = WatchesOfThisProcess();
    InotifyWatcher w;
    w.setRoot(dir.path());
    ASSERT_TRUE(w.setEnabled(true)) << w.errorString().toStdString();
    EXPECT_EQ(WatchesOfThisProcess() - antes, 3); // the root, a and a/b
}

TEST(FolderWatcher, LocalFoldersAreNotNetworkShares) {
    QTemporaryDir dir;
    EXPECT_FALSE(InotifyWatcher::isNetworkFileSystem(dir.path()));
    QObject owner;
    FolderWatcher* w = FolderWatcher::create(&owner);
    EXPECT_NE(qobject_cast<InotifyWatcher*>(w), nullptr);
    w->setRoot(dir.path());
    ASSERT_TRUE(w->setEnabled(true));
    EXPECT_FALSE(static_cast<InotifyWatcher*>(w)->isPolling());
}

} // namespace
} // namespace qb::core

#endif
