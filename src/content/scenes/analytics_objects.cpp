/*
 * Builds the objects that carry analytics and remote settings, and links them by events. The main
 * scene's builder calls addSceneAnalytics, which copies the shipped settings into typed entries
 * and then chains the two managers through subscriptions. The session manager is added last and
 * outlives the scene, so rebuilding the scene reuses it. The consent scene calls
 * addLaunchAnalytics on its own.
 */
#include "content/scenes/analytics_objects.h"

#include "engine/core/world.h"
#include "game/services/ad_revenue_aggregator.h"
#include "game/services/analytics_manager.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/play_time_tracker.h"
#include "game/services/remote_config_manager.h"
#include "platform/remote_config.h"

namespace content {
namespace {

using Entry = game::DruvAnalysisManager::FirebaseRemoteData;

/// An entry named `key` of `type`, holding the shipped value of that key as its designer value.
Entry entry(const platform::ConfigValues& shipped, const char* key,
            game::DruvAnalysisManager::DataType type) {
    Entry e;
    e.name = key;
    e.type = type;
    // A key that is not among the shipped values leaves the entry with just its name and type set.
    for (const auto& [name, value] : shipped) {
        if (name != key) continue;
        e.DefaultValue_Json = e.DefaultValue_String = value.text;
        e.DefaultValue_Boolean = value.boolean();
        // Text that does not parse as a number gives 0.
        e.DefaultValue_Number = int(value.number().value_or(0));
    }
    return e;
}

void addSessionManager(engine::World& w) {
    if (game::DruvSessionAnalyticsManager::Instance) return;  // the launch's one is counting
    engine::Object& holder = w.createObject("DruvSessionAnalyticsManager");
    // Keeps the holder across scene loads, so the check above can find its manager when the scene
    // is built again.
    w.dontDestroyOnLoad(holder);
    auto& session = holder.addComponent<game::DruvSessionAnalyticsManager>();
    session.for1minutes = session.for2minutes = session.for3minutes = session.for4minutes =
        session.for5minutes = session.for10minutes = session.for15minutes = session.for20minutes =
            session.for25minutes = session.for30minutes = session.for35minutes = session.for40minutes = true;
}

}  // namespace

void addSceneAnalytics(engine::World& w) {
    engine::Object& holder = w.createObject("DruvAnalysisManager");
    auto& analytics = holder.addComponent<game::DruvAnalysisManager>();
    analytics.adRevenueAggregator = &holder.addComponent<game::DruvAdRevenueAggregator>();
    platform::ConfigValues shipped;
    // Without a RemoteConfig in the world the list stays empty, and the three entries below get no
    // designer values.
    if (auto* remote = platform::RemoteConfig::of(w)) shipped = remote->allValues();
    analytics.remote_Data = {entry(shipped, kRemoteAdsSettings, game::DruvAnalysisManager::JSON),
                             entry(shipped, kRemoteInGameAd, game::DruvAnalysisManager::BOOLEAN),
                             entry(shipped, kRemoteAudioAdLevel, game::DruvAnalysisManager::NUMBER)};
    auto& remote = w.createObject("RemoteConfigManager").addComponent<game::RemoteConfigManager>();
    // The callbacks hold Refs and test them on each call, so an event raised after its target is
    // destroyed does nothing.
    engine::Ref<game::DruvAnalysisManager> manager(&analytics);
    engine::Ref<game::RemoteConfigManager> settings(&remote);
    analytics.OnFirebaseInitialized.subscribe([manager] {
        if (manager) manager->FetchFireBase();
    });
    analytics.OnRemoteConfigInitialized.subscribe([settings] {
        if (settings) settings->value();
    });
    addSessionManager(w);
}

// Unlike addSessionManager, this does not look for an earlier instance: each call creates another
// holder.
void addLaunchAnalytics(engine::World& w) {
    engine::Object& holder = w.createObject("Analytics");
    holder.addComponent<game::DruvPlayTimeTracker>();
    holder.addComponent<game::ByteBrewAnalyticsManager>().shouldDoInitilization = true;
}

}  // namespace content
