// Where GL commands run. A queue made with `onOwnThread` runs its tasks in order on a thread of
// its own, which holds the GL context: the frame's driver work (on a software renderer, vertex
// shading and binning too) then stays off the game's thread, and the game queues the next frame
// while the last one is drawn. A default-made queue runs every task at once on the caller's
// thread, for tools and tests that keep their context on one thread.
// Data flows one way: callers hand over tasks that own copies of what they need; `call` hands a
// result back and waits for it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine::render {

class GpuQueue {
public:
    using Task = std::function<void()>;

    /// Runs every task at once on the calling thread.
    GpuQueue() = default;
    /// Starts the thread that will run the tasks (the first task usually opens the window there).
    static std::unique_ptr<GpuQueue> onOwnThread();
    /// Runs what is still queued, then stops the thread.
    ~GpuQueue();
    GpuQueue(const GpuQueue&) = delete;
    GpuQueue& operator=(const GpuQueue&) = delete;

    /// Queues `task` after every earlier one; on the queue's own thread (or with no thread) it
    /// runs at once. Returns its ticket, for `waitFor` (0 when it has already run). Tasks wait
    /// on this side until `submit` (or a wait) hands them over, a batch at a time.
    uint64_t post(Task task);
    /// Hands the posted tasks to the thread: the end of a frame's world, the frame's swap.
    void submit();
    /// Runs `work` after every earlier task and returns its result once it has run.
    template <class F>
    std::invoke_result_t<F&> call(F work);
    /// Waits until the task with this ticket has run.
    void waitFor(uint64_t ticket);
    /// Waits until every task posted so far has run.
    void drain();
    bool threaded() const { return thread_.joinable(); }

private:
    bool runsHere() const;
    void run();

    std::thread thread_;
    // Posted, not yet handed over; only posting threads take this lock.
    std::mutex pendingMutex_;
    std::vector<Task> pending_;
    uint64_t posted_ = 0;  // tickets handed out
    // Handed over; shared with the thread.
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Task> tasks_;
    uint64_t submitted_ = 0, done_ = 0;  // the last ticket handed over, and the last run
    uint64_t wanted_ = UINT64_MAX;       // the nearest ticket someone waits for
    bool stopping_ = false;
    bool idle_ = false;  // the thread waits for work
};

template <class F>
std::invoke_result_t<F&> GpuQueue::call(F work) {
    using Result = std::invoke_result_t<F&>;
    if (runsHere()) return work();
    // A task must be copyable; the packaged work is not, so the queue holds it through a pointer.
    auto packaged = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = packaged->get_future();
    post([packaged] { (*packaged)(); });
    submit();
    return result.get();
}

}  // namespace engine::render
