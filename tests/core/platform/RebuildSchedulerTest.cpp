/*
 * Tests that RebuildScheduler turns change reports into rebuildDue signals. The first report arms
 * a countdown of one delay that later reports do not restart. A names report or requestFullRefresh
 * makes the rebuild full and empties the trees at once through fullRefreshRequested. Requests made
 * while a rebuild runs are held until rebuildFinished, and then give exactly one more rebuild. The
 * Scheduler helper counts both signals and records the full flag of each rebuild, and a rebuild
 * counts as running until the test calls rebuildFinished itself.
 */
#include "platform/RebuildScheduler.h"

#include "core/platform/EventWait.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace qb::core {
namespace {

using test::Spin;
using test::WaitUntil;

// The scheduler's countdown in milliseconds; checks that nothing more happens spin two or three
// times this long, so any armed timer has had its chance to fire.
constexpr int kDelay = 150;

// Records what the scheduler asks for. By default a rebuild is left running
// until the test ends it.
struct Scheduler {
    Scheduler() {
        QObject::connect(&s, &RebuildScheduler::fullRefreshRequested, [this] { ++cleared; });
        // The lambda has no context object, so it runs directly inside the signal; onRebuild
        // therefore runs while the scheduler is still emitting rebuildDue.
        QObject::connect(&s, &RebuildScheduler::rebuildDue, [this](bool full) {
            rebuilds.push_back(full);
            if (onRebuild) onRebuild();
        });
    }
    int count() const { return int(rebuilds.size()); }
    // Pumps events until at least n rebuilds have been seen, so it also passes if more came; tests
    // that need exactly n check count() after a spin.
    bool waitRebuilds(int n) {
        return WaitUntil([&] { return count() >= n; });
    }

    RebuildScheduler s{nullptr, std::chrono::milliseconds(kDelay)};
    std::vector<bool> rebuilds;
    int cleared = 0;
    std::function<void()> onRebuild;
};

TEST(RebuildScheduler, BurstOfReportsGivesOneRebuildOneDelayAfterTheFirst) {
    Scheduler t;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        t.s.onContentsChanged();
        Spin(5);
    }
    EXPECT_EQ(t.count(), 0);
    ASSERT_TRUE(t.waitRebuilds(1));
    // The 10 ms tolerance allows for timer jitter: with kDelay 150 the rebuild may not come before
    // 140 ms, so the burst of ten reports cannot fire it early.
    EXPECT_GE(clock.elapsed(), kDelay - 10);
    EXPECT_EQ(t.rebuilds, std::vector<bool>{false});
    EXPECT_EQ(t.cleared, 0);
    // Once it is finished, nothing follows: every report in the burst went into the one rebuild.
    t.s.rebuildFinished();
    Spin(3 * kDelay);
    EXPECT_EQ(t.count(), 1);
}

TEST(RebuildScheduler, FurtherReportsDoNotRestartTheCountdown) {
    Scheduler t;
    QElapsedTimer clock;
    clock.start();
    t.s.onContentsChanged();
    Spin(kDelay * 3 / 4);
    // With kDelay 150 the reports come at 0 and about 112 ms; a restarted countdown would fire
    // near 262 ms, past the 225 ms bound checked below.
    t.s.onContentsChanged(); // a restart would put the rebuild at 1.75 delays
    ASSERT_TRUE(t.waitRebuilds(1));
    EXPECT_LT(clock.elapsed(), kDelay * 3 / 2);
    EXPECT_EQ(t.count(), 1);
}

TEST(RebuildScheduler, FullRefreshEmptiesTreesAtOnceAndWinsOverPlainRequests) {
    struct Case {
        const char* name;
        std::function<void(RebuildScheduler&)> requests;
        bool full;
        int cleared;
    };
    // A contents report alone gives a plain rebuild and keeps the trees; a names report or the
    // button gives a full rebuild, whatever came with it and in any order.
    const Case cases[] = {
        {"contents", [](RebuildScheduler& s) { s.onContentsChanged(); }, false, 0},
        {"names", [](RebuildScheduler& s) { s.onNamesChanged(); }, true, 1},
        {"contents then names",
         [](RebuildScheduler& s) {
             s.onContentsChanged();
             s.onNamesChanged();
         },
         true, 1},
        {"button then contents",
         [](RebuildScheduler& s) {
             s.requestFullRefresh();
             s.onContentsChanged();
         },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler t;
        c.requests(t.s);
        // Checked before any event is pumped, so the trees must be emptied synchronously within
        // the request itself.
        EXPECT_EQ(t.cleared, c.cleared); // before the delay has run
        EXPECT_TRUE(t.s.isPending());
        ASSERT_TRUE(t.waitRebuilds(1));
        EXPECT_EQ(t.rebuilds, std::vector<bool>{c.full});
    }
}

TEST(RebuildScheduler, PausedIgnoresReportsButNotTheButton) {
    Scheduler t;
    // While paused, reports neither arm the countdown nor empty the trees, and isPending stays
    // false.
    t.s.setPaused(true);
    t.s.onContentsChanged();
    t.s.onNamesChanged();
    Spin(2 * kDelay);
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.cleared, 0);
    EXPECT_FALSE(t.s.isPending());

    // The button still works while paused; it empties the trees at once and its rebuild is full.
    t.s.requestFullRefresh();
    EXPECT_EQ(t.cleared, 1);
    ASSERT_TRUE(t.waitRebuilds(1));
    EXPECT_TRUE(t.rebuilds.back());
    t.s.rebuildFinished();

    // Resuming rebuilds once, keeping the trees.
    t.s.setPaused(false);
    // Unpausing gives a single plain rebuild with no further emptying, even though nothing was
    // reported after the button.
    ASSERT_TRUE(t.waitRebuilds(2));
    EXPECT_FALSE(t.rebuilds.back());
    EXPECT_EQ(t.cleared, 1);
    t.s.rebuildFinished();
    Spin(2 * kDelay);
    EXPECT_EQ(t.count(), 2);
}

