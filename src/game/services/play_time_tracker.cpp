/*
 * Adds up play time across launches and raises an event at whole minutes, and separately times the
 * current launch against a table of thresholds. The total and the last reported minute are static;
 * onCreate loads the total from the preference store, onFrame advances it, and pause, focus loss,
 * quit and an autosave timer write it back through SaveToPrefs. The launch timer shares none of
 * that state: countSession waits in real seconds, hands matching table rows to SendAnalytics and
 * then raises the row's event.
 */
#include "game/services/play_time_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/analytics_manager.h"
#include "game/services/number_text.h"
#include "platform/analytics.h"

namespace game {
namespace {

// Firebase Analytics accepts event names of up to 40 characters.
constexpr std::size_t kMaxEventName = 40;

// The static methods have no world of their own, so the store is reached through the tracker's
// world; null when there is no tracker.
engine::Preferences* storeOf(const engine::Ref<DruvPlayTimeTracker>& tracker) {
    return tracker ? &engine::preferences(tracker->world()) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// DruvPlayTimeTracker

int DruvPlayTimeTracker::GetTotalMinutes() { return int(std::floor(float(TotalSecondsPlayed) / 60.0f)); }

void DruvPlayTimeTracker::onCreate() {
    // A later tracker leaves before it reads the store, so the running total is not replaced by an
    // older saved one.
    if (_instance && _instance.get() != this) {
        world().destroy(object());
        return;
    }
    _instance = this;
    world().dontDestroyOnLoad(object());
    auto& prefs = engine::preferences(world());
    TotalSecondsPlayed =
        prefs.hasKey(prefs::PlaytimeTotalSeconds)
            ? std::max(0.0, numbers::readInvariant(prefs.getString(prefs::PlaytimeTotalSeconds)))
            : 0.0;
    // With 150 s stored this starts at 2, so the next report is minute 3, at 180 s.
    _lastReportedMinutes = GetTotalMinutes();  // minutes played before are not reported again
    _saveTimer = 0;
    _isActive = hasFocus_;
}

void DruvPlayTimeTracker::onFrame() {
    if (!_isActive) return;
    float dt = useUnscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime();
    if (dt > 0) TotalSecondsPlayed += dt;
    int minutes = GetTotalMinutes();
    // A frame that crosses several minutes reports only the last: from 59 s to 185 s raises 3
    // once, not 1 and 2.
    if (minutes > _lastReportedMinutes) {
        _lastReportedMinutes = minutes;
        OnMinutePassed.raise(minutes);
        if (sendFirebaseMinuteEvents) SendFirebaseMinuteEvent(minutes);
    }
    _saveTimer += dt;
    if (_saveTimer >= autosaveIntervalSeconds) {
        _saveTimer = 0;
        SaveToPrefs();
    }
}

void DruvPlayTimeTracker::onPause(bool paused) {
    // Resuming alone does not restart the count; the game must also have focus.
    _isActive = !paused && hasFocus_;
    if (paused) SaveToPrefs();
}

void DruvPlayTimeTracker::onFocus(bool focused) {
    hasFocus_ = focused;
    _isActive = focused;
    if (!focused) SaveToPrefs();
}

// The total and the reported minute go back together: with the minute left at 10, minutes 1 to 10
// of the new count would pass unreported. Saving at once keeps the old total from returning at the
// next launch.
void DruvPlayTimeTracker::ResetPlaytime() {
    TotalSecondsPlayed = 0;
    _lastReportedMinutes = 0;
    SaveToPrefs();
}

void DruvPlayTimeTracker::SaveToPrefs() {
    engine::Preferences* prefs = storeOf(_instance);
    FAIL_IF(!prefs, "no play-time tracker: the play time is not saved");
    prefs->setString(prefs::PlaytimeTotalSeconds, numbers::invariantText(TotalSecondsPlayed));
    prefs->save();
}

// The prefix "game_" with 5 gives "game_5_minutes", and with 1 "game_1_minute". The prefix "7
// Days" with 5 gives "event_7_days5_minutes". The cut to length comes last, so the added "event_"
// counts towards the limit.
std::string DruvPlayTimeTracker::minuteEventName(std::string_view prefix, int minutes) {
    std::string name = fmt::format("{}{}_{}", prefix, minutes, minutes == 1 ? "minute" : "minutes");
    for (char& c : name) {
        // std::isalnum is undefined for negative values, hence the unsigned cast. The 0x80 bound
        // turns each byte of a non-ASCII character into "_", whatever the locale.
        auto u = static_cast<unsigned char>(c);
        c = std::isalnum(u) && u < 0x80 ? char(std::tolower(u)) : '_';
    }
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) name = "event_" + name;
    if (name.size() > kMaxEventName) name.resize(kMaxEventName);
    return name;
}

// The event carries no parameters, so the minute is found only in its name. A failed send is
// logged and not repeated, as onFrame has already moved on to this minute.
void DruvPlayTimeTracker::SendFirebaseMinuteEvent(int minutes) {
    std::string name = minuteEventName(firebaseEventPrefix, minutes);
    auto* cloud = platform::CloudAnalytics::of(world());
    FAIL_IF(!cloud, fmt::format("no cloud analytics service: '{}' not sent", name));
    if (platform::SendError error = cloud->logEvent(name, platform::EventParams::object()))
        engine::log::error("play-time event '{}' failed: {}", name, *error);
}

// ---------------------------------------------------------------------------------------------
// DruvSessionAnalyticsManager

namespace {
/// One per SessionThreshold, in its order; the name is the event's.
struct Threshold {
    int seconds;
    std::string_view name;
    // A pointer to member, because the switches belong to each manager; the events are static, so
    // a plain pointer serves for them.
    bool DruvSessionAnalyticsManager::*enabled;
    engine::Event<>* raised;
};
using M = DruvSessionAnalyticsManager;
// Keep the rows in ascending order: countSession takes the length of its count from the last one.
const std::array<Threshold, M::kThresholds> kThresholdTable = {{
    {60, "Session_1_Minutes", &M::for1minutes, &M::on1minuteMethod},
    {120, "Session_2_Minutes", &M::for2minutes, &M::on2minuteMethod},
    {180, "Session_3_Minutes", &M::for3minutes, &M::on3minuteMethod},
    {240, "Session_4_Minutes", &M::for4minutes, &M::on4minuteMethod},
    {300, "Session_5_Minutes", &M::for5minutes, &M::on5minuteMethod},
    {600, "Session_10_Minutes", &M::for10minutes, &M::on10minuteMethod},
    {900, "Session_15_Minutes", &M::for15minutes, &M::on15minuteMethod},
    {1200, "Session_20_Minutes", &M::for20minutes, &M::on20minuteMethod},
    {1500, "Session_25_Minutes", &M::for25minutes, &M::on25minuteMethod},
    {1800, "Session_30_Minutes", &M::for30minutes, &M::on30minuteMethod},
    {2100, "Session_35_Minutes", &M::for35minutes, &M::on35minuteMethod},
    {2400, "Session_40_Minutes", &M::for40minutes, &M::on40minuteMethod},
}};
}  // namespace

engine::Routine DruvSessionAnalyticsManager::countSession() {
    co_await engine::realSeconds(0.5f);
    currentMinutes = 0;
    // Checked once, half a second in: without an analytics manager by then, this component reports
    // no thresholds and raises none of their events.
    if (!DruvAnalysisManager::instance()) co_return;
    for (int counter = 0; counter <= kThresholdTable.back().seconds; ++counter) {
        co_await engine::realSeconds(1.0f);
        for (const Threshold& t : kThresholdTable) {
            // The switch is read when its second comes up, so it can still be changed until then.
            // The wait precedes the check, so counter 60 is reached after 61 one-second waits.
            if (t.seconds != counter || !(this->*t.enabled)) continue;
            SendAnalytics(t.name);
            // Set before the event is raised, so listeners read the new value. This and the event
            // do not depend on whether SendAnalytics got through its gate.
            currentMinutes = t.seconds / 60;
            if (!t.raised->empty()) t.raised->raise();
        }
    }
}

void DruvSessionAnalyticsManager::SendAnalytics(std::string_view eventName) {
    DruvAnalysisManager* analytics = DruvAnalysisManager::Instance.get();
    if (!analytics || !analytics->sendAnalytics) return;
    // The attribution service is optional, and its failure does not hold back the cloud event
    // below.
    if (auto* attribution = platform::Attribution::of(world())) {
        if (platform::SendError error = attribution->sendEvent("SESSION", {{"SESSION", eventName}}))
            engine::log::error("session event failed: {}", *error);
    }
    analytics->logEvent(eventName);
}

}  // namespace game
