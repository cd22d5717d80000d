#pragma once
// DruvAdRevenueAggregator: counts paid mediation impressions across launches and reports the
// revenue summed since the cycle began when the count reaches a milestone (2, 3, 5, 8, 10, 14, 18
// and 22 impressions); after the 22nd the count and the sum start over. The count and the sum
// live in the preference store ("AdCount", "TroasCache"), so they survive restarts; the sum is
// kept in single precision.
//
// A scene component; the cloud analytics manager holds it and calls OnAdImpression once per paid
// mediation impression, only while its analytics gate is open. Milestones go straight to the
// cloud analytics service, with the sum as "value" and "USD" as "currency".

#include <array>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class DruvAdRevenueAggregator : public engine::Component {
public:
    static constexpr std::array<int, 8> AD_THRESHOLDS = {2, 3, 5, 8, 10, 14, 18, 22};

    void OnAdImpression(double impressionRevenue);
    /// The milestone event of `threshold` ("TwoAdsShown" ...); "AdsShown" for any other count.
    static std::string_view GetEventName(int threshold);
    void LogTroasFirebaseAdRevenueEvent(float totalRevenue, std::string_view eventName);
};

}  // namespace game
