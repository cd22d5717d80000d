/*
 * Serves remote settings from local files, so that the game can run its fetch and activate cycle
 * without a server. Values move through three stores: the defaults loaded once by the constructor,
 * the result of the last completed fetch, and the active set that the game reads. A fetch settles
 * its outcome and reads the override file at the time of the call, but changes the shared state
 * and calls back only when its queued step runs. Activation then moves the fetched values into the
 * active set and empties the fetched store. Scripted outcomes are used up one per fetch, before
 * the file is consulted again.
 */
#include "platform/local/local_remote_config.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace platform::local {
namespace {

using Clock = std::chrono::system_clock;

/// The whole file, or nothing (logged) when it is unreadable or too large; `missing` tells apart
/// a file that is simply not there.
std::optional<std::string> readCapped(const std::filesystem::path& file, bool& missing) {
    std::error_code ec;
    missing = !std::filesystem::exists(file, ec);
    if (missing) return std::nullopt;
    // The size is tested before anything is read, so an oversized file is never loaded. The limit
    // itself is allowed: 65536 bytes pass, 65537 do not.
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > LocalRemoteConfig::kMaxFileBytes) {
        engine::log::error("remote settings {} are larger than {} bytes; not used", file.string(),
                           LocalRemoteConfig::kMaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        engine::log::error("remote settings {} cannot be read; not used", file.string());
        return std::nullopt;
    }
    return text.str();
}

/// `over` laid over `base`: its keys replace theirs in place, new keys follow.
ConfigValues layered(ConfigValues base, const ConfigValues& over) {
    for (const auto& entry : over) {
        const auto& key = entry.first;  // named, not bound: a lambda captures it on every compiler
        const auto& value = entry.second;
        // With base a=1, b=2 and over b=3, c=4 the result is a=1, b=3, c=4. Keeping places matters
        // to activate, which compares whole lists: an override that repeats a default leaves the
        // list equal.
        auto it = std::find_if(base.begin(), base.end(), [&](const auto& kv) { return kv.first == key; });
        if (it != base.end())
            it->second = value;
        else
            base.emplace_back(key, value);
    }
    return base;
}

}  // namespace

std::optional<ConfigValues> parseConfigValues(std::string_view text) {
    // Without exceptions a syntax error yields a discarded value, which is no object, so broken
    // text and a bare array or number leave by the same return.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    ConfigValues values;
    // The JSON type is not kept: "5" as text and 5 as a number both become the value 5, while [1,
    // 2] becomes [1,2].
    for (const auto& [key, value] : doc.items())
        values.emplace_back(key, ConfigValue{value.is_string() ? value.get<std::string>() : value.dump()});
    return values;
}

LocalRemoteConfig::LocalRemoteConfig(engine::World& world, std::filesystem::path defaultsFile,
                                     std::filesystem::path overrideFile)
    : world_(world), overrideFile_(std::move(overrideFile)), queue_(world) {
    bool missing = false;
    std::optional<std::string> text = readCapped(defaultsFile, missing);
    std::optional<ConfigValues> values = text ? parseConfigValues(*text) : std::nullopt;
    if (!values)
        engine::log::error("the shipped remote settings {} are missing or no JSON object; none are active",
                           defaultsFile.string());
    else
        defaults_ = std::move(*values);
    active_ = defaults_;
}

LocalRemoteConfig& LocalRemoteConfig::install(engine::World& world, const std::filesystem::path& dataFolder) {
    // An empty data folder gives an empty override path, which turns the override off:
    // serverValues then answers the defaults and writeOverride refuses.
    auto service = std::make_unique<LocalRemoteConfig>(
        world, std::filesystem::path(ARDENT_DATA_DIR) / kFileName,
        dataFolder.empty() ? std::filesystem::path() : dataFolder / kFileName);
    return static_cast<LocalRemoteConfig&>(RemoteConfig::install(world, std::move(service)));
}

LocalRemoteConfig* LocalRemoteConfig::of(const engine::World& world) {
    // The cast gives null when no service is installed or when the installed one is another
    // implementation.
    return dynamic_cast<LocalRemoteConfig*>(RemoteConfig::of(world));
}

