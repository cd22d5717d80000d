#pragma once
// Items handed to a thread of their own and handled there one at a time, in the order they came:
// what the log and the local services use to write lines without making the frame wait on them.
//
// Waking a sleeping thread is a system call that costs the caller more than queueing the item, so
// while items keep coming the thread looks for them by itself every few milliseconds and nobody
// wakes it. After a quiet spell it sleeps until the next item wakes it; a long queue wakes it too.
// drain() handles, on the calling thread, whatever is still queued, after what the thread is
// handling at that moment: a reader who drains first finds every item handled.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

template <class Item>
class BackgroundQueue {
public:
    explicit BackgroundQueue(std::function<void(Item&)> handle) : handle_(std::move(handle)) {}

    /// Handles what is still queued, on the calling thread, once the thread has ended.
    ~BackgroundQueue() {
        {
            std::lock_guard lock(queueMutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        drain();
    }
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void post(Item item) {
        std::unique_lock lock(queueMutex_);
        if (stopping_) {  // at exit: no thread to hand it to
            lock.unlock();
            drainThen([&] { handle_(item); });
            return;
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        queue_.push_back(std::move(item));
        bool wake = asleep_ || queue_.size() >= kWakeAt;
        asleep_ = false;
        lock.unlock();
        if (wake) wake_.notify_one();
    }

    /// Handles everything queued so far before it returns.
    void drain() {
        drainThen([] {});
    }
    /// drain(), then `then` before any later item is handled.
    template <class F>
    void drainThen(F&& then) {
        std::lock_guard out(handleMutex_);
        handleQueued();
        then();
    }

    /// How long after its last item the thread keeps looking by itself before it sleeps.
    void setQuietSpell(std::chrono::milliseconds spell) {
        {
            std::lock_guard lock(queueMutex_);
            quietSpell_ = spell;
        }
        wake_.notify_one();  // a thread still looking by itself goes by the new spell at once
    }

private:
    void run() {
        auto lastItem = std::chrono::steady_clock::now();
        for (;;) {
            {
                std::unique_lock lock(queueMutex_);
                if (queue_.empty() && !stopping_) {
                    if (std::chrono::steady_clock::now() - lastItem < quietSpell_) {
                        wake_.wait_for(lock, kLookEvery,
                                       [this] { return queue_.size() >= kWakeAt || stopping_; });
                    } else {
                        asleep_ = true;
                        wake_.wait(lock, [this] { return !asleep_ || stopping_; });
                    }
                }
                if (stopping_) return;  // the destructor handles what is left
                if (queue_.empty()) continue;
            }
            drain();
            lastItem = std::chrono::steady_clock::now();
        }
    }

    /// Handles every queued item; the caller holds handleMutex_.
    void handleQueued() {
        std::vector<Item> items;
        {
            std::lock_guard lock(queueMutex_);
            items.swap(queue_);
        }
        for (Item& item : items) handle_(item);
    }

    static constexpr auto kLookEvery = std::chrono::milliseconds(8);
    static constexpr size_t kWakeAt = 256;  ///< queued items that wake the thread at once

    std::function<void(Item&)> handle_;
    std::mutex handleMutex_;  ///< held while items are handled: one thread at a time, in order
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::vector<Item> queue_;
    bool asleep_ = false;  ///< the thread waits to be woken (guarded by queueMutex_)
    std::chrono::steady_clock::duration quietSpell_ = std::chrono::seconds(10);
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
