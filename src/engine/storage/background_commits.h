#pragma once
// A preference backend that stores on a thread of its own, so a frame's commit costs the frame
// only the hand-over of its batch. It wraps the backend that really stores (SQLite on a file).
//
// Batches are stored in the order they were handed over, each whole: when the writer falls
// behind, the batches waiting are stored together in one transaction (still all or nothing, and
// in order). A batch that fails to store is kept, with everything after it, and retried with the
// next hand-over or flush; the failure is logged once per streak. flush() waits until everything
// handed over is stored: the game calls it before it shows a frame, so nothing the player sees
// can be lost to a kill. Checkpoint and close flush first. Data flows game thread -> queue ->
// writer thread -> inner backend; the inner backend is only used by one thread at a time.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/storage/preference_backend.h"

namespace engine {

class BackgroundCommits : public PreferenceBackend {
public:
    explicit BackgroundCommits(std::unique_ptr<PreferenceBackend> inner);
    ~BackgroundCommits() override;

    PreferenceMap loadAll() override;
    /// Hands the batch to the writer, which from then on answers for it (a failed store is kept
    /// and retried); false only once the store is closed.
    bool commit(const PreferenceBatch& batch) override;
    bool checkpoint() override;
    void close() override;
    /// Waits until every batch handed over is stored, or the writer failed on one. True when
    /// nothing is left waiting.
    bool flush() override;
    bool flushUnlessFailing() override;

private:
    void run();
    /// Stores what is queued (the lock is held on entry and on return; not while storing).
    void storeQueued(std::unique_lock<std::mutex>& lock);

    std::unique_ptr<PreferenceBackend> inner_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<PreferenceBatch> queue_;
    bool writing_ = false;  ///< the writer holds batches taken from the queue
    bool failed_ = false;   ///< the last store failed: the queue's head is what it failed on
    bool retry_ = false;    ///< a hand-over or flush asked to try again after a failure
    bool stopping_ = false, closed_ = false;
    std::thread writer_;
};

}  // namespace engine
