/*
 * Queues preference batches under one mutex and stores them from a writer thread, which merges
 * what is waiting and calls the inner backend's commit with the mutex released. wake_ tells the
 * writer there is work; done_ tells waiting callers that a store attempt ended, successful or not.
 * Batches leave the queue only after a successful store.
 */
#include "engine/storage/background_commits.h"

#include "engine/core/log.h"

namespace engine {
namespace {

/// `later` applied after `into`, as one batch: a clear drops what came before it.
void append(PreferenceBatch& into, PreferenceBatch&& later) {
    // Changes to a and b followed by a clear with a change to c become a clear with c alone.
    if (later.clearAll) {
        into.clearAll = true;
        into.changes.clear();
    }
    for (auto& change : later.changes) into.changes.push_back(std::move(change));
}

}  // namespace

BackgroundCommits::BackgroundCommits(std::unique_ptr<PreferenceBackend> inner) : inner_(std::move(inner)) {
    writer_ = std::thread([this] { run(); });
}

BackgroundCommits::~BackgroundCommits() { close(); }

PreferenceMap BackgroundCommits::loadAll() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !writing_; });
    return inner_ ? inner_->loadAll() : PreferenceMap{};
}

bool BackgroundCommits::commit(const PreferenceBatch& batch) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(batch);
    retry_ = true;
    wake_.notify_one();
    return true;
}

void BackgroundCommits::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // After a failure the writer sleeps until retry_ is set, instead of looping on the same
        // batches. When stopping, queued work that has not failed is still stored before the
        // thread returns.
        wake_.wait(lock, [this] { return stopping_ || (!queue_.empty() && (!failed_ || retry_)); });
        if (queue_.empty() || (failed_ && !retry_)) {
            if (stopping_) return;
            continue;
        }
        storeQueued(lock);
        done_.notify_all();
    }
}

void BackgroundCommits::storeQueued(std::unique_lock<std::mutex>& lock) {
    // Cleared before the lock is released, so a request made during the store survives it and
    // leads to another attempt.
    retry_ = false;
    // Everything waiting goes in one transaction, in the order it came.
    size_t taken = queue_.size();
    PreferenceBatch batch = queue_.front();
    for (size_t i = 1; i < taken; ++i) append(batch, PreferenceBatch(queue_[i]));
    writing_ = true;
    lock.unlock();
    bool stored = inner_->commit(batch);
    lock.lock();
    writing_ = false;
    if (!stored) {
        if (!failed_)
            log::error("preferences: a commit of {} change(s) failed; kept, will retry",
                       batch.changes.size());
        failed_ = true;
        return;
    }
    if (failed_) log::info("preferences: commits work again");
    failed_ = false;
    // commit() may have appended during the store: with 3 taken and 2 added since, the first 3 go
    // and 2 stay.
    queue_.erase(queue_.begin(), queue_.begin() + long(taken));
}

bool BackgroundCommits::flush() {
    std::unique_lock lock(mutex_);
    if (queue_.empty() && !writing_) return true;
    // After a failure, one more try; then the caller hears whether anything is left.
    retry_ = true;
    wake_.notify_one();
    // retry_ stays set until the writer takes up the request, so an earlier failure does not end
    // this wait.
    done_.wait(lock, [this] { return !writing_ && (queue_.empty() || (failed_ && !retry_)); });
    return queue_.empty();
}

bool BackgroundCommits::flushUnlessFailing() {
    {
        std::lock_guard lock(mutex_);
        if (failed_) {
            // The writer retries on its own thread; the frame goes on meanwhile.
            retry_ = true;
            wake_.notify_one();
            return false;
        }
    }
    // The lock is released by now, as flush() takes the same non-recursive mutex.
    return flush();
}

bool BackgroundCommits::checkpoint() {
    bool stored = flush();
    std::lock_guard lock(mutex_);
    if (!inner_ || closed_) return false;
    return inner_->checkpoint() && stored;
}

void BackgroundCommits::close() {
    // A second call, such as the destructor's after an explicit close, ends here.
    if (!writer_.joinable()) return;
    flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        closed_ = true;
        wake_.notify_one();
    }
    writer_.join();
    if (!queue_.empty())
        log::error("preferences: {} batch(es) could not be stored before closing", queue_.size());
    inner_->checkpoint();
    inner_->close();
}

}  // namespace engine
