#pragma once
// What the runner's scenario tests share: the game booted on a scratch store, frames stepped until
// something holds, the free tap that starts a run, the level-complete panel and its buttons, and
// the cloud events sent.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/shell/game_manager.h"
#include "game/shell/shell_fixture.h"
#include "playtest/session.h"
#include "support/scratch_dir.h"

namespace runnertest {

class RunnerSession {
protected:
    engine::World& world() { return runtime->world(); }
    engine::Preferences& prefs() { return engine::preferences(world()); }
    bool until(const std::function<bool()>& done, float seconds) {
        return playtest::stepUntil(*runtime, done, seconds);
    }
    /// A tap in the middle of the screen, held for one frame: the run starts.
    void tap() {
        engine::Input& input = world().input();
        glm::vec2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
        input.pointerMove(at);
        input.pointerDown(at);
        world().frame(1 / 60.0f);
        input.pointerUp(at);
        world().frame(1 / 60.0f);
        ASSERT_TRUE(game::GameManager::Instance->IsPlayerRun);
    }
    bool panelUp() {
        auto* hub = game::GameManager::Instance.get();
        return hub && hub->CompletePannel && hub->CompletePannel->activeInHierarchy();
    }
    void press(engine::Object& panel, const char* name) {
        engine::Object* button = panel.find(name);
        ASSERT_TRUE(button && button->activeInHierarchy()) << name;
        button->getComponent<engine::ui::Button>()->click();
    }
    int sent(const std::string& event) const {
        int n = 0;
        for (const std::string& e : shelltest::cloudEvents(dir.path())) n += e == event;
        return n;
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

}  // namespace runnertest
