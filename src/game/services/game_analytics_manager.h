#pragma once
// ByteBrewAnalyticsManager: the game's wrapper over the game-analytics service
// (platform::GameAnalytics). It counts its own creations ("ByteBrewConstant", about the number of
// launches), starts the service when told to, and sends the level event at each completed level
// ("LEVEL_ANALYSIS" with "LEVEL" and "STATUS", then "LevelStarted" or "LevelEnded") and
// "user_foreground" when the game comes back from a pause.
//
// Every send first asks whether the service is initialised; before it is, events are dropped
// (logged), nothing is queued. A refusal of the service is logged and goes no further: the level
// end that sent the event carries on. The first manager is `instance`; a later one still counts
// itself, then goes. Kept across scene loads when `dontDestroyOnLoad`.

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/world.h"

namespace game {

class ByteBrewAnalyticsManager : public engine::Component {
public:
    enum LevelState : int { Started = 0, Completed = 1, Failed = 2 };

    static inline engine::Ref<ByteBrewAnalyticsManager> instance;

    bool shouldDoInitilization = false;  ///< start the service at creation
    bool dontDestroyOnLoad = true;

    void LevelEvent(LevelState levelState, int levelNumber);
    bool isFirstSession();
    void updateByteBrewConstant();
    void doSdkInitilization();
    static std::string_view stateName(LevelState state);

protected:
    void onCreate() override;
    void onPause(bool paused) override;

private:
    /// False (logged) while the service is missing or not initialised.
    bool ready(std::string_view what) const;
    bool send(std::string_view name, const nlohmann::json& params);
};

}  // namespace game
