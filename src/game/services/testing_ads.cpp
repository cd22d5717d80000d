/*
 * Drives adverts by hand and reports what comes back, through two independent components.
 * TestingAds subscribes to the log when enabled; its hook leaves the newest line in a
 * mutex-guarded Mirror, and onFrame takes it out and puts it on the label. Its buttons end in
 * banner or show, which do nothing while no controller exists. PluginCallbacksTest keeps one
 * instance across scene loads, and between onEnable and onDisable it turns five AdController
 * events into log lines, a rating dialog and a stored remote number.
 */
#include "game/services/testing_ads.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/services/plugin_callbacks_manager.h"
#include "platform/remote_config.h"

namespace game {

// Log lines may be written on any thread; the latest waits here for the next frame.
struct TestingAds::Mirror {
    std::mutex lock;
    std::optional<std::string> latest;
};

void TestingAds::onEnable() {
    if (!allowed()) {
        engine::log::warn("the advert test panel is for debug builds; it stays off");
        setEnabled(false);
        return;
    }
    mirror_ = std::make_shared<Mirror>();
    // The hook holds the mirror weakly: once onDisable resets mirror_, a call still under way on
    // another thread either finds nothing to lock or keeps the mirror alive until its own line is
    // stored.
    std::weak_ptr<Mirror> weak = mirror_;
    logHook_ = engine::log::subscribe([weak](engine::log::Level, std::string_view message) {
        if (std::shared_ptr<Mirror> m = weak.lock()) {
            std::lock_guard hold(m->lock);
            m->latest = std::string(message);
        }
    });
}

// Also copes with a component that never subscribed: logHook_ is then 0 and mirror_ is already
// empty.
void TestingAds::onDisable() {
    if (logHook_) engine::log::unsubscribe(logHook_);
    logHook_ = 0;
    mirror_.reset();
}

void TestingAds::onFrame() {
    if (!mirror_ || !debugText) return;
    std::optional<std::string> line;
    {
        std::lock_guard hold(mirror_->lock);
        // Swapping with an empty optional clears the mirror, so the label changes only after
        // something new was logged; of two lines within one frame the later one shows. The label
        // is set after the lock is released, so logging threads wait just for the swap.
        line.swap(mirror_->latest);
    }
    if (line) setLabel(*debugText, "\n" + std::string(kRule) + "\n" + *line);
}

void TestingAds::banner(void (AdController::*op)(AdController::BannerAdTypes),
                        AdController::BannerAdTypes type) {
    if (AdController* controller = AdController::instance.get()) (controller->*op)(type);
}

void TestingAds::show(AdController::AdType type) {
    if (AdController* controller = AdController::instance.get()) controller->ShowAd(type);
}

void TestingAds::CheckAndShowRewardedAd() {
    // Asks and logs without requesting an advert; a missing controller counts as none available.
    AdController* controller = AdController::instance.get();
    if (controller && controller->IsRewardedAdAvailable())
        engine::log::info("========== Rewarded Ad Available ==========");
    else
        engine::log::info("========== No Rewarded Ad Available ==========");
}

// ---------------------------------------------------------------------------------------------

PluginCallbacksTest* PluginCallbacksTest::Instance() {
    if (!instance)
        engine::log::error(
            "AdController instance is null. Make sure the instance is initialized before accessing it.");
    return instance.get();
}

void PluginCallbacksTest::onCreate() {
    if (instance && instance.get() != this) {
        // Marked before the object is destroyed, so that onEnable and onDisable, should they still
        // run on the duplicate, leave the events alone.
        duplicate_ = true;
        world().destroy(object());
        return;
    }
    instance = this;
    world().dontDestroyOnLoad(object());
}

void PluginCallbacksTest::onEnable() {
    if (duplicate_) return;
    listeners_[0] = AdController::gaveRewardMethod.subscribe([this] { EarnedReward(); });
    listeners_[1] = AdController::noRewardedVideoMethod.subscribe([this] { NoRewardedVideo(); });
    listeners_[2] = AdController::cancelRewardedAdMethod.subscribe([this] { CancelRewardedAd(); });
    listeners_[3] = AdController::reviewDialogMethod.subscribe([this] { promptReviewDialog(); });
    listeners_[4] = AdController::onFirebaseRemoteConfigSuccess.subscribe(
        [this](const AdController::FirebaseRemoteConfig& values) { OnRemoteDataFetched(values); });
}

void PluginCallbacksTest::onDisable() {
    if (duplicate_) return;
    // The indexes must pair with those in onEnable. The lambdas hold a bare this, so the listeners
    // must not outlive the component.
    AdController::gaveRewardMethod.unsubscribe(listeners_[0]);
    AdController::noRewardedVideoMethod.unsubscribe(listeners_[1]);
    AdController::cancelRewardedAdMethod.unsubscribe(listeners_[2]);
    AdController::reviewDialogMethod.unsubscribe(listeners_[3]);
    AdController::onFirebaseRemoteConfigSuccess.unsubscribe(listeners_[4]);
}

void PluginCallbacksTest::EarnedReward() { engine::log::info("========== Earned Reward ================="); }
void PluginCallbacksTest::CancelRewardedAd() {
    engine::log::info("========== Cancel Reward =================");
}
void PluginCallbacksTest::NoRewardedVideo() { engine::log::info("========== No Rewards =========="); }

void PluginCallbacksTest::promptReviewDialog() {
    // An absent RateKey reads as 1 and lets the dialog open; another value ends here and leaves
    // the Mrec banner alone.
    if (engine::preferences(world()).getInt(prefs::RateKey, 1) != 1) return;
    engine::log::info("Rate event called");
    const engine::Input& input = world().input();
    // A square screen counts as portrait: 1080 by 1080 takes the first name, 1920 wide by 1080
    // high the second.
    std::string_view resource = input.screenHeight() >= input.screenWidth()
                                    ? "PotraitNativeAndroidRateDialogMenu"
                                    : "NativeAndroidRateDialogMenu";
    auto it = PluginCallBacksManager::resources.find(resource);
    if (it == PluginCallBacksManager::resources.end())
        engine::log::error("no builder is registered for the rating dialog '{}'", resource);
    else
        it->second(world()).setActive(true);
    if (AdController* controller = AdController::instance.get())
        controller->DestroyBannerAd(AdController::Mrec);
}

void PluginCallbacksTest::OnRemoteDataFetched(const AdController::FirebaseRemoteConfig&) {
    engine::log::info("========== Remote data fetched ==========");
    const platform::RemoteConfig* remote = platform::RemoteConfig::of(world());
    if (!remote) {
        engine::log::info("Error Occur: no remote configuration service");
        return;
    }
    for (const auto& [key, value] : remote->allValues()) {
        if (dummyRemoteKey.find(key) == std::string::npos) continue;
        std::optional<double> number = value.number();
        // The range is checked before the cast, because converting a double outside the range of
        // int is undefined: 3000000000 is logged and skipped, and the field keeps its earlier
        // value.
        if (!number || *number > 2147483647.0 || *number < -2147483648.0) {
            engine::log::info("Error Occur: '{}' is not a whole number that fits: {}", key, value.text);
            continue;
        }
        dummyDefaultRemoteValue = int(*number);
    }
}

}  // namespace game
