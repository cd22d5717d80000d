#include "engine/storage/preference_backend.h"

namespace engine {

MemoryPreferenceBackend::MemoryPreferenceBackend(std::shared_ptr<PreferenceMap> stored)
    : stored_(stored ? std::move(stored) : std::make_shared<PreferenceMap>()) {}

PreferenceMap MemoryPreferenceBackend::loadAll() { return *stored_; }

bool MemoryPreferenceBackend::commit(const PreferenceBatch& batch) {
    if (closed_ || refuseCommits) return false;
    // Build the result aside and swap it in, so a batch lands whole like a transaction.
    PreferenceMap next = batch.clearAll ? PreferenceMap{} : *stored_;
    for (const auto& [key, value] : batch.changes) {
        if (value)
            next.insert_or_assign(key, *value);
        else
            next.erase(key);
    }
    stored_->swap(next);
    ++commitCount;
    return true;
}

}  // namespace engine
