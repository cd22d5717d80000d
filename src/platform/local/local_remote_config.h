#pragma once
// The local remote configuration service. The values it ships with (the in-app defaults) are read
// from the game's remote_settings.json in its data folder; the values "on the server" are those
// defaults with the override file remote_settings.json beside the preference store laid over
// them, read afresh at every fetch, so editing that file changes what the next fetch brings.
// Both files are one JSON object of keys; a value that is text is taken as it stands, any other
// value (object, array, number, boolean) as its JSON text.
//
// A fetch ends in the next frame: completed with the fetched values, or as scripted (cancelled,
// faulted, throttled for a while, still pending). With no internet, or an override file that is
// no JSON object or is larger than kMaxFileBytes, it faults and fetches nothing. Activation ends in
// the frame after it is asked for. Writes nothing of its own: the game reports what it does with
// the values through analytics.

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>

#include "platform/local/frame_queue.h"
#include "platform/remote_config.h"

namespace platform::local {

enum class FetchOutcome { Completed, Cancelled, Faulted, Throttled, Pending };

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr std::string_view kFileName = "remote_settings.json";
    static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

    LocalRemoteConfig(engine::World& world, std::filesystem::path defaultsFile,
                      std::filesystem::path overrideFile);
    static LocalRemoteConfig& install(engine::World& world, const std::filesystem::path& dataFolder);
    static LocalRemoteConfig* of(const engine::World& world);

    void fetch(double cacheSeconds, std::function<void(const FetchCompletion&)> done) override;
    FetchInfo info() const override { return info_; }
    void activate(std::function<void(bool changed)> done) override;
    ConfigValues allValues() const override { return active_; }

    /// The next fetch ends so (then fetches go back to reading the file); `throttleSeconds` is
    /// how long a throttled fetch holds the service back.
    void scriptFetch(FetchOutcome outcome, double throttleSeconds = 60);
    /// Replaces the override file with `json` (written as given); false when it cannot be written.
    bool writeOverride(std::string_view json);
    bool removeOverride();
    const std::filesystem::path& overrideFile() const { return overrideFile_; }
    int fetches() const { return fetches_; }

private:
    /// The server's values, or nothing (logged) when the override file cannot be used.
    std::optional<ConfigValues> serverValues() const;
    FetchOutcome nextOutcome();

    engine::World& world_;
    std::filesystem::path overrideFile_;
    ConfigValues defaults_, active_;
    std::optional<ConfigValues> fetched_;
    FetchInfo info_;
    FrameQueue queue_;
    std::deque<std::pair<FetchOutcome, double>> scripted_;
    int fetches_ = 0;
};

/// One JSON object as remote values, in the document's key order; nothing when `text` is no object.
std::optional<ConfigValues> parseConfigValues(std::string_view text);

}  // namespace platform::local
