#pragma once
// The game's persistent preferences: 32-bit ints, 32-bit floats and texts under string keys.
//
// Values live in memory; reads never touch the disk. A write changes memory and marks the store
// dirty. The world calls commitIfDirty() once at the end of every frame, which hands every change
// since the last commit to the backend as ONE transaction: a purchase that sets several keys in a
// frame is stored whole or not at all. Data flows game -> memory -> backend, and back only once,
// when the store opens.
//
// Rules of the values:
// - An absent key reads as the default given (0, 0.0f or "" unless another is passed).
// - A key holds one type at a time. Setting it with another type replaces the old value; reading
//   it as a type it does not hold returns the default (getInt on a float key gives the default,
//   it is not converted).
// - Floats come back bit for bit, -0.0f, infinities and NaN (with its payload) included.
// - Keys and texts are any bytes (quotes, SQL-looking text, UTF-8, even NUL); they are only ever
//   bound as parameters, never spliced into SQL.
// - A commit that fails (disk full, file gone) is logged, and its changes stay in memory and
//   pending: the next commitIfDirty() retries them together with anything newer.
// - One thread: the game's main thread owns the store.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/preference_backend.h"

namespace engine {

class Preferences {
public:
    /// The SQLite store at `file` (WAL, synchronous=NORMAL, no automatic checkpoints). A damaged
    /// or foreign file is moved aside and the game starts with defaults; nothing (logged) when
    /// another process holds the store (see openSqlitePreferences).
    static std::optional<Preferences> open(const std::filesystem::path& file);
    /// A store that lives only in memory, for tests.
    static Preferences inMemory();

    explicit Preferences(std::unique_ptr<PreferenceBackend> backend);
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    /// Closes the store (see close()).
    ~Preferences();

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// True when the key holds a value of any type.
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    /// Commits now. Same as commitIfDirty(); for game code that wants it said out loud.
    bool save() { return commitIfDirty(); }
    /// Stores every change since the last commit in one transaction. True when nothing is left
    /// pending (also when there was nothing to do).
    bool commitIfDirty();
    /// Commits what is pending, then folds the journal into the main file. Cheap enough for scene
    /// loads, pause and quit, too slow for every frame.
    bool checkpoint();
    /// From now on commits are stored on a thread of their own (BackgroundCommits): a commit
    /// only hands its batch over, in order. Call it once no other thread is being loaded (a new
    /// thread waits for the library loader).
    void storeInBackground();
    /// Waits until every commit handed over is stored; true when nothing is left waiting.
    bool flush() { return backend_ && backend_->flush(); }
    /// Before a frame is shown: flush(), unless storing fails now (see PreferenceBackend).
    bool flushUnlessFailing() { return backend_ && backend_->flushUnlessFailing(); }
    /// Commits, checkpoints and releases the file. Reads still work afterwards; writes stay in
    /// memory only.
    void close();

    bool isDirty() const { return clearPending_ || !pending_.empty(); }
    /// The value a key holds, whatever its type; null when absent (tools and the script driver).
    const PreferenceValue* find(std::string_view key) const;

private:
    void set(std::string_view key, PreferenceValue value);

    std::unique_ptr<PreferenceBackend> backend_;
    PreferenceMap values_;
    /// Changes since the last stored commit; no value means the key was deleted.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    bool clearPending_ = false;
    bool lastCommitFailed_ = false;  // only the first failure of a streak logs as an error
};

}  // namespace engine