std::optional<ConfigValues> LocalRemoteConfig::serverValues() const {
    if (overrideFile_.empty()) return defaults_;
    bool missing = false;
    std::optional<std::string> text = readCapped(overrideFile_, missing);
    // An absent override is the normal case and means plain defaults. Only a file that is there
    // but unusable gives nothing, which makes the fetch fault.
    if (missing) return defaults_;
    if (!text) return std::nullopt;
    std::optional<ConfigValues> over = parseConfigValues(*text);
    if (!over) {
        engine::log::error("remote settings {} are no JSON object; not used", overrideFile_.string());
        return std::nullopt;
    }
    return layered(defaults_, *over);
}

FetchOutcome LocalRemoteConfig::nextOutcome() {
    if (scripted_.empty()) return FetchOutcome::Completed;
    FetchOutcome outcome = scripted_.front().first;
    // The hold starts when the fetch is asked for and outlives this script entry. After a throttle
    // of 60 seconds, a fetch 20 seconds later with an empty script still comes out throttled.
    if (outcome == FetchOutcome::Throttled)
        info_.throttledEndTime = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(scripted_.front().second));
    scripted_.pop_front();
    return outcome;
}

void LocalRemoteConfig::fetch(double, std::function<void(const FetchCompletion&)> done) {
    ++fetches_;
    FetchOutcome outcome = nextOutcome();
    std::optional<ConfigValues> values;
    if (outcome == FetchOutcome::Completed) {
        // Only a would-be completion is tested against the hold, the connection and the file;
        // other scripted outcomes pass as they are. The order also means that the file is not read
        // while held back or offline.
        if (Clock::now() < info_.throttledEndTime)
            outcome = FetchOutcome::Throttled;  // the service still holds us back
        else if (!world_.device().internetReachable() || !(values = serverValues()))
            outcome = FetchOutcome::Faulted;
    }
    queue_.later([this, outcome, values = std::move(values), done = std::move(done)] {
        FetchCompletion completion;
        completion.cancelled = outcome == FetchOutcome::Cancelled;
        // A throttled fetch counts as faulted too, with the reason told apart only in info_. A
        // pending one sets neither flag, yet its callback still runs.
        completion.faulted = outcome == FetchOutcome::Faulted || outcome == FetchOutcome::Throttled;
        switch (outcome) {
            case FetchOutcome::Completed:
                info_.lastFetchStatus = FetchStatus::Success;
                info_.failureReason = FetchFailureReason::None;
                info_.fetchTime = Clock::now();
                // Only a completed fetch writes here, so values fetched earlier and not yet
                // activated survive a later failure.
                fetched_ = values;
                break;
            case FetchOutcome::Pending:
                info_.lastFetchStatus = FetchStatus::Pending;
                break;
            case FetchOutcome::Throttled:
                info_.lastFetchStatus = FetchStatus::Failure;
                info_.failureReason = FetchFailureReason::Throttled;
                break;
            case FetchOutcome::Cancelled:
            case FetchOutcome::Faulted:
                info_.lastFetchStatus = FetchStatus::Failure;
                info_.failureReason = FetchFailureReason::Error;
                break;
        }
        done(completion);
    });
}

void LocalRemoteConfig::activate(std::function<void(bool changed)> done) {
    queue_.later([this, done = std::move(done)] {
        bool changed = false;
        // With nothing fetched since the last activation the active values stay, and the caller
        // hears false.
        if (fetched_) {
            changed = *fetched_ != active_;
            active_ = std::move(*fetched_);
            fetched_.reset();
        }
        done(changed);
    });
}

void LocalRemoteConfig::scriptFetch(FetchOutcome outcome, double throttleSeconds) {
    scripted_.emplace_back(outcome, throttleSeconds);
}

// The text is not parsed here, so malformed JSON is written and shows up as a faulted fetch later.
bool LocalRemoteConfig::writeOverride(std::string_view json) {
    if (overrideFile_.empty()) return false;
    std::ofstream out(overrideFile_, std::ios::binary | std::ios::trunc);
    out << json;
    return bool(out.flush());
}

bool LocalRemoteConfig::removeOverride() {
    std::error_code ec;
    // A file that was not there is no error to remove, so the answer is true in that case as well.
    std::filesystem::remove(overrideFile_, ec);
    return !ec;
}

}  // namespace platform::local
