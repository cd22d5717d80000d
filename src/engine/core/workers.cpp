#include "engine/core/workers.h"

#include <algorithm>
#include <atomic>

namespace engine {

Workers& Workers::shared() {
    static Workers workers(std::clamp(std::thread::hardware_concurrency() / 2, 2u, 4u));
    return workers;
}

Workers::Workers(unsigned threads) {
    threads = std::max(threads, 1u);
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void Workers::holdIdleWork() {
    std::lock_guard lock(mutex_);
    idleHeld_ = true;
}

void Workers::releaseIdleWork() {
    {
        std::lock_guard lock(mutex_);
        if (!idleHeld_) return;
        idleHeld_ = false;
    }
    wake_.notify_all();
}

void Workers::post(std::function<void()> job, Lane lane) {
    {
        std::lock_guard lock(mutex_);
        if (lane == Lane::Front)
            jobs_.push_front(std::move(job));
        else if (lane == Lane::Back)
            jobs_.push_back(std::move(job));
        else
            idleJobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Workers::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock,
                   [this] { return stopping_ || !jobs_.empty() || (!idleHeld_ && !idleJobs_.empty()); });
        // Once stopping, held jobs are taken too.
        std::deque<std::function<void()>>& from = jobs_.empty() ? idleJobs_ : jobs_;
        if (from.empty()) return;  // stopping, and every job handed in has been taken
        std::function<void()> job = std::move(from.front());
        from.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // whatever the job holds goes on this thread, before the next wait
        lock.lock();
    }
}

void Workers::parallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
    if (count == 0) return;
    // Helpers may start after the caller has finished every index and returned: what they use
    // lives in a shared record, and a late helper finds no index left and leaves `body` alone.
    struct Share {
        std::atomic<std::size_t> next{0};
        std::size_t done = 0;  // under `mutex`
        std::mutex mutex;
        std::condition_variable allDone;
        const std::function<void(std::size_t)>* body;
        std::size_t count;
    };
    auto share = std::make_shared<Share>();
    share->body = &body;
    share->count = count;
    auto takeIndices = [share] {
        std::size_t ran = 0;
        for (std::size_t i; (i = share->next.fetch_add(1)) < share->count; ++ran) (*share->body)(i);
        if (ran == 0) return;
        std::lock_guard lock(share->mutex);
        share->done += ran;
        if (share->done == share->count) share->allDone.notify_all();
    };
    const std::size_t helpers = std::min<std::size_t>(count - 1, threads_.size());
    for (std::size_t h = 0; h < helpers; ++h) post(takeIndices, Lane::Front);
    takeIndices();
    std::unique_lock lock(share->mutex);
    share->allDone.wait(lock, [&] { return share->done == share->count; });
}

}  // namespace engine
