#pragma once
// The advert switches and cross-callback flags that the advert code shares (AdConstants), and the
// advert identifiers of the build (AdsIds).
//
// AdConstants belong to the world, which in the game lives for the whole process: the controller's
// callbacks, the app-open rules and the rating dialog read and write them on the main thread. AdsIds reads
// the "adverts" object of the build's settings file (assets/settings.json) once, on first use; a missing
// identifier reads as empty and is logged, and adverts of that unit then fail to load.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct AdConstants {
    // Switches and flags of the world (game/common/world_state.h): they outlive scene reloads, and a
    // new world starts with the values noted here (the flags false).
    static int& adDelay();              ///< seconds, 10: pacing window of delay-gated interstitials
    static int& AdDelayReward();        ///< seconds, 1: after a rewarded close before the next counts
    static bool& showRewardedAd();      ///< starts true
    static bool& showBannerAd();        ///< starts true
    static bool& showNativeBannerAd();  ///< starts true
    /// The interstitial now requested or up stands in for a rewarded advert.
    static bool& isShowingLPIntersititialReward();
    /// The network reported the reward of the current rewarded advert.
    static bool& sawRewarded();
    /// A full-screen advert is up or just closed; the app-open rules read and clear it.
    static bool& resumeFromAds();

    static int getGameSession();
    static void CountGameSession();
    static void DebugGreen(std::string_view text);
    static std::string Colorize(std::string_view text, std::string_view colour, bool bold);
    /// The player rated the game: no more prompts, and the mediation banner is hidden.
    static void userHasRatedApp();
};

struct AdsIds {
    static std::string SDKKey();
    static std::string InterstitialAdUnitId();
    static std::string RewardedAdUnitId();
    static std::string BannerAdUnitId();
    static std::string MrecAdUnitIdAdmob();
    static std::string AppOpenAdTier1();
    static std::string AppOpenAdTier2();
    static std::string AppOpenAdTier3();
    static std::string CollapsibleBannerUnitIdAdmob();
    /// The audio-advert service's application key and its icon placement.
    static std::string AudioAdAppKey();
    static std::string AudioIconPlacement();
    /// Test devices of the second network and the consent form; empty in release builds.
    static std::vector<std::string> TestDeviceIds();

    /// Reads the identifiers from `settingsFile` from now on (tests, tools).
    static void useFile(const std::filesystem::path& settingsFile);
};

}  // namespace game
