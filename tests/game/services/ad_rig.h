#pragma once
// A headless world with the local advert network and an advert controller, and a record of the
// controller's outcome events. One rig per case: the controller's statics start afresh with it.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/services/ad_constants.h"
#include "game/services/ad_controller.h"
#include "platform/clock.h"
#include "platform/local/local_ad_network.h"
#include "platform/local/local_store_review.h"

namespace test {

inline std::filesystem::path freshFolder() {
    static std::mt19937_64 rng{std::random_device{}()};
    auto dir = std::filesystem::temp_directory_path() / ("ardent-game-ads-" + std::to_string(rng()));
    std::filesystem::create_directories(dir);
    return dir;
}

/// Stands in for the second network's controller: writes down what it was asked.
class FakeSecondNetwork : public engine::Component, public game::SecondAdNetwork {
public:
    std::vector<std::string> calls;
    void showAd(game::AdController::AdType t, bool) override { calls.push_back("show " + std::to_string(t)); }
    void loadAd(game::AdController::AdType t) override { calls.push_back("load " + std::to_string(t)); }
    void showBanner(game::AdController::BannerAdTypes t) override {
        calls.push_back("banner " + std::to_string(t));
    }
    void hideBanner(game::AdController::BannerAdTypes t) override {
        calls.push_back("hide " + std::to_string(t));
    }
    void destroyBanner(game::AdController::BannerAdTypes t) override {
        calls.push_back("destroy " + std::to_string(t));
    }

protected:
    void onCreate() override { setCurrent(*this); }
};

struct AdRig {
    std::filesystem::path dir = freshFolder();
    engine::World world;
    platform::local::LocalAdNetwork* net = nullptr;
    platform::local::LocalStoreReview* store = nullptr;
    game::AdController* ads = nullptr;
    std::vector<std::string> outcomes;  ///< "reward", "cancel", "novideo", in order raised
    engine::ListenerId listeners[3] = {};

    explicit AdRig(platform::local::LocalAdSettings s = {}) {
        world.device().setHeadless(true);
        platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
        s.logFolder = dir;
        net = &platform::local::LocalAdNetwork::install(world, s);
        store = &platform::local::LocalStoreReview::install(world, dir);
        listeners[0] =
            game::AdController::gaveRewardMethod.subscribe([this] { outcomes.push_back("reward"); });
        listeners[1] =
            game::AdController::cancelRewardedAdMethod.subscribe([this] { outcomes.push_back("cancel"); });
        listeners[2] =
            game::AdController::noRewardedVideoMethod.subscribe([this] { outcomes.push_back("novideo"); });
    }
    ~AdRig() {
        game::AdController::gaveRewardMethod.unsubscribe(listeners[0]);
        game::AdController::cancelRewardedAdMethod.unsubscribe(listeners[1]);
        game::AdController::noRewardedVideoMethod.unsubscribe(listeners[2]);
        std::filesystem::remove_all(dir);
    }

    game::AdController& controller() {
        ads = &world.createObject("AdController").addComponent<game::AdController>();
        return *ads;
    }
    /// A controller whose service has started and whose first interstitial and rewarded loads
    /// have answered (the loads go out 2 and 3 seconds after the start).
    game::AdController& started() {
        controller();
        ads->StartAdController();
        seconds(5);
        return *ads;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    double now() { return platform::MonotonicClock::of(world).seconds(); }
    /// Moves the monotonic clock to `at` seconds exactly, without running frames.
    void clockTo(double at) { platform::MonotonicClock::of(world).advance(at - now()); }
    std::optional<platform::local::AdKind> onScreen() const {
        auto v = net->fullScreen();
        return v ? std::optional(v->kind) : std::nullopt;
    }
};

}  // namespace test
