#pragma once
// A small main scene for the merge boards' tests: preferences on a file in a scratch folder (so a
// second World on the same file is a restart of the program), the analytics recorder, the
// interface (no drawing), a hub with its cash label, the analytics manager and a bare player
// number. Boards and tiles are built by the tests on top.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/run/player/number_player.h"
#include "game/services/analytics_manager.h"
#include "game/services/analytics_recorder.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "platform/local/jsonl_file.h"
#include "support/scratch_dir.h"

namespace mergetest {

using ScratchDir = testsupport::ScratchDir;

/// One run of the program: a world over the preference file in `folder`.
struct MergeWorld {
    std::filesystem::path folder;
    engine::World world;
    engine::Ref<game::GameManager> hub;
    engine::Ref<game::NumberPlayer> player;
    engine::Ref<engine::Object> canvas;

    explicit MergeWorld(const std::filesystem::path& dir) : folder(dir) {
        world.device().setHeadless(true);
        engine::PreferencesService::install(world, engine::Preferences::open(folder / "prefs.db").value());
        game::AnalyticsRecorder::install(world, folder);
        engine::ui::UiSystem::install(world, engine::ui::UiSettings{.draw = false});
        canvas = &world.createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
        world.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
        shelltest::addAnalyticsPeers(world);
        player = &world.createObject("Player").addComponent<game::NumberPlayer>();
        auto& h = world.createObject("GameManager").addComponent<game::GameManager>();
        h.TotalCash = &element("Cash", *canvas, {540, 1850}, {300, 80}).addComponent<game::Label>();
        hub = &h;
    }

    engine::Preferences& prefs() { return engine::preferences(world); }
    int cash() { return prefs().getInt(game::prefs::TotalCash); }

    /// An interface element centred at `centre` (screen units) within `parent`'s rect.
    engine::Object& element(const std::string& name, engine::Object& parent, glm::vec2 centre,
                            glm::vec2 size) {
        engine::Object& o = world.createObject(name, &parent);
        auto& rect = o.addComponent<engine::ui::RectTransform>();
        rect.place({0, 0}, size, centre);  // from the parent's bottom-left corner...
        rect.pivot = {0.5f, 0.5f};         // ...to the element's centre
        return o;
    }
    engine::Object& object(const std::string& name, engine::Object* parent = nullptr) {
        return world.createObject(name, parent);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }

    /// A press at `from`, a drag to `to` over a few frames, and the release there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 6) {
        world.input().pointerDown(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            world.input().pointerMove(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        world.input().pointerUp(to);
        frames(1);
    }

    /// The cloud analytics events recorded so far, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const nlohmann::json& j : platform::local::readJsonLines(folder / game::analytics::FileName))
            if (j.at("service") == game::analytics::Cloud) out.push_back(j.at("event"));
        return out;
    }
    int count(const std::string& event) const {
        auto all = events();
        return int(std::count(all.begin(), all.end(), event));
    }
};

}  // namespace mergetest
