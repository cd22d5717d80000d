#pragma once
// Test helpers for the game shell: a scratch folder per test, a world with preferences and the
// analytics recorder in it, frames of game time, and the events the recorder wrote.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "game/services/ad_controller.h"
#include "game/services/analytics_recorder.h"
#include "game/services/game_analytics_manager.h"
#include "platform/local/jsonl_file.h"
#include "support/scratch_dir.h"

namespace shelltest {

using ScratchDir = testsupport::ScratchDir;

/// Runs frames of 1/60 s until `seconds` of real time have passed.
inline void run(engine::World& world, float seconds) {
    int frames = int(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) world.frame(1.0f / 60.0f);
}

struct Recorded {
    std::string service, event;
    nlohmann::json params;
};

/// Every line of analytics.jsonl in `folder`, in order.
inline std::vector<Recorded> recorded(const std::filesystem::path& folder) {
    std::vector<Recorded> out;
    for (const nlohmann::json& j : platform::local::readJsonLines(folder / game::analytics::FileName))
        out.push_back({j.at("service"), j.at("event"), j.at("params")});
    return out;
}

/// What a hand-built scene needs beside its analytics manager for events to go out, as in the
/// shipped game: the advert controller (the analytics gate sends only while it lives) and the
/// game-analytics wrapper with its service started.
inline void addAnalyticsPeers(engine::World& world) {
    world.createObject("AdController").addComponent<game::AdController>();
    auto& gameAnalytics = world.createObject("GameAnalytics").addComponent<game::ByteBrewAnalyticsManager>();
    gameAnalytics.shouldDoInitilization = true;
    gameAnalytics.doSdkInitilization();
}

/// The cloud events only, by name.
inline std::vector<std::string> cloudEvents(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (auto& r : recorded(folder))
        if (r.service == game::analytics::Cloud) out.push_back(r.event);
    return out;
}

}  // namespace shelltest
