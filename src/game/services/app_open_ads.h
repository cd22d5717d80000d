#pragma once
// App-open adverts of the second network: AppOpenAdManager loads them through a waterfall of three
// advert units and shows one; AppOpenAdLauncher decides when (the network is ready, the game comes
// back to the foreground, an interstitial closed).
//
// A loaded advert is fresh for strictly less than four hours after its load, measured on the UTC
// clock (platform::UtcClock). The manager lives as long as the world (the process, in the game).

#include <memory>

#include "engine/core/world.h"
#include "game/common/singletons.h"
#include "platform/clock.h"
#include "platform/second_ad_network.h"

namespace game {

class AppOpenAdManager : public engine::Service {
public:
    static constexpr auto kFreshFor = std::chrono::hours(4);

    /// The one manager, made on first read.
    static AppOpenAdManager& Instance();

    std::unique_ptr<platform::AppOpenAd> ad;
    platform::UtcClock::TimePoint loadTime{};
    bool isShowingAd = false;
    int tierIndex = 1;                  ///< advert unit of the next load, 1 to 3
    bool showShowOpenAdOnOpen = false;  ///< show the next advert as soon as it has loaded
    static bool& ConfigOpenApp();       ///< allows that show-on-load; starts true
    static bool& ConfigResumeApp();     ///< allows the show on return to the foreground; starts true

    bool IsAdAvailable() const;
    void LoadAOA();
    void LoadAd() { LoadAOA(); }
    void ShowAdIfAvailable();

    /// Loads under way (tests, tools).
    int loadsInFlight() const { return loading_; }

private:
    void loaded(std::unique_ptr<platform::AppOpenAd> loadedAd,
                const std::optional<platform::SecondAdError>& error, int tier, const std::string& unit);
    int loading_ = 0;
    uint64_t generation_ = 0;  ///< which advert the callbacks in flight belong to
};

}  // namespace game

namespace DruvAdmobOpenAds {

enum class AppOpenShowCallStyle : int { AppState = 0, AppPause = 1, AppFocus = 2 };

class AppOpenAdLauncher : public game::GenericSingletonClass<AppOpenAdLauncher> {
public:
    bool showShowOpenAdOnOpen = false;
    bool shouldSkipOnFirstSession = false;
    bool shouldShowAoaAfterInter = false;
    AppOpenShowCallStyle callStyle = AppOpenShowCallStyle::AppState;

    void LoadAd();
    /// The return-to-foreground rule.
    void returnedToForeground();

protected:
    void onEnable() override { world().dontDestroyOnLoad(object()); }
    void onFirstFrame() override;
    void onDestroy() override;
    void onPause(bool paused) override;
    void onFocus(bool focused) override;

private:
    void OnAppStateChanged(platform::AppState state);
    engine::ListenerId readyListener_ = 0, stateListener_ = 0;
    platform::SecondAdService* stateSource_ = nullptr;
};

}  // namespace DruvAdmobOpenAds
