// The GL queue without GL: tasks run in order on the queue's thread, results come back, a task
// posted from the thread itself runs at once (no waiting on itself), and nothing queued is lost
// when the queue goes.
#include "engine/render/gl/gpu_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace engine::render {
namespace {

TEST(GpuQueue, RunsTasksInOrderOnItsOwnThreadAndHandsResultsBack) {
    auto queue = GpuQueue::onOwnThread();
    ASSERT_TRUE(queue->threaded());
    std::vector<int> order;  // touched only by the queue's thread until `call` returns
    std::thread::id ranOn;
    for (int i = 0; i < 100; ++i) queue->post([&order, i] { order.push_back(i); });
    int count = queue->call([&] {
        ranOn = std::this_thread::get_id();
        return int(order.size());
    });
    EXPECT_EQ(count, 100);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    for (int i = 0; i < 100; ++i) ASSERT_EQ(order[size_t(i)], i);
}

TEST(GpuQueue, ATaskPostedFromTheQueuesThreadRunsAtOnce) {
    auto queue = GpuQueue::onOwnThread();
    std::vector<int> order;
    int inner = queue->call([&] {
        order.push_back(1);
        queue->post([&] { order.push_back(2); });                    // runs here, now
        return queue->call([&] { return int(order.size()); }) + 10;  // no deadlock on itself
    });
    EXPECT_EQ(inner, 12);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(GpuQueue, WaitForReturnsOnceThatTicketHasRun) {
    auto queue = GpuQueue::onOwnThread();
    std::atomic<bool> release{false}, ran{false};
    queue->post([&] {
        while (!release) std::this_thread::yield();
    });
    uint64_t ticket = queue->post([&] { ran = true; });
    EXPECT_FALSE(ran);  // still behind the blocked task
    release = true;
    queue->waitFor(ticket);
    EXPECT_TRUE(ran);
    queue->waitFor(0);  // an already-run ticket never waits
}

// The window opens in the first task and the renderer builds in the next, handed over together:
// who waits for the window must not wait for the build.
TEST(GpuQueue, ATicketCountsAsRunBeforeTheRestOfItsBatch) {
    auto queue = GpuQueue::onOwnThread();
    std::atomic<bool> release{false};
    uint64_t first = queue->post([] {});
    queue->post([&] {
        while (!release) std::this_thread::yield();
    });
    queue->submit();  // one batch
    auto waiting = std::async(std::launch::async, [&] { queue->waitFor(first); });
    bool returned = waiting.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release = true;
    EXPECT_TRUE(returned);
}

TEST(GpuQueue, GoingAwayRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        auto queue = GpuQueue::onOwnThread();
        for (int i = 0; i < 50; ++i) queue->post([&] { ++ran; });
    }
    EXPECT_EQ(ran, 50);
}

TEST(GpuQueue, WithNoThreadEveryTaskRunsOnTheCaller) {
    GpuQueue inline_;
    EXPECT_FALSE(inline_.threaded());
    std::thread::id ranOn;
    EXPECT_EQ(inline_.post([&] { ranOn = std::this_thread::get_id(); }), 0u);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(inline_.call([] { return 7; }), 7);
    inline_.drain();
}

}  // namespace
}  // namespace engine::render
