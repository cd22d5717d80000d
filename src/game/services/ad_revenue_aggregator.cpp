#include "game/services/ad_revenue_aggregator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "platform/analytics.h"

namespace game {

std::string_view DruvAdRevenueAggregator::GetEventName(int threshold) {
    switch (threshold) {
        case 2:
            return "TwoAdsShown";
        case 3:
            return "ThreeAdsShown";
        case 5:
            return "FiveAdsShown";
        case 8:
            return "EightAdsShown";
        case 10:
            return "TenAdsShown";
        case 14:
            return "FourteenAdsShown";
        case 18:
            return "EighteenAdsShown";
        case 22:
            return "TwentyTwoAdsShown";
        default:
            return {};
    }
}

void DruvAdRevenueAggregator::OnAdImpression(double revenue) {
    auto& prefs = engine::preferences(world());
    float sum = prefs.getFloat(prefs::TroasCache) + float(revenue);
    int count = prefs.getInt(prefs::AdCount) + 1;
    if (std::find(AD_THRESHOLDS.begin(), AD_THRESHOLDS.end(), count) != AD_THRESHOLDS.end()) {
        std::string_view name = GetEventName(count);
        auto* cloud = platform::CloudAnalytics::of(world());
        if (!cloud)
            engine::log::error("no cloud analytics service: milestone {} not sent", name);
        else if (platform::SendError error = cloud->logEvent(name, {{"value", double(sum)}}))
            engine::log::error("milestone {} failed: {}", name, *error);
    }
    bool cycleGoesOn = count < AD_THRESHOLDS.back();
    prefs.setFloat(prefs::TroasCache, cycleGoesOn ? sum : 0.0f);
    prefs.setInt(prefs::AdCount, cycleGoesOn ? count : 0);
    prefs.save();
}

}  // namespace game
