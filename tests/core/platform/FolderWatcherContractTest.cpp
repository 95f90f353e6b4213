// The contract of FolderWatcher (platform/FolderWatcher.h), checked on every
// implementation: the inotify watcher and the polling one.
#include "platform/FolderWatcher.h"
#include "platform/InotifyWatcher.h"
#include "platform/PollingWatcher.h"

#include "core/platform/EventWait.h"
#include "support/LogCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace qb::core {
namespace {

using namespace std::chrono_literals;
using test::Spin;
using test::WaitUntil;

constexpr int kQuiet = 200; // long enough for any late report to arrive

// On failure the ASSERTs end only this helper, not the calling test.
void Grava(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) {
    QFile f(path);
    // With NewOnly the open fails if the file already exists, so each create also checks that the
    // file was absent.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Moves a file's modification time an hour back: a change of contents that
// every watcher can see, a snapshot's comparison of times included.
void Envelhece(const QString& path) {
    // Opened read-write because the file time is set on an open file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    // An hour back cannot match the time the write just left.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
}

// What the suite needs of each implementation: short timings, and how to wait
// until it has reported everything the changes made so far will bring.
#if defined(__linux__)
struct Inotify {
    using Watcher = InotifyWatcher;
    static constexpr const char* name = "Inotify";
    // 50 ms is well inside kQuiet, so settle's fixed wait covers it.
    static void configure(InotifyWatcher& w) { w.setSettleTime(50ms); }
    // Events are queued by the system from the watch on.
    static bool started(InotifyWatcher&) { return true; }
    // Queued as each change is made, they are read at once; what remains is
    // the settle time of files written and still open.
    static void settle(InotifyWatcher&) { Spin(kQuiet); }
};
#endif

struct Polling {
    using Watcher = PollingWatcher;
    static constexpr const char* name = "Polling";
    // Scans every 30 ms, so the two scans that settle waits for arrive well before WaitUntil's 5 s
    // limit.
    static void configure(PollingWatcher& w) { w.setInterval(30ms); }
    // Waiting for the first scan makes the baseline hold the plant as built, before any change the
    // test makes.
    static bool started(PollingWatcher& w) { return walks(w, 1); } // the baseline
    // The second walk began after the changes.
    static void settle(PollingWatcher& w) { EXPECT_TRUE(walks(w, 2)); }

    // Counts scanned signals until n arrive or 5 s pass. Disconnecting before the return keeps the
    // lambda from touching seen once it is gone.
    static bool walks(PollingWatcher& w, int n) {
        int seen = 0;
        const auto c = QObject::connect(&w, &PollingWatcher::scanned, [&] { ++seen; });
        const bool ok = WaitUntil([&] { return seen >= n; });
        QObject::disconnect(c);
        return ok;
    }
};

// Names each suite after its kind; the index argument is ignored.
struct Nomes {
    template <class Kind> static std::string GetName(int) { return Kind::name; }
};

// A small plant: root/AREA1/BOMBA 02/medida.json and root/AREA1/leia.json.
template <class Kind> class FolderWatcherContractTest : public ::testing::Test {
protected:
    // Counts both signals through the FolderWatcher base, so the same counters serve every
    // implementation.
    FolderWatcherContractTest() {
        Kind::configure(watcher);
        QObject::connect(&watcher, &FolderWatcher::contentsChanged, [this] { ++contents; });
        QObject::connect(&watcher, &FolderWatcher::namesChanged, [this] { ++names; });
        // root is declared before watcher, so the folder exists here and is removed only after the
        // watcher is destroyed.
        watcher.setRoot(root.path());
    }

    void SetUp() override { fresh(); }

    // Builds the plant anew and starts watching it.
    void fresh() {
        // Switched off first, so tearing down and rebuilding the plant is not counted.
        watcher.setEnabled(false);
        // This removes the root folder too; mkpath below makes it again along with AREA1 and BOMBA
        // 02.
        QDir(root.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path("AREA1/BOMBA 02")));
        Grava(path("AREA1/BOMBA 02/medida.json"), "0123456789", QIODevice::Truncate);
        Grava(path("AREA1/leia.json"), "{}", QIODevice::Truncate);
        ASSERT_TRUE(watcher.setEnabled(true)) << watcher.errorString().toStdString();
        ASSERT_TRUE(Kind::started(watcher));
        // Zeroed last, after started, so nothing from the rebuild is charged to the next change.
        reset();
    }

    QString path(const char* rel) const { return root.filePath(QString::fromUtf8(rel)); }
    void reset() { contents = names = 0; }
    void settle() { Kind::settle(watcher); }

    QTemporaryDir root;
    typename Kind::Watcher watcher;
    int contents = 0, names = 0;
};

#if defined(__linux__)
using Implementations = ::testing::Types<Inotify, Polling>;
#else
using Implementations = ::testing::Types<Polling>;
#endif
TYPED_TEST_SUITE(FolderWatcherContractTest, Implementations, Nomes);

// With Any the class is not checked, because an implementation may or may not report it.
enum class Expect { No, Yes, Any };

void Check(Expect e, int count, const char* what) {
    if (e == Expect::Yes) {
        EXPECT_GT(count, 0) << what;
    } else if (e == Expect::No) {
        EXPECT_EQ(count, 0) << what;
    }
}

struct Caso {
    const char* name;
    std::function<void(const QTemporaryDir&)> change;
    Expect contents;
    Expect names;
};

// The same as the fixture's path, for the case lambdas, which get only the root.
QString Em(const QTemporaryDir& root, const char* rel) {
    return root.filePath(QString::fromUtf8(rel));
}

TYPED_TEST(FolderWatcherContractTest, ReportsEachKindOfChangeInItsClass) {
    const Caso cases[] = {
        {"nothing", [](const QTemporaryDir&) {}, Expect::No, Expect::No},
        {"same-size rewrite",
         [](const QTemporaryDir& r) {
             // Same length as before, so only the aged time tells a snapshot that the contents
             // changed.
             Grava(Em(r, "AREA1/BOMBA 02/medida.json"), "abcdefghij", QIODevice::Truncate);
             Envelhece(Em(r, "AREA1/BOMBA 02/medida.json"));
         },
         Expect::Yes, Expect::No},
        {"last-write time only",
         [](const QTemporaryDir& r) { Envelhece(Em(r, "AREA1/leia.json")); }, Expect::Yes,
         Expect::No},
        {"write that changes the size",
         [](const QTemporaryDir& r) {
             // Appending changes the size, which must be reported in both classes.
             Grava(Em(r, "AREA1/BOMBA 02/medida.json"), "more", QIODevice::Append);
             Envelhece(Em(r, "AREA1/BOMBA 02/medida.json"));
         },
         Expect::Yes, Expect::Yes},
        {"create",
         [](const QTemporaryDir& r) {
             Grava(Em(r, "AREA1/BOMBA 02/nova.json"), "{}", QIODevice::NewOnly);
         },
         Expect::Any, Expect::Yes},
        {"delete",
         [](const QTemporaryDir& r) { ASSERT_TRUE(QFile::remove(Em(r, "AREA1/leia.json"))); },
         Expect::Any, Expect::Yes},
        {"rename",
         [](const QTemporaryDir& r) {
             ASSERT_TRUE(QFile::rename(Em(r, "AREA1/BOMBA 02/medida.json"),
                                       Em(r, "AREA1/BOMBA 02/outra.json")));
         },
         Expect::Any, Expect::Yes},
        {"new folder",
         [](const QTemporaryDir& r) { ASSERT_TRUE(QDir().mkdir(Em(r, "AREA1/BOMBA 03"))); },
         Expect::No, Expect::Yes},
        {"folder deleted",
         [](const QTemporaryDir& r) { ASSERT_TRUE(QDir(Em(r, "AREA1")).removeRecursively()); },
         Expect::Any, Expect::Yes},
        {"file turned folder",
         [](const QTemporaryDir& r) {
             // A file replaced by a folder of the same name still counts as a change of names.
             ASSERT_TRUE(QFile::remove(Em(r, "AREA1/leia.json")));
             ASSERT_TRUE(QDir().mkdir(Em(r, "AREA1/leia.json")));
         },
         Expect::Any, Expect::Yes},
    };
    // Each case starts from a freshly built plant with zero counts, and settle waits for every
    // report its change brings.
    for (const Caso& c : cases) {
        SCOPED_TRACE(c.name);
        this->fresh();
        c.change(this->root);
        this->settle();
        Check(c.contents, this->contents, "contentsChanged");
        Check(c.names, this->names, "namesChanged");
    }
}

// Many changes of both classes, all made before the watcher runs, must come out as exactly one
// report of each class.
TYPED_TEST(FolderWatcherContractTest, ReportsEachClassOncePerBatch) {
    // Everything at once, before the watcher gets to run.
    ASSERT_TRUE(QDir().mkpath(this->path("AREA2/BOMBA 1")));
    for (int i = 0; i < 20; ++i)
        Grava(this->root.filePath(QStringLiteral("AREA2/BOMBA 1/m%1.json").arg(i)), "{}",
              QIODevice::NewOnly);
    Grava(this->path("AREA1/BOMBA 02/medida.json"), "more", QIODevice::Append);
    Envelhece(this->path("AREA1/BOMBA 02/medida.json"));
    Envelhece(this->path("AREA1/leia.json"));
    // The same file is aged and then deleted, so it feeds both classes at once.
    ASSERT_TRUE(QFile::remove(this->path("AREA1/leia.json")));
    this->settle();
    EXPECT_EQ(this->contents, 1);
    EXPECT_EQ(this->names, 1);
}

// Three nested folders made at once must all be watched, so changes in the deepest are still
// reported.
TYPED_TEST(FolderWatcherContractTest, WatchesFoldersCreatedLater) {
    // Created in one go, faster than a watcher could follow level by level.
    ASSERT_TRUE(QDir().mkpath(this->path("AREA2/LINHA 2/BOMBA 3")));
    this->settle();
    EXPECT_GT(this->names, 0);

    // Each step zeroes the counts first, so each expectation covers only its own change.
    this->reset();
    Grava(this->path("AREA2/LINHA 2/BOMBA 3/medida.json"), "{}", QIODevice::NewOnly);
    this->settle();
    EXPECT_GT(this->names, 0);

    this->reset();
    // "{}" to "[]" keeps the size, so only contents may be reported.
    Grava(this->path("AREA2/LINHA 2/BOMBA 3/medida.json"), "[]", QIODevice::Truncate);
    Envelhece(this->path("AREA2/LINHA 2/BOMBA 3/medida.json"));
    this->settle();
    EXPECT_GT(this->contents, 0);
    EXPECT_EQ(this->names, 0);
}

// Changes made while off are not reported then, and not after the watcher is switched on again
// either.
TYPED_TEST(FolderWatcherContractTest, ChangesWhileOffAreNeverReported) {
    ASSERT_TRUE(this->watcher.setEnabled(false));
    EXPECT_FALSE(this->watcher.isEnabled());
    Grava(this->path("AREA1/leia.json"), "changed", QIODevice::Truncate);
    Grava(this->path("AREA1/nova.json"), "{}", QIODevice::NewOnly);
    // A fixed wait rather than settle, since the polling kind's settle expects scans to arrive.
    Spin(kQuiet);
    EXPECT_EQ(this->contents + this->names, 0);

    ASSERT_TRUE(this->watcher.setEnabled(true));
    ASSERT_TRUE(TypeParam::started(this->watcher));
    this->settle();
    EXPECT_EQ(this->contents + this->names, 0);

    // What was written while off is what later changes are compared with.
    Grava(this->path("AREA1/leia.json"), "CHANGED", QIODevice::Truncate);
    Envelhece(this->path("AREA1/leia.json"));
    this->settle();
    EXPECT_GT(this->contents, 0);
    EXPECT_EQ(this->names, 0);
}

// The fixture's counter was connected first, so it counts the report before this receiver switches
// the watcher off.
TYPED_TEST(FolderWatcherContractTest, SwitchedOffByAReceiverReportsNothingMore) {
    QObject::connect(&this->watcher, &FolderWatcher::contentsChanged,
                     [this] { this->watcher.setEnabled(false); });
    // Both classes of change.
    Grava(this->path("AREA1/BOMBA 02/medida.json"), "grows", QIODevice::Append);
    // The append changes the size, so a names report is also due; it must not arrive after the
    // switch-off.
    Envelhece(this->path("AREA1/BOMBA 02/medida.json"));
    ASSERT_TRUE(WaitUntil([this] { return this->contents > 0; }));
    // Waits for any late report before counting.
    Spin(kQuiet);
    EXPECT_EQ(this->contents, 1);
    EXPECT_EQ(this->names, 0);
}

// Enabling a missing or empty root fails, leaves the watcher off and sets an error text; for the
// missing one, the text names the folder.
TYPED_TEST(FolderWatcherContractTest, MissingFolderCannotBeWatched) {
    typename TypeParam::Watcher w;
    w.setRoot(this->path("ausente"));
    EXPECT_FALSE(w.setEnabled(true));
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.errorString().contains(QLatin1String("ausente")))
        << w.errorString().toStdString();
    w.setRoot(QString());
    EXPECT_FALSE(w.setEnabled(true));
    EXPECT_FALSE(w.errorString().isEmpty());
}

// A capture that names no category sees nothing. One given the watcher's category gets exactly one
// message, prefixed with that category and naming the folder.
TYPED_TEST(FolderWatcherContractTest, FailuresAreLoggedOnlyWhenAsked) {
    typename TypeParam::Watcher w;
    w.setRoot(this->path("ausente"));
    {
        test::LogCapture log;
        EXPECT_FALSE(w.setEnabled(true));
        EXPECT_EQ(log.messages(), QStringList());
    }
    test::LogCapture log("quelbrim.watch");
    EXPECT_FALSE(w.setEnabled(true));
    ASSERT_EQ(log.messages().size(), 1) << log.messages().join(u'\n').toStdString();
    EXPECT_TRUE(log.messages()[0].startsWith(QLatin1String("quelbrim.watch: ")));
    EXPECT_TRUE(log.messages()[0].contains(QLatin1String("ausente")));
}

} // namespace
} // namespace qb::core
