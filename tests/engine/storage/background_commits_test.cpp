// Commits stored on the writer thread: in order, each whole, kept through failures, and durable
// once flushed (a kill right after a flush loses nothing).

#include "engine/storage/background_commits.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <random>

#include "engine/storage/preferences.h"
#include "engine/storage/store_fixture.h"

namespace engine {
namespace {

struct Store {
    MemoryPreferenceBackend* memory = nullptr;  ///< the inner backend, owned by the store
    std::shared_ptr<PreferenceMap> stored = std::make_shared<PreferenceMap>();
    Preferences prefs;

    Store() : prefs(make()) { prefs.storeInBackground(); }
    std::unique_ptr<PreferenceBackend> make() {
        auto inner = std::make_unique<MemoryPreferenceBackend>(stored);
        memory = inner.get();
        return inner;
    }
};

TEST(BackgroundCommits, FramesLandInOrderAndAFlushWaitsForThem) {
    Store s;
    for (int frame = 1; frame <= 500; ++frame) {
        s.prefs.setInt("frame", frame);
        if (frame % 7 == 0) s.prefs.deleteKey("odd");
        if (frame % 2) s.prefs.setString("odd", std::to_string(frame));
        if (frame < 250) s.prefs.setInt("early", frame);
        if (frame == 250) s.prefs.deleteAll();
        s.prefs.setFloat("half", float(frame) / 2);
        ASSERT_TRUE(s.prefs.commitIfDirty());
    }
    ASSERT_TRUE(s.prefs.flush());
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("frame")), 500);
    EXPECT_EQ(std::get<float>(s.stored->at("half")), 250.0f);
    EXPECT_EQ(std::get<std::string>(s.stored->at("odd")), "499");
    EXPECT_EQ(s.stored->count("early"), 0u);  // cleared in order, even inside a merged store
    EXPECT_LE(s.memory->commitCount, 500);    // a writer that fell behind stored several at once
    EXPECT_GE(s.memory->commitCount, 1);
}

/// A store another program holds: each try fails, and a try takes as long as the test lets it.
class HeldBackend : public MemoryPreferenceBackend {
public:
    using MemoryPreferenceBackend::MemoryPreferenceBackend;
    bool commit(const PreferenceBatch& batch) override {
        std::unique_lock lock(mutex);
        if (!held) return MemoryPreferenceBackend::commit(batch);
        ++tries;
        tried.notify_all();
        released.wait(lock, [this] { return !slow; });
        return false;
    }
    std::mutex mutex;
    std::condition_variable tried, released;
    bool held = true, slow = false;
    int tries = 0;
};

// While the store fails, the frame's flush only asks for a retry: a frame that waited for a store
// held by another program would wait as long as that program holds it. Nothing is dropped.
TEST(BackgroundCommits, AFrameIsNotHeldUpByAStoreThatFails) {
    auto stored = std::make_shared<PreferenceMap>();
    auto inner = std::make_unique<HeldBackend>(stored);
    HeldBackend& held = *inner;
    Preferences prefs(std::move(inner));
    prefs.storeInBackground();
    prefs.setInt("coins", 5);
    ASSERT_TRUE(prefs.commitIfDirty());
    EXPECT_FALSE(prefs.flush()) << "the first failure is seen";
    {
        std::lock_guard lock(held.mutex);
        held.slow = true;  // from now on a try lasts until the test releases it
    }
    // Were the frame to wait for the retry, this would never return.
    EXPECT_FALSE(prefs.flushUnlessFailing());
    {
        std::unique_lock lock(held.mutex);
        held.tried.wait(lock, [&] { return held.tries >= 2; });  // the retry it asked for runs
        held.slow = false;
        held.held = false;
    }
    held.released.notify_all();
    EXPECT_TRUE(prefs.flush());
    EXPECT_EQ(std::get<std::int32_t>(stored->at("coins")), 5);
}

TEST(BackgroundCommits, AFailedCommitIsKeptAndStoredWithWhatCameLater) {
    Store s;
    s.prefs.setInt("coins", 10);
    ASSERT_TRUE(s.prefs.commitIfDirty());
    ASSERT_TRUE(s.prefs.flush());
    s.memory->refuseCommits = true;  // the writer is idle after a flush
    s.prefs.setInt("coins", 20);
    s.prefs.setInt("gems", 1);
    ASSERT_TRUE(s.prefs.commitIfDirty());  // handed over: the writer answers for it now
    EXPECT_FALSE(s.prefs.flush());
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("coins")), 10);
    EXPECT_EQ(s.stored->count("gems"), 0u);
    s.memory->refuseCommits = false;  // the writer waits for a hand-over or a flush to retry
    s.prefs.setInt("gems", 2);
    ASSERT_TRUE(s.prefs.commitIfDirty());
    ASSERT_TRUE(s.prefs.flush());
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("coins")), 20);
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("gems")), 2);
}

TEST(BackgroundCommits, ClosingStoresEverythingHandedOver) {
    Store s;
    for (int i = 0; i < 100; ++i) {
        s.prefs.setInt("n", i);
        s.prefs.commitIfDirty();
    }
    s.prefs.setInt("last", 1);  // not even committed yet
    s.prefs.close();
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("n")), 99);
    EXPECT_EQ(std::get<std::int32_t>(s.stored->at("last")), 1);
}

/// In the forked child: commits a counter frame after frame on the writer thread, and after
/// each flush tells the parent (one int on `told`) which value is stored. Never returns.
[[noreturn]] void writeAndTell(const std::filesystem::path& file, int told) {
    Preferences prefs = Preferences::open(file).value();
    prefs.storeInBackground();
    for (std::int32_t n = prefs.getInt("a") + 1;; ++n) {
        prefs.setInt("a", n);
        prefs.setString("b", std::to_string(n));
        prefs.commitIfDirty();
        if (n % 3 == 0) {
            if (!prefs.flush()) _exit(3);
            if (write(told, &n, sizeof n) != sizeof n) _exit(4);
        }
    }
}

TEST(BackgroundCommits, WhatAFlushStoredSurvivesAKill) {
    test::ScratchDir dir;
    const auto file = dir / "prefs.db";
    std::mt19937 random(20270102);
    std::uniform_int_distribution<int> lifeMicros(0, 30000);
    std::int32_t told = 0;
    for (int round = 0; round < 60; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeAndTell(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(useconds_t(lifeMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
        for (std::int32_t n = 0; read(pipeEnds[0], &n, sizeof n) == sizeof n;) told = std::max(told, n);
        close(pipeEnds[0]);

        Preferences prefs = Preferences::open(file).value();
        std::int32_t a = prefs.getInt("a");
        ASSERT_GE(a, told) << "a flushed value was lost in round " << round;
        ASSERT_EQ(prefs.getString("b", "0"), std::to_string(a)) << "half a commit in round " << round;
    }
    EXPECT_GT(told, 20) << "the writer hardly ever flushed: the kills tested little";
}

}  // namespace
}  // namespace engine