TEST(RebuildScheduler, PausingDoesNotCancelAnArmedRebuild) {
    Scheduler t;
    t.s.onContentsChanged();
    t.s.setPaused(true);
    // The countdown armed before the pause still fires.
    ASSERT_TRUE(t.waitRebuilds(1));
    t.s.rebuildFinished();
    // A second pause does not count as a change of state, so no second rebuild follows the first.
    t.s.setPaused(true); // already paused: nothing
    Spin(2 * kDelay);
    EXPECT_EQ(t.count(), 1);
}

TEST(RebuildScheduler, RequestsDuringARebuildGiveExactlyOneMoreAfterIt) {
    struct Case {
        const char* name;
        std::function<void(RebuildScheduler&)> requests;
        bool full;
    };
    const Case cases[] = {
        {"contents only",
         [](RebuildScheduler& s) {
             s.onContentsChanged();
             s.requestRefresh();
         },
         false},
        {"with a full refresh",
         [](RebuildScheduler& s) {
             s.onContentsChanged();
             s.requestFullRefresh();
             s.onNamesChanged();
             s.onContentsChanged();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler t;
        t.s.onContentsChanged();
        ASSERT_TRUE(t.waitRebuilds(1));
        // isRebuilding stays true from rebuildDue until rebuildFinished is called.
        ASSERT_TRUE(t.s.isRebuilding());

        c.requests(t.s);
        Spin(2 * kDelay); // long enough for a timer to have fired
        EXPECT_EQ(t.count(), 1);
        // Emptying the trees during the rebuild would pull data from under it, so even a full
        // refresh waits for the rebuild to finish.
        EXPECT_EQ(t.cleared, 0) << "trees emptied under the running rebuild";

        t.s.rebuildFinished();
        // The held full refresh empties the trees only on rebuildFinished, before its rebuild
        // comes.
        EXPECT_EQ(t.cleared, c.full ? 1 : 0);
        ASSERT_TRUE(t.waitRebuilds(2));
        EXPECT_EQ(t.rebuilds.back(), c.full);
        t.s.rebuildFinished();
        Spin(2 * kDelay);
        EXPECT_EQ(t.count(), 2);
    }
}

TEST(RebuildScheduler, RebuildPumpingEventsIsNeverEnteredAgain) {
    Scheduler t;
    int depth = 0, deepest = 0;
    bool first = true;
    // depth counts how deeply rebuildDue calls are nested; a deepest value of 1 proves that the
    // events pumped in the first call never start a second one inside it.
    t.onRebuild = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        if (first) {
            first = false;
            // The rebuild lets pending events run, as it does after every file.
            t.s.requestFullRefresh();
            Spin(2 * kDelay);
            t.s.onContentsChanged();
            Spin(2 * kDelay);
            --depth;
            // depth is lowered before rebuildFinished, so a next rebuild started from that call is
            // not counted as nested.
            t.s.rebuildFinished();
            return;
        }
        --depth;
    };
    t.s.onNamesChanged();
    ASSERT_TRUE(t.waitRebuilds(2));
    EXPECT_EQ(deepest, 1);
    // Both rebuilds are full: the full refresh held during the first one wins over the contents
    // report that followed it.
    EXPECT_EQ(t.rebuilds, (std::vector<bool>{true, true}));
    t.s.rebuildFinished();
    Spin(2 * kDelay);
    EXPECT_EQ(t.count(), 2);
}

TEST(RebuildScheduler, ReportsWhilePausedDuringARebuildAreNotHeld) {
    Scheduler t;
    t.s.requestFullRefresh();
    ASSERT_TRUE(t.waitRebuilds(1));
    // Reports that arrive while paused are dropped even during a rebuild, so finishing it starts
    // nothing.
    t.s.setPaused(true);
    t.s.onContentsChanged();
    t.s.onNamesChanged();
    t.s.rebuildFinished();
    Spin(2 * kDelay);
    EXPECT_EQ(t.count(), 1);
}

} // namespace
} // namespace qb::core
