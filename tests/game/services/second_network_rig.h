#pragma once
// A headless world with every local advert service the consent scene and the second network's
// adverts talk to (mediation, consent form, second network) writing adverts.jsonl to a fresh
// folder, and the two scenes of a start-up: "Consent" and the "Next" scene it hands over to.

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ad_rig.h"
#include "engine/storage/preferences_service.h"
#include "game/services/ad_controller.h"
#include "game/services/google_app_tracking.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_consent.h"
#include "platform/local/local_second_network.h"

namespace test {

struct SecondNetworkRig {
    std::filesystem::path dir = freshFolder();
    engine::World world;
    platform::local::LocalAdNetwork* ads = nullptr;
    platform::local::LocalConsent* consent = nullptr;
    platform::local::LocalSecondNetwork* second = nullptr;
    int nextLoads = 0;  ///< times the scene after the consent scene was loaded
    /// Shapes the consent component before its scene starts.
    std::function<void(GpAppTrackingg::GoogleAppTracking&)> configure;
    std::vector<std::string> consentEvents;  ///< "success", "fail"

    explicit SecondNetworkRig(platform::local::LocalSecondSettings s = {}) {
        world.device().setHeadless(true);
        platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
        ads = &platform::local::LocalAdNetwork::install(world, {.logFolder = dir});
        s.logFolder = dir;
        s.headless = true;
        second = &platform::local::LocalSecondNetwork::install(world, s);
        installConsent();
        world.registerScene("Consent", [this](engine::World& w) {
            w.createObject("AdController").addComponent<game::AdController>();
            auto& tracking = w.createObject("Consent").addComponent<GpAppTrackingg::GoogleAppTracking>();
            tracking.OnConsentSucess.subscribe([this] { consentEvents.push_back("success"); });
            tracking.OnConsentFail.subscribe([this] { consentEvents.push_back("fail"); });
            if (configure) configure(tracking);
        });
        world.registerScene("Next", [this](engine::World&) { ++nextLoads; });
    }
    ~SecondNetworkRig() { std::filesystem::remove_all(dir); }

    /// A consent service over the folder: a second call is the game started again.
    void installConsent() {
        consent = &platform::local::LocalConsent::install(world, {.dataFolder = dir, .headless = true});
    }
    void boot() { world.loadSceneNow("Consent"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void seconds(double s) { frames(int(s * 60 + 0.5)); }
    std::string scene() const { return world.activeScene() ? world.activeScene()->name : ""; }

    /// The lines of adverts.jsonl of one kind ("request", "consent", "second", ...).
    std::vector<nlohmann::json> lines(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (nlohmann::json& j : platform::local::readJsonLines(dir / "adverts.jsonl")) {
            if (j["kind"] == kind) out.push_back(j);
        }
        return out;
    }
    std::vector<nlohmann::json> ops(const std::string& kind, const std::string& op) const {
        std::vector<nlohmann::json> out;
        for (auto& j : lines(kind))
            if (j["op"] == op) out.push_back(j);
        return out;
    }
};

}  // namespace test
