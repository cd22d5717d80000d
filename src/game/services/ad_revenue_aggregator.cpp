/*
 * Keeps a running count and revenue sum in the preferences and turns chosen counts into analytics
 * events. Each impression reads both values, adds itself, reports if the new count is a milestone,
 * then writes both back or clears them. No state is held in the object.
 */
#include "game/services/ad_revenue_aggregator.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "platform/analytics.h"

namespace game {

std::string_view DruvAdRevenueAggregator::GetEventName(int threshold) {
    static constexpr std::pair<int, std::string_view> kNames[] = {
        {2, "TwoAdsShown"},  {3, "ThreeAdsShown"},     {5, "FiveAdsShown"},      {8, "EightAdsShown"},
        {10, "TenAdsShown"}, {14, "FourteenAdsShown"}, {18, "EighteenAdsShown"}, {22, "TwentyTwoAdsShown"}};
    for (auto [count, name] : kNames)
        if (count == threshold) return name;
    return "AdsShown";
}

void DruvAdRevenueAggregator::LogTroasFirebaseAdRevenueEvent(float totalRevenue, std::string_view eventName) {
    auto* cloud = platform::CloudAnalytics::of(world());
    FAIL_IF(!cloud, fmt::format("no cloud analytics service: milestone {} not sent", eventName));
    // A failed send is only logged; the caller moves the count on, so that milestone isn't sent
    // again in this cycle.
    if (platform::SendError error =
            cloud->logEvent(eventName, {{"value", double(totalRevenue)}, {"currency", "USD"}})) {
        engine::log::error("milestone {} failed: {}", eventName, *error);
        return;
    }
    engine::log::info("[AdAggregator] Fired '{}' with revenue: {}", eventName, totalRevenue);
}

void DruvAdRevenueAggregator::OnAdImpression(double impressionRevenue) {
    auto& prefs = engine::preferences(world());
    float sum = prefs.getFloat(prefs::TroasCache) + float(impressionRevenue);
    int count = prefs.getInt(prefs::AdCount) + 1;
    // The new count is tested, so the reported sum includes this impression.
    if (std::find(AD_THRESHOLDS.begin(), AD_THRESHOLDS.end(), count) != AD_THRESHOLDS.end())
        LogTroasFirebaseAdRevenueEvent(sum, GetEventName(count));
    // False at count 22: that milestone is reported first, then both values return to zero and the
    // next impression counts as 1.
    bool cycleGoesOn = count < AD_THRESHOLDS.back();
    prefs.setFloat(prefs::TroasCache, cycleGoesOn ? sum : 0.0f);
    prefs.setInt(prefs::AdCount, cycleGoesOn ? count : 0);
    prefs.save();
}

}  // namespace game
