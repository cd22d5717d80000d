/*
 * Checks the remote settings text, takes it over as a whole or not at all, and runs the advert
 * countdown. ParseAdSettings works on a copy of the current settings, which readLevels, readRules
 * and readTimer fill in turn; the first refusal stops the chain and the copy is dropped. value()
 * feeds it from the analytics manager's entries and then restarts the countdown, which onFrame
 * lowers.
 */
#include "game/services/remote_config_manager.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "game/services/analytics_manager.h"

namespace game {
namespace {

using nlohmann::json;

/// Why a settings text is refused; empty while it is good.
struct Refusal {
    // An empty text means success to ParseAdSettings, so a reader that fails must leave a reason
    // here.
    std::string why;
    /// Records why, and answers false for the reader that refuses.
    bool operator()(std::string reason) {
        why = std::move(reason);
        return false;
    }
};

/// A level-like count in [0, int max]; the refusal says which key.
std::optional<int> countOf(const json& value, std::string_view key, Refusal& refusal) {
    // A number written as 3.0 is parsed as floating point and refused, even though its value is
    // whole.
    if (!value.is_number_integer()) {
        refusal.why = fmt::format("'{}' must be a whole number", key);
        return std::nullopt;
    }
    // The JSON library keeps non-negative whole numbers as unsigned and negative ones as signed,
    // so each branch needs one bound: 2147483648 fails the first, -1 the second.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                   : value.get<int64_t>() < 0) {
        refusal.why =
            fmt::format("'{}' = {} lies outside 0 to {}", key, value.dump(), std::numeric_limits<int>::max());
        return std::nullopt;
    }
    return int(value.get<int64_t>());
}

/// The key's value; null when the key is missing or null.
const json* field(const json& doc, std::string_view key) {
    // The level and rule keys treat null like a missing key; readTimer does its own lookup because
    // it must tell them apart.
    auto it = doc.find(key);
    return it == doc.end() || it->is_null() ? nullptr : &*it;
}

bool readLevels(const json& doc, RemoteAdSettings& s, Refusal& refusal) {
    // The copy still holds the previous list. Clearing it makes a text without the key mean "no
    // listed levels" rather than "keep the old ones".
    s.Interstitial_Levels.clear();
    const json* levels = field(doc, "Interstitial_Levels");
    if (!levels) return true;
    // The size is checked before the loop, so an oversized list is refused without reading its
    // entries.
    if (!levels->is_array() || levels->size() > RemoteConfigManager::kMaxLevels)
        return refusal(fmt::format("'Interstitial_Levels' must be a list of at most {} levels",
                                   RemoteConfigManager::kMaxLevels));
    for (const json& level : *levels) {
        std::optional<int> n = countOf(level, "Interstitial_Levels", refusal);
        if (!n) return false;
        s.Interstitial_Levels.push_back(*n);
    }
    return true;
}

bool readRules(const json& doc, RemoteAdSettings& s, Refusal& refusal) {
    // Defaults are written first for the same reason as in readLevels: a key left out of the new
    // text must not keep its earlier value.
    s.Interstitial_Start_After_Level = 0;
    s.Interstitial_Interval = 1;
    s.Interstitial_Every_Level = false;
    if (const json* start = field(doc, "Interstitial_Start_After_Level")) {
        std::optional<int> n = countOf(*start, "Interstitial_Start_After_Level", refusal);
        if (!n) return false;
        s.Interstitial_Start_After_Level = *n;
    }
    if (const json* interval = field(doc, "Interstitial_Interval")) {
        std::optional<int> n = countOf(*interval, "Interstitial_Interval", refusal);
        if (!n) return false;
        s.Interstitial_Interval = *n;
    }
    if (const json* every = field(doc, "Interstitial_Every_Level")) {
        if (!every->is_boolean()) return refusal("'Interstitial_Every_Level' must be true or false");
        s.Interstitial_Every_Level = every->get<bool>();
    }
    return true;
}

/// The timer keys: missing gives the default, null fails.
bool readTimer(const json& doc, RemoteAdSettings& s, Refusal& refusal) {
    s.Time_Based_Ad = 0;
    s.Time_Based_Ad_Check = false;
    if (auto it = doc.find("Time_Based_Ad"); it != doc.end()) {
        // A value of another type becomes NaN, so the one test below refuses it along with
        // negative and oversized numbers.
        double seconds = it->is_number() ? it->get<double>() : std::nan("");
        if (!std::isfinite(seconds) || seconds < 0 || seconds > RemoteConfigManager::kMaxTimerSeconds)
            return refusal(fmt::format("'Time_Based_Ad' = {} is no number of seconds from 0 to {}",
                                       it->dump(), RemoteConfigManager::kMaxTimerSeconds));
        s.Time_Based_Ad = float(seconds);
    }
    if (auto it = doc.find("Time_Based_Ad_Check"); it != doc.end()) {
        if (!it->is_boolean()) return refusal("'Time_Based_Ad_Check' must be true or false");
        s.Time_Based_Ad_Check = it->get<bool>();
    }
    return true;
}

}  // namespace

