#pragma once
// Workers: the few threads that do the game's background work (meshing the digits, making the
// sounds, drawing glyphs ahead, painting panel pictures), made once and kept.
//
//     std::future<Mesh> mesh = engine::Workers::shared().run([] { return buildIsland(seed); });
//     engine::Workers::shared().parallelFor(chars.size(), [&](std::size_t i) { build(chars[i]); });
//
// Why a pool and not a thread per job: a new thread waits for the dynamic loader's lock, and
// at start-up the GL thread holds that lock for most of a hundred milliseconds while it loads
// the driver; the pool's threads are made before that, so later jobs start at once. And the
// jobs of a start-up share a bounded number of cores instead of crowding out the GL thread.
//
// Jobs run in the order they are handed in, except that the helpers of a parallelFor go first:
// the job that asked for them is already running and waits on them. A job may wait on the
// future of a job handed in before it, or use parallelFor, but must not wait on a job handed
// in after it (all workers could be waiting so).
//
// Work that nothing waits for soon (the pictures of panels that start hidden) goes in with
// runWhenIdle: a worker takes it only when no job of run() waits, so that it never holds up
// what the frame in hand needs (a level's islands behind a stack of skin samples). Such a job
// may wait on an earlier job of either kind; a job of run() must not wait on one of these.
// Start-up holds these jobs back altogether (holdIdleWork) until its first frame is shown: the
// skin samples alone keep every worker busy for tens of milliseconds, on the cores and the
// memory map that the driver's loading needs. Whoever must wait on such a job while it is held
// lets it go first (releaseIdleWork).

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class Workers {
public:
    /// The process's pool: a thread for every other core, at least two and at most four; the
    /// rest are the main thread's, the GL thread's and the driver's. Made on first use: the
    /// runtime asks for it before it starts any other thread.
    static Workers& shared();

    explicit Workers(unsigned threads);
    /// Runs every job already handed in to its end, then joins the threads.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Queues `job` and returns its result to come; an exception it throws comes out of get().
    /// What the job holds (its captures) goes once it has run, before its result is handed over:
    /// a future kept for its result keeps nothing else.
    template <class Job>
    std::future<std::invoke_result_t<Job>> run(Job&& job) {
        return submit(std::forward<Job>(job), Lane::Back);
    }

    /// As run(), for a job that is taken only when no job of run() waits.
    template <class Job>
    std::future<std::invoke_result_t<Job>> runWhenIdle(Job&& job) {
        return submit(std::forward<Job>(job), Lane::Idle);
    }

    /// Runs body(0) .. body(count - 1) on the calling thread and on the workers that are free,
    /// and returns when all have run. The caller works through the indices too, so it finishes
    /// alone when every worker is busy. `body` must not throw.
    void parallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

    unsigned threadCount() const { return unsigned(threads_.size()); }

    /// Jobs of runWhenIdle wait until releaseIdleWork(); those of run() go on. The pool's end
    /// still runs them.
    void holdIdleWork();
    void releaseIdleWork();

private:
    enum class Lane { Front, Back, Idle };
    template <class Job>
    std::future<std::invoke_result_t<Job>> submit(Job&& job, Lane lane) {
        using Result = std::invoke_result_t<Job>;
        // Not a packaged_task: its shared state, which the future holds, keeps the job as well.
        struct Task {
            std::promise<Result> promise;
            std::optional<std::decay_t<Job>> job;
        };
        auto task = std::make_shared<Task>();
        task->job.emplace(std::forward<Job>(job));
        std::future<Result> result = task->promise.get_future();
        post(
            [task] {
                try {
                    if constexpr (std::is_void_v<Result>) {
                        (*task->job)();
                        task->job.reset();
                        task->promise.set_value();
                    } else {
                        Result value = (*task->job)();
                        task->job.reset();
                        task->promise.set_value(std::move(value));
                    }
                } catch (...) {
                    task->job.reset();
                    task->promise.set_exception(std::current_exception());
                }
            },
            lane);
        return result;
    }
    void post(std::function<void()> job, Lane lane);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::deque<std::function<void()>> idleJobs_;  ///< taken when jobs_ is empty
    bool stopping_ = false;
    bool idleHeld_ = false;
    std::vector<std::thread> threads_;  ///< last: joined before the queue goes
};

}  // namespace engine
