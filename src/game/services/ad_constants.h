#pragma once
// The advert switches and cross-callback flags that the advert code shares (AdConstants), and the
// advert identifiers of the build (AdsIds).
//
// AdConstants are plain process-wide statics: the controller's callbacks, the app-open rules and
// the rating dialog read and write them on the main thread. AdsIds reads the "adverts" object of
// the build's settings file (assets/settings.json) once, on first use; a missing identifier reads
// as empty and is logged, and adverts of that unit then fail to load.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The advert code's preference keys (kept apart from game/common/pref_keys.h, which the shell owns).
namespace advert_prefs {
inline constexpr std::string_view GameSession = "GameSession";  ///< starts of the advert controller
inline constexpr std::string_view RateKey = "RATE_KEY";  ///< default 1: rating prompts allowed; 0 once rated
}  // namespace advert_prefs

struct AdConstants {
    static inline int adDelay = 10;       ///< seconds: pacing window of delay-gated interstitials
    static inline int AdDelayReward = 1;  ///< seconds after a rewarded close before the next counts
    static inline bool showRewardedAd = true;
    static inline bool showBannerAd = true;
    static inline bool showNativeBannerAd = true;
    /// The interstitial now requested or up stands in for a rewarded advert.
    static inline bool isShowingLPIntersititialReward = false;
    /// The network reported the reward of the current rewarded advert.
    static inline bool sawRewarded = false;
    /// A full-screen advert is up or just closed; the app-open rules read and clear it.
    static inline bool resumeFromAds = false;

    static int getGameSession();
    static void CountGameSession();
    static void DebugGreen(std::string_view text);
    static std::string Colorize(std::string_view text, std::string_view colour, bool bold);
    /// The player rated the game: no more prompts, and the mediation banner is hidden.
    static void userHasRatedApp();
    /// Every switch and flag back to its start value (tests; a fresh process starts so anyway).
    static void reset();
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
    /// Test devices of the second network and the consent form; empty in release builds.
    static std::vector<std::string> TestDeviceIds();

    /// Reads the identifiers from `settingsFile` from now on (tests, tools).
    static void useFile(const std::filesystem::path& settingsFile);
};

}  // namespace game
