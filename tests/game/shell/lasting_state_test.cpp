// The values the game keeps for the world's whole life: they start at their defaults with each
// world, and a scene reload leaves them as they were.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "game/common/reward_tag.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/ad_constants.h"
#include "game/shell/game_manager.h"
#include "game/stage/destroy_mesh.h"

namespace {

using game::AdConstants;
using game::GameManager;

// Checks world-long values through a table in which each row can test its default, change it and
// test the change. The one test walks the rows: default in a fresh world, change, scene reload,
// still changed, then default again in a second world. The accessors take no world, so the rows
// need no captures, and the two worlds must live one after the other.
struct Lasting {
    const char* name;
    std::function<bool()> atStart;
    std::function<void()> change;
    std::function<bool()> changed;
};

// Each change must differ from the default, or a value reset by the reload would still pass; the
// panel counter goes from 2 to 5, for example. The break settings add 7 to the built-in count, so
// that row holds whatever the default is.
const Lasting kLasting[] = {
    {"reward tag", [] { return game::Constants::WatchVideo().empty(); },
     [] { game::Constants::WatchVideo() = "ReviePlayer"; },
     [] { return game::Constants::WatchVideo() == "ReviePlayer"; }},
    {"hub reward flag", [] { return !GameManager::IsCash(); }, [] { GameManager::IsCash() = true; },
     [] { return GameManager::IsCash(); }},
    {"hub panel counter", [] { return GameManager::PannelCounter() == 2; },
     [] { GameManager::PannelCounter() = 5; }, [] { return GameManager::PannelCounter() == 5; }},
    {"advert reward seen", [] { return !AdConstants::sawRewarded(); },
     [] { AdConstants::sawRewarded() = true; }, [] { return AdConstants::sawRewarded(); }},
    {"advert pacing", [] { return AdConstants::adDelay() == 10; }, [] { AdConstants::adDelay() = 3; },
     [] { return AdConstants::adDelay() == 3; }},
    {"advert switch", [] { return AdConstants::showRewardedAd(); },
     [] { AdConstants::showRewardedAd() = false; }, [] { return !AdConstants::showRewardedAd(); }},
    {"break settings",
     [] { return game::DestroyMesh::Effect().fragments == engine::render::BreakSettings{}.fragments; },
     [] { game::DestroyMesh::Effect().fragments = engine::render::BreakSettings{}.fragments + 7; },
     [] { return game::DestroyMesh::Effect().fragments == engine::render::BreakSettings{}.fragments + 7; }},
    {"skill listeners", [] { return game::EventManager::OnGetSkill().empty(); },
     [] { game::EventManager::OnGetSkill().subscribe([](auto, float) {}); },
     [] { return game::EventManager::OnGetSkill().size() == 1; }},
};

TEST(LastingState, StartsAtItsDefaultsInEachWorldAndSurvivesASceneReload) {
    for (const Lasting& value : kLasting) {
        {
            // The inner scope ends this world before the next one is made.
            engine::World world;
            world.registerScene("Main", [](engine::World& w) { w.createObject("Level"); });
            world.loadSceneNow("Main");
            EXPECT_TRUE(value.atStart()) << value.name;
            value.change();
            world.loadScene("Main");
            // The reload is only requested above; this frame lets it take place.
            world.frame(1.0f / 60);
            EXPECT_TRUE(value.changed()) << value.name << " was lost in the reload";
        }
        // No scene is loaded here, so the defaults must come back from making the world alone.
        engine::World next;
        EXPECT_TRUE(value.atStart()) << value.name << " leaked into the next world";
    }
}

}  // namespace
