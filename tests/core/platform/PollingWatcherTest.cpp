#include "platform/PollingWatcher.h"

#include "core/platform/EventWait.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qb::core {
namespace {

using test::WaitUntil;

void Grava(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The walks themselves; the contract every watcher keeps is in
// FolderWatcherContractTest.cpp.
class PollingWatcherTest : public ::testing::Test {
public:
    PollingWatcherTest() {
        QObject::connect(&watcher, &FolderWatcher::contentsChanged, [this] { ++contents; });
        QObject::connect(&watcher, &FolderWatcher::namesChanged, [this] { ++names; });
        QObject::connect(&watcher, &PollingWatcher::scanned, [this] { ++scans; });
        watcher.setRoot(root.path());
    }

    void SetUp() override { fresh(); }

    // Builds the plant anew and watches it from a new baseline.
    void fresh() {
        watcher.setEnabled(false);
        QDir(root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("AREA1/BOMBA 02")));
        Grava(path("AREA1/BOMBA 02/medida.json"), "0123456789", QIODevice::Truncate);
        Grava(path("leia.json"), "{}", QIODevice::Truncate);
        const int before = scans;
        ASSERT_TRUE(watcher.setEnabled(true));
        ASSERT_TRUE(WaitUntil([&] { return scans > before; }));
        contents = names = 0;
    }

    QString path(const char* rel) const { return root.filePath(QString::fromUtf8(rel)); }
    // Waits for two more walks: the second one began after the change.
    bool twoWalks() {
        const int target = scans + 2;
        return WaitUntil([&] { return scans >= target; });
    }

    QTemporaryDir root;
    PollingWatcher watcher{nullptr, std::chrono::milliseconds(30)};
    int contents = 0, names = 0, scans = 0;
};

TEST_F(PollingWatcherTest, OffReportsNothingAndStartsFromANewBaseline) {
    ASSERT_TRUE(watcher.setEnabled(false));
    Grava(path("nova.json"), "{}", QIODevice::NewOnly);
    const int before = scans;
    test::Spin(150);
    EXPECT_EQ(scans, before);
    ASSERT_TRUE(watcher.setEnabled(true));
    ASSERT_TRUE(twoWalks());
    EXPECT_EQ(contents + names, 0);
}

// Linked folders are not walked: a loop is not gone round, and a link out of
// the root (to "/") does not have the whole disk walked at every poll.
TEST(PollingWatcherCompare, WalksNoLinkedFolderAndKeysByRelativePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("a/b"))));
    Grava(dir.filePath(QStringLiteral("a/b/m.json")), "123", QIODevice::NewOnly);
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("a/b/loop"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("a/disco"))));
    const PollingWatcher::Snapshot s = PollingWatcher::takeSnapshot(dir.path());
    ASSERT_TRUE(s.contains(QStringLiteral("a/b/m.json")));
    EXPECT_EQ(s.value(QStringLiteral("a/b/m.json")).size, 3);
    EXPECT_TRUE(s.value(QStringLiteral("a/b")).folder);
    EXPECT_EQ(s.size(), 5); // a, a/b, a/b/m.json, a/b/loop, a/disco
}

} // namespace
} // namespace qb::core
