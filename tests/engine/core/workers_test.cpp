/*
 * Exercises a thread pool: results and exceptions through futures, loops split over workers, a
 * second lane for idle work, and shutdown with jobs still queued. To make the order of jobs
 * certain, many tests use a pool of one worker and park it on a gate, queue what they need, then
 * open the gate. Others let the pool go out of scope and count what ran, with the counter declared
 * outside that scope so that it outlives the workers. Waits that could hang are bounded to 10
 * seconds where the test can report them.
 */
#include "engine/core/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Workers;
using namespace std::chrono_literals;

namespace {

// A job that holds its worker until the test opens the gate.
struct Gate {
    // Must be declared before opened, which is initialised from it. A promise destroyed unset also
    // makes its future ready, so a gate that goes out of scope early still lets the worker go.
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::future<void> holdOne(Workers& pool) {
        // The job copies the shared future and does not refer to the Gate itself.
        return pool.run([o = opened] { o.wait(); });
    }
};

TEST(Workers, AJobsResultAndItsExceptionComeBackThroughItsFuture) {
    Workers pool(2);
    auto answer = pool.run([] { return 6 * 7; });
    // The exception is thrown on a worker, kept in the future and rethrown by get() on the test's
    // thread.
    auto failing = pool.run([]() -> int { throw std::runtime_error("no font"); });
    EXPECT_EQ(answer.get(), 42);
    EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(Workers, AJobLetsGoOfWhatItHoldsOnceItHasRunWhileItsResultIsKept) {
    // A picture job holds its input (meshes, a copy of the glyph atlas): a future kept for the
    // picture must not keep the input too. Both lanes, with a result, without one, and throwing.
    Workers pool(2);
    auto input = std::make_shared<std::vector<char>>(1 << 20);
    // Watches the vector without keeping it alive.
    std::weak_ptr<std::vector<char>> seen = input;
    // Shared futures are used because their get() keeps the result state. A plain future gives its
    // state up on get(), which would hide captures stored there.
    std::shared_future<std::size_t> sized = pool.run([input] { return input->size(); }).share();
    std::shared_future<void> idle = pool.runWhenIdle([input] { (void)input->size(); }).share();
    std::shared_future<int> failing =
        pool.run([input]() -> int { throw std::runtime_error(std::to_string(input->size())); }).share();
    // Drops the test's own reference, so only the jobs can still hold the vector.
    input.reset();
    EXPECT_EQ(sized.get(), std::size_t(1) << 20);
    idle.get();
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_TRUE(seen.expired()) << "the futures still hold the jobs' captures";
}

TEST(Workers, EveryJobHandedInRunsBeforeThePoolGoes) {
    std::atomic<int> ran{0};
    {
        Workers pool(1);
        Gate gate;
        auto held = gate.holdOne(pool);
        for (int i = 0; i < 50; ++i) pool.run([&ran] { ++ran; });
        // Opened just before the scope ends, so the pool is destroyed with most of the 50 jobs
        // probably still queued.
        gate.open.set_value();
    }
    EXPECT_EQ(ran, 50);
}

TEST(Workers, ParallelForRunsEachIndexOnceWhenEveryWorkerIsBusy) {
    Workers pool(1);
    Gate gate;
    auto held = gate.holdOne(pool);
    std::vector<std::atomic<int>> runs(100);
    // The gate is still shut, so a loop that waited for the worker to help would never return.
    pool.parallelFor(runs.size(), [&](std::size_t i) { ++runs[i]; });  // the caller does it all
    for (auto& r : runs) EXPECT_EQ(r, 1);
    gate.open.set_value();
}

TEST(Workers, AJobCanSplitItsOwnWorkWithoutWaitingForItself) {
    Workers pool(1);
    auto total = pool.run([&pool] {
        std::vector<int> parts(8);
        // Each index writes its own element, so no lock is needed, and the sum is read only after
        // the loop has returned. 0 + 1 + ... + 7 is 28.
        pool.parallelFor(parts.size(), [&](std::size_t i) { parts[i] = int(i); });
        int sum = 0;
        for (int p : parts) sum += p;
        return sum;
    });
    ASSERT_EQ(total.wait_for(10s), std::future_status::ready) << "the only worker waited on itself";
    EXPECT_EQ(total.get(), 28);
}

TEST(Workers, IdleWorkWaitsForEveryQueuedJobAndKeepsItsOwnOrder) {
    Workers pool(1);
    Gate gate;
    auto held = gate.holdOne(pool);
    std::mutex guard;
    std::vector<std::string> order;
    auto note = [&](const char* name) {
        std::lock_guard lock(guard);
        order.emplace_back(name);
    };
    // Both pictures are queued before the ordinary jobs, so running last shows the lane at work
    // and not the order of arrival.
    auto firstPicture = pool.runWhenIdle([&] { note("picture 1"); });
    auto secondPicture = pool.runWhenIdle([&] {
        // With one worker this wait ends only if the first picture ran earlier; the other order
        // would block the worker for good.
        firstPicture.wait();  // an earlier idle job: already taken
        note("picture 2");
    });
    auto islands = pool.run([&] { note("islands"); });
    auto sea = pool.run([&] { note("sea"); });
    gate.open.set_value();
    ASSERT_EQ(secondPicture.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(order, (std::vector<std::string>{"islands", "sea", "picture 1", "picture 2"}));
}

TEST(Workers, IdleWorkRunsBeforeThePoolGoes) {
    std::atomic<int> ran{0};
    {
        Workers pool(2);
        for (int i = 0; i < 20; ++i) pool.runWhenIdle([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 20);
}

TEST(Workers, HeldIdleWorkWaitsForItsReleaseWhileOtherJobsRun) {
    Workers pool(1);
    pool.holdIdleWork();
    auto picture = pool.runWhenIdle([] { return 1; });
    auto islands = pool.run([] { return 2; });
    // Once this job is done the only worker has nothing else to run, so a picture that stays
    // pending is being held and not just queued behind something.
    ASSERT_EQ(islands.wait_for(10s), std::future_status::ready);
    // The worker is free now, with the picture alone in its queue.
    EXPECT_EQ(picture.wait_for(100ms), std::future_status::timeout) << "a held job was taken";
    pool.releaseIdleWork();
    ASSERT_EQ(picture.wait_for(10s), std::future_status::ready);
    EXPECT_EQ(picture.get(), 1);
}

TEST(Workers, HeldIdleWorkStillRunsBeforeThePoolGoes) {
    std::atomic<int> ran{0};
    {
        Workers pool(2);
        // Never released here: destroying the pool has to run held work all the same.
        pool.holdIdleWork();
        for (int i = 0; i < 20; ++i) pool.runWhenIdle([&ran] { ++ran; });
    }
    EXPECT_EQ(ran, 20);
}

TEST(Workers, ALateHelperLeavesAFinishedLoopAlone) {
    Workers pool(1);
    Gate gate;
    auto held = gate.holdOne(pool);
    {
        std::vector<int> seen;  // gone before the helper runs: the sanitizer sees a late touch
        // The plain push_back is fine only because the held worker cannot join in: the caller runs
        // all three indices, in order.
        pool.parallelFor(3, [&seen](std::size_t i) { seen.push_back(int(i)); });
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    }
    gate.open.set_value();
    auto after = pool.run([] { return true; });  // queued behind the helper
    // With a single worker, this result means the helper queued before it has already had its
    // turn.
    EXPECT_TRUE(after.get());
}

}  // namespace
