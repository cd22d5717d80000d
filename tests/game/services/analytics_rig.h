#pragma once
// A headless world with the local analytics services and the local remote configuration, both
// writing and reading in a scratch folder, and readers of what analytics.jsonl holds. The shipped
// remote settings of the rig are its own file, `defaults`, written before the service starts.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "game/services/analytics_manager.h"
#include "platform/local/jsonl_file.h"
#include "platform/local/local_analytics.h"
#include "platform/local/local_remote_config.h"
#include "support/scratch_dir.h"

namespace test {

struct AnalyticsLine {
    std::string service, event;
    nlohmann::json params;
};

struct AnalyticsRig {
    testsupport::ScratchDir dir;
    engine::World world;
    platform::local::AnalyticsLog* log = nullptr;
    platform::local::LocalRemoteConfig* remote = nullptr;

    explicit AnalyticsRig(const std::string& defaults = R"({"ads":"{}","ingame":true,"audio":4})") {
        world.device().setHeadless(true);
        engine::PreferencesService::install(world,
                                            engine::Preferences::open(dir.path() / "prefs.db").value());
        log = &platform::local::installLocalAnalytics(world, dir.path());
        std::ofstream(dir.path() / "shipped.json") << defaults;
        auto service = std::make_unique<platform::local::LocalRemoteConfig>(
            world, dir.path() / "shipped.json", dir.path() / platform::local::LocalRemoteConfig::kFileName);
        remote = service.get();
        platform::RemoteConfig::install(world, std::move(service));
    }

    engine::Preferences& prefs() { return engine::preferences(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    /// The cloud analytics manager with entries named "ads" (JSON), "ingame" (boolean) and
    /// "audio" (number), as the main scene lists them.
    game::DruvAnalysisManager& manager() {
        using M = game::DruvAnalysisManager;
        auto& m = world.createObject("Analytics").addComponent<M>();
        m.remote_Data.resize(3);
        m.remote_Data[0].name = "ads";
        m.remote_Data[0].type = M::JSON;
        m.remote_Data[1].name = "ingame";
        m.remote_Data[1].type = M::BOOLEAN;
        m.remote_Data[2].name = "audio";
        m.remote_Data[2].type = M::NUMBER;
        return m;
    }

    std::vector<AnalyticsLine> lines() const {
        std::vector<AnalyticsLine> out;
        for (const nlohmann::json& j :
             platform::local::readJsonLines(dir.path() / std::string(platform::local::analytics::FileName)))
            out.push_back({j.at("service"), j.at("event"), j.at("params")});
        return out;
    }
    /// "service/event" of every line, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const AnalyticsLine& l : lines()) out.push_back(l.service + "/" + l.event);
        return out;
    }
};

}  // namespace test
