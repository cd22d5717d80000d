#pragma once
// The remote configuration service, as the game's analytics manager sees it: fetch the values the
// service holds, read how the last fetch went, activate what was fetched, read the active values.
//
// A world service (RemoteConfig::of); here the local stand-in of platform/local/local_remote_config.h
// answers, a phone build puts the vendor's service behind the same calls. Every completion arrives
// on the main thread in a later frame than the call that asked for it, never inside it. Data
// flows service -> game: the active values are the shipped defaults until an activation puts the
// fetched ones in their place.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/world.h"

namespace platform {

/// How a fetch call itself ended: cancelled, faulted, or neither (it completed).
struct FetchCompletion {
    bool cancelled = false;
    bool faulted = false;
};

enum class FetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    FetchFailureReason failureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledEndTime{};  ///< while throttled, no fetch is made before
    std::chrono::system_clock::time_point fetchTime{};         ///< of the last successful fetch
};

/// One remote value: the service hands out text and reads it as the caller asks.
struct ConfigValue {
    std::string text;
    /// The text as a number; nothing when it is not one (or not finite).
    std::optional<double> number() const;
    /// "true" or "1" (any letter case) reads true, everything else false.
    bool boolean() const;
    bool operator==(const ConfigValue&) const = default;
};

using ConfigValues = std::vector<std::pair<std::string, ConfigValue>>;

class RemoteConfig : public engine::Service {
public:
    static RemoteConfig& install(engine::World& world, std::unique_ptr<RemoteConfig> service);
    static RemoteConfig* of(const engine::World& world) { return world.service<RemoteConfig>(); }

    /// A fetch that takes cached values only when younger than `cacheSeconds` (0: always fresh).
    virtual void fetch(double cacheSeconds, std::function<void(const FetchCompletion&)> done) = 0;
    virtual FetchInfo info() const = 0;
    /// Makes the last fetched values the active ones; `done(true)` when they changed anything.
    virtual void activate(std::function<void(bool changed)> done) = 0;
    /// The active values, in the service's order of keys.
    virtual ConfigValues allValues() const = 0;
};

}  // namespace platform