bool RemoteConfigManager::ParseAdSettings(std::string_view jsonString) {
    Refusal refusal;
    // Remote_value comes along in the copy and no reader writes it, so parsing by itself does not
    // disturb a running countdown.
    RemoteAdSettings read = *this;
    if (jsonString.size() > kMaxJsonBytes) {
        refusal.why = fmt::format("the text has {} bytes, more than {}", jsonString.size(), kMaxJsonBytes);
    } else {
        // With exceptions off, malformed text yields a discarded value, which is not an object and
        // so fails the next test.
        json doc = json::parse(jsonString, nullptr, /*allow_exceptions=*/false);
        if (!doc.is_object())
            refusal.why = "the text is no JSON object";
        else
            readLevels(doc, read, refusal) && readRules(doc, read, refusal) && readTimer(doc, read, refusal);
    }
    if (!refusal.why.empty()) {
        engine::log::error("JSON Parse Failed: {}", refusal.why);
        return false;
    }
    read.isConfigLoaded = true;
    // Assigns only the settings base, so Gadsme_ad, Odeeo_ad and DefaultValue_Json keep their
    // values.
    static_cast<RemoteAdSettings&>(*this) = std::move(read);
    engine::log::info("Loaded Interval = {}", Interstitial_Interval);
    return true;
}

void RemoteConfigManager::value() {
    DruvAnalysisManager* analytics = DruvAnalysisManager::instance();
    FAIL_NULL(analytics);
    const auto& entries = analytics->remote_Data;
    FAIL_IF(entries.empty(), "RemoteConfigManager: the analytics manager has no remote entries");
    DefaultValue_Json = entries[0].DefaultValue_Json;
    // The result is not needed: after a refusal Time_Based_Ad still holds the last good value, or
    // 0 if there was none, and the countdown restarts from that.
    ParseAdSettings(DefaultValue_Json);
    Remote_value = Time_Based_Ad;
    // The entries are applied one by one, so a list that ends early still leaves the earlier ones
    // in force.
    FAIL_IF(entries.size() < 2, "RemoteConfigManager: no remote entry for the in-game advert");
    Gadsme_ad = entries[1].DefaultValue_Boolean;
    FAIL_IF(entries.size() < 3, "RemoteConfigManager: no remote entry for the audio advert level");
    Odeeo_ad = entries[2].DefaultValue_Number;
}

void RemoteConfigManager::onFrame() {
    // Uses scaled time, so the countdown stands still while a dialog holds the time scale at 0. It
    // is not stopped at zero: 1 s left and a 3 s step give -2.
    if (Time_Based_Ad_Check) Remote_value -= world().time().deltaTime();
}

}  // namespace game
