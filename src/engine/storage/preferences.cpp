/*
 * Keeps two maps in step: values_ answers reads, and pending_ holds the newest change per key
 * until the backend accepts it. Setters and deletions update both, while commitIfDirty() turns
 * pending_ and clearPending_ into one batch and empties them only after the backend reports
 * success. The constructor fills values_ from the backend, and close() drops the backend, after
 * which reads go on from values_ alone.
 */
#include "engine/storage/preferences.h"

#include <bit>

#include "engine/core/log.h"
#include "engine/storage/background_commits.h"

namespace engine {
namespace {

// Floats compare by bit pattern, so NaN equals itself and -0 differs from 0: "the same value"
// here means "writing it again would store nothing new".
bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    // Once the indexes match, std::get<float>(b) below cannot throw. Int 1 and float 1.0f differ
    // here, so a change of type alone is still stored.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

std::optional<Preferences> Preferences::open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceBackend> backend = openSqlitePreferences(file);
    if (!backend) return std::nullopt;
    return Preferences(std::move(backend));
}

Preferences Preferences::inMemory() { return Preferences(std::make_unique<MemoryPreferenceBackend>()); }

Preferences::Preferences(std::unique_ptr<PreferenceBackend> backend) : backend_(std::move(backend)) {
    if (backend_) values_ = backend_->loadAll();
}

Preferences::Preferences(Preferences&&) noexcept = default;

Preferences& Preferences::operator=(Preferences&& other) noexcept {
    if (this != &other) {
        // Commits this store's own pending changes to its old backend before both are replaced.
        // The moved-from store ends up without a backend, so its own close() returns at once.
        close();
        backend_ = std::move(other.backend_);
        values_ = std::move(other.values_);
        pending_ = std::move(other.pending_);
        clearPending_ = other.clearPending_;
        lastCommitFailed_ = other.lastCommitFailed_;
    }
    return *this;
}

Preferences::~Preferences() { close(); }

const PreferenceValue* Preferences::find(std::string_view key) const {
    auto it = values_.find(key);
    // Points into values_: stale once the key is deleted or the map cleared, while a later set()
    // of the key changes the value behind it.
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t Preferences::getInt(std::string_view key, std::int32_t fallback) const {
    const PreferenceValue* v = find(key);
    const std::int32_t* i = v ? std::get_if<std::int32_t>(v) : nullptr;
    return i ? *i : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const PreferenceValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const PreferenceValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

void Preferences::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void Preferences::setFloat(std::string_view key, float value) { set(key, value); }
void Preferences::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void Preferences::set(std::string_view key, PreferenceValue value) {
    // Games often write the same value every frame; that must not cost a transaction.
    auto it = values_.find(key);
    if (it != values_.end() && sameValue(it->second, value)) return;
    if (it == values_.end())
        it = values_.emplace(std::string(key), value).first;
    else
        it->second = value;
    // One entry per key: setting 5 and then 7 before a commit sends only 7, and a set after a
    // deletion replaces the deletion.
    pending_.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::hasKey(std::string_view key) const { return find(key) != nullptr; }

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::deleteAll() {
    if (values_.empty() && !isDirty()) return;
    values_.clear();
    // Older changes are moot once the batch starts with a clear: set a, deleteAll(), set b sends
    // the clear and b alone.
    pending_.clear();
    clearPending_ = true;
}

bool Preferences::commitIfDirty() {
    if (!isDirty()) return true;
    if (!backend_) return false;
    PreferenceBatch batch;
    batch.clearAll = clearPending_;
    batch.changes.reserve(pending_.size());
    for (const auto& [key, value] : pending_) batch.changes.emplace_back(key, value);

    if (!backend_->commit(batch)) {
        // Keep everything pending: the next frame retries it whole, with whatever came since.
        if (!lastCommitFailed_) {
            log::error("preferences: commit of {} change(s) failed; kept in memory, will retry",
                       batch.changes.size());
        }
        lastCommitFailed_ = true;
        return false;
    }
    if (lastCommitFailed_) log::info("preferences: commits work again");
    lastCommitFailed_ = false;
    pending_.clear();
    clearPending_ = false;
    return true;
}

void Preferences::storeInBackground() {
    // A store already wrapped stays as it is, so a repeated call does not stack a second wrapper.
    if (!backend_ || dynamic_cast<BackgroundCommits*>(backend_.get())) return;
    backend_ = std::make_unique<BackgroundCommits>(std::move(backend_));
}

bool Preferences::checkpoint() {
    // Goes first so the checkpoint can cover it. The checkpoint runs even after a failed commit,
    // hence the combined result.
    bool committed = commitIfDirty();
    if (!backend_) return false;
    return backend_->checkpoint() && committed;
}

void Preferences::close() {
    if (!backend_) return;
    commitIfDirty();
    backend_->checkpoint();
    backend_->close();
    // Without a backend, a second close() and the destructor do nothing.
    backend_.reset();
}

}  // namespace engine
