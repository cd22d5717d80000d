#include "engine/render/gl/gpu_queue.h"

#include <pthread.h>

#include <algorithm>

namespace engine::render {

std::unique_ptr<GpuQueue> GpuQueue::onOwnThread() {
    std::unique_ptr<GpuQueue> queue(new GpuQueue());
    queue->thread_ = std::thread([q = queue.get()] { q->run(); });
    pthread_setname_np(queue->thread_.native_handle(), "ardent-gpu");
    return queue;
}

GpuQueue::~GpuQueue() {
    if (!thread_.joinable()) return;
    submit();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool GpuQueue::runsHere() const {
    return !thread_.joinable() || thread_.get_id() == std::this_thread::get_id();
}

uint64_t GpuQueue::post(Task task) {
    if (runsHere()) {
        task();
        return 0;  // tickets count queued tasks; this one has run
    }
    std::lock_guard lock(pendingMutex_);  // the thread never takes it: no waiting here
    pending_.push_back(std::move(task));
    return ++posted_;
}

void GpuQueue::submit() {
    if (runsHere()) return;
    std::vector<Task> batch;
    uint64_t last = 0;
    {
        std::lock_guard lock(pendingMutex_);
        if (pending_.empty()) return;
        batch.swap(pending_);
        last = posted_;
    }
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        for (Task& t : batch) tasks_.push_back(std::move(t));
        submitted_ = last;
        wake = idle_;
    }
    // A busy thread finds the batch before it sleeps; waking costs a system call, so only a
    // sleeping one is woken.
    if (wake) wake_.notify_one();
}

void GpuQueue::waitFor(uint64_t ticket) {
    if (runsHere()) return;
    submit();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] {
        if (done_ >= ticket) return true;
        wanted_ = std::min(wanted_, ticket);  // the thread wakes waiters when it gets there
        return false;
    });
}

void GpuQueue::drain() {
    uint64_t last = 0;
    {
        std::lock_guard lock(pendingMutex_);
        last = posted_;
    }
    waitFor(last);
}

void GpuQueue::run() {
    std::deque<Task> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
        idle_ = false;
        if (tasks_.empty()) return;  // stopping, and nothing left to run
        // The whole batch at once: the game's thread is not held up while it runs.
        batch.swap(tasks_);
        uint64_t ticket = submitted_ - batch.size();
        lock.unlock();
        for (Task& task : batch) {
            task();
            task = nullptr;  // what it captured goes before the ticket counts as done
            // Each task counts as done as it ends: a waiter for the window need not wait for
            // what was queued behind it.
            lock.lock();
            done_ = ++ticket;
            if (done_ >= wanted_) {
                wanted_ = UINT64_MAX;  // waiters still short of their ticket ask again
                finished_.notify_all();
            }
            lock.unlock();
        }
        batch.clear();
        lock.lock();
    }
}

}  // namespace engine::render
