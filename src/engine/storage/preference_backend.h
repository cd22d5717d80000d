#pragma once
// Where preferences are kept between runs: the small interface behind engine::Preferences.
//
// Preferences owns the values in memory; a backend only reads them all once when the store opens
// and then takes batches of changes. Data flows one way after the load: memory -> backend. A batch
// is written whole or not at all, so a purchase that sets several keys in one frame never lands
// half-stored. Two backends exist: SQLite on a file (the game) and a map in memory (tests).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One stored value. A key holds exactly one of these at a time.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

/// Every key of a store; std::less<> lets lookups take a string_view without a copy.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The changes of one commit. `clearAll` runs first, then `changes` in key order;
/// a change without a value deletes its key.
struct PreferenceBatch {
    bool clearAll = false;
    std::vector<std::pair<std::string, std::optional<PreferenceValue>>> changes;
};

class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;

    /// Everything stored, read once when the store opens.
    virtual PreferenceMap loadAll() = 0;
    /// Writes the batch in one transaction. False (and logged) when nothing of it was stored.
    virtual bool commit(const PreferenceBatch& batch) = 0;
    /// Moves what the journal holds into the main file. True when there is nothing left to do.
    virtual bool checkpoint() = 0;
    /// Releases the file. Commits after this fail.
    virtual void close() = 0;
    /// Waits until every commit handed over is stored (a backend that stores on another thread);
    /// true when nothing is left waiting.
    virtual bool flush() { return true; }
    /// As flush(), but while storing fails (the file held by another program, a full disk) it
    /// only asks for a retry and does not wait: a frame is not held up by what waiting cannot cure.
    virtual bool flushUnlessFailing() { return flush(); }
};

/// Keeps the "stored" map in shared memory, so a test can reopen a store from the same map.
/// `refuseCommits` makes every commit fail, as a full disk would.
class MemoryPreferenceBackend : public PreferenceBackend {
public:
    explicit MemoryPreferenceBackend(std::shared_ptr<PreferenceMap> stored = nullptr);

    PreferenceMap loadAll() override;
    bool commit(const PreferenceBatch& batch) override;
    bool checkpoint() override { return true; }
    void close() override { closed_ = true; }

    const std::shared_ptr<PreferenceMap>& stored() const { return stored_; }
    bool refuseCommits = false;
    int commitCount = 0;  ///< Batches stored so far; lets tests see that clean frames write nothing.

private:
    std::shared_ptr<PreferenceMap> stored_;
    bool closed_ = false;
};

/// Opens (or creates) the SQLite store at `file`, and keeps other processes of the game away from
/// it while it is open. A regular file that is damaged or foreign is renamed to
/// "<file>.damaged-<n>" with a logged error and a new, empty store takes its place; a path that is
/// no regular file (a folder, a pipe, a device) is left alone, and the store then lives in memory
/// for this run (logged), as when no new store can be made. Null (logged) when the store is there
/// but held: by another process of the game, or locked by another program for longer than a few
/// seconds of retrying. The player's progress is then neither shown as empty nor overwritten.
std::unique_ptr<PreferenceBackend> openSqlitePreferences(const std::filesystem::path& file);

}  // namespace engine
