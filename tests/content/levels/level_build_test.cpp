// Level objects from level data: nothing of a level is made until it is first shown, it is made
// once, and every piece's rule then runs its creation and first-frame moments wired, with no
// error logged. Every shipped level builds and runs a moment cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/levels/level_builder.h"
#include "content/levels/level_file.h"
#include "content/sound/clip_recipes.h"
#include "content/track/track.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/run/run_fixture.h"
#include "game/run/shooting/target_hits.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/hazard_movers.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/obstacle_controller.h"
#include "game/run/track/wall.h"
#include "game/runner/track_values.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using engine::Object;

/// Every piece kind once, rows 15 apart, and a valued-walls finale.
constexpr const char* kEveryPiece = R"({
  "name": "Every Piece", "speed": 11, "length": 260,
  "look": {"sky": "night", "seed": 5, "islands": 2},
  "finale": {"kind": "valued-walls", "values": [10, 40]},
  "pieces": [
    {"kind": "block", "x": 0, "z": 10, "value": 12},
    {"kind": "block", "x": 5, "z": 10, "value": -6},
    {"kind": "block", "x": -5, "z": 10, "value": 30, "type": "rewarded"},
    {"kind": "block", "x": 0, "z": 20, "value": 50, "type": "blocking"},
    {"kind": "skill-gate", "x": -3.8, "z": 30, "skill": "fire-rate", "amount": 3},
    {"kind": "skill-gate", "x": 3.8, "z": 30, "skill": "range", "amount": -5},
    {"kind": "multiply-gate", "x": -3.8, "z": 45},
    {"kind": "bullet-gate", "x": 3.8, "z": 45, "volley": 5},
    {"kind": "fire-rate-pickup", "x": 0, "z": 60, "free": false},
    {"kind": "hexagon", "x": -4, "z": 75, "value": 7},
    {"kind": "wall", "x": 2, "z": 90, "value": 250},
    {"kind": "hammer", "x": 0, "z": 105},
    {"kind": "spinning-hammer", "x": 3.4, "z": 120},
    {"kind": "spike-roller", "x": -3.6, "z": 120},
    {"kind": "spinner", "x": -3.8, "z": 135},
    {"kind": "saw", "x": 3.6, "z": 135},
    {"kind": "punch", "x": -6.3, "z": 150},
    {"kind": "single-punch", "x": 4.6, "z": 150},
    {"kind": "rising-block", "x": 4.2, "z": 165},
    {"kind": "spike-rows", "x": 0, "z": 180},
    {"kind": "cutter", "x": -2.5, "z": 195},
    {"kind": "center-line", "x": 0, "z": 210},
    {"kind": "limit-zone", "x": 0, "z": 225, "left": -3, "right": 3}
  ]
})";

/// A world as the game has it (preferences, sound, interface, drawing when GL is there), which
/// records every error logged.
class LevelWorld : public testing::Test {
    int logHook_ = 0;

protected:
    engine::World world;
    std::vector<std::string> errors;

    LevelWorld() {
        world.device().setHeadless(true);
        engine::PreferencesService::install(world, engine::Preferences::inMemory());
        engine::AudioService::install(world, content::clipRecipes());
        engine::ui::UiSystem::install(world, {.draw = false});
        auto& gl = game::test::SharedGl::get();
        if (gl.renderer) engine::render::RenderSystem::install(world, *gl.renderer, nullptr);
        logHook_ = engine::log::subscribe([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) errors.emplace_back(line);
        });
    }
    ~LevelWorld() override {
        engine::log::unsubscribe(logHook_);
        world.quit();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    static LevelData parsed(const char* json) {
        LevelLoad load = parseLevel(json, "levels/every-piece.json");
        EXPECT_TRUE(load) << load.error;
        return load ? *load.level : LevelData{};
    }
    template <class T>
    size_t count() {
        return world.findObjectsOfType<T>(true).size();
    }
};

TEST_F(LevelWorld, NothingOfALevelIsMadeUntilItIsFirstShown) {
    Object& level = buildLevelObject(world, parsed(kEveryPiece));
    frames(3);
    EXPECT_FALSE(level.activeSelf());
    EXPECT_EQ(level.childCount(), 0u);
    EXPECT_EQ(count<game::NonPlayerNum>(), 0u);
    auto* manager = level.getComponent<game::LevelManagerShooter>();
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->Playerspeed, 11);
    ASSERT_TRUE(manager->newSkyboxMaterial);
    EXPECT_EQ(manager->newSkyboxMaterial->skyTop, namedLook("night")->environment.skyTop);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelWorld, AShownLevelIsMadeOnceWithEveryRuleWired) {
    Object& level = buildLevelObject(world, parsed(kEveryPiece));
    level.setActive(true);
    ASSERT_EQ(level.childCount(), 1u);
    frames(20);  // past the blocks' 0.2 s start
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_EQ(count<game::NonPlayerNum>(), 4u);
    for (auto* block : world.findObjectsOfType<game::NonPlayerNum>(true)) {
        SCOPED_TRACE(block->number);
        EXPECT_FALSE(block->SpwaningList.empty());  // its first frame ran and showed the value
        EXPECT_EQ(bool(block->RewParent), block->IsRewarded);
        EXPECT_TRUE(block->MinusSign && block->MinusSign->activeSelf() == block->IsNegativeNum);
    }
    // The gates were created after their builder wired them: the look follows the amount.
    auto gates = world.findObjectsOfType<game::GateControllerShooting>(true);
    ASSERT_EQ(gates.size(), 2u);
    for (auto* g : gates) {
        EXPECT_EQ(g->_cubeRenderer->material, g->_skillAmount >= 0 ? *g->Green : *g->Red);
        EXPECT_EQ(g->_gateText->text, game::GateControllerShooting::labelOf(g->_skillAmount));
        // The designer's +3 was normalised at creation; -5 stays.
        if (g->_skillType == game::GateControllerShooting::SkillTypes::FireRate)
            EXPECT_TRUE(g->_skillAmount >= 5 && g->_skillAmount <= 9) << g->_skillAmount;
        else
            EXPECT_FLOAT_EQ(g->_skillAmount, -5);
    }
    EXPECT_EQ(count<game::GateMultiplier>(), 2u);
    auto hexagons = world.findObjectsOfType<game::MoneyHexagonListiner>(true);
    ASSERT_EQ(hexagons.size(), 1u);
    EXPECT_EQ(hexagons[0]->counter, 7);
    EXPECT_EQ(hexagons[0]->numberText->text, "7");
    EXPECT_EQ(count<game::WallsData>(), 1u);
    EXPECT_GE(count<game::ObstacleController>(), 9u);
    EXPECT_EQ(count<game::SpikeRowMovement>(), 1u);
    EXPECT_EQ(count<game::PlayerLimitValue>(), 1u);
    EXPECT_EQ(world.findObjectsWithTag(game::tags::CompleteObstacle).size(), 2u);
    EXPECT_NE(world.findWithTag(game::tags::Track), nullptr);
    EXPECT_EQ(game::LevelManagerShooter::Instance.get(), level.getComponent<game::LevelManagerShooter>());

    // Hidden and shown again, it is not made a second time.
    size_t objects = world.objectCount();
    level.setActive(false);
    level.setActive(true);
    frames(2);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(level.childCount(), 1u);
    EXPECT_EQ(count<game::NonPlayerNum>(), 4u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelWorld, OnlyTheShownLevelOfASceneIsMadeAndLeads) {
    // As the game builds its scene: every level hidden in the build, one shown afterwards.
    std::vector<Object*> levels;
    world.registerScene("Levels", [&](engine::World& w) {
        LevelData data = parsed(kEveryPiece);
        for (const char* name : {"One", "Two", "Three"}) {
            data.name = name;
            levels.push_back(&buildLevelObject(w, data));
        }
    });
    ASSERT_TRUE(world.loadSceneNow("Levels"));
    frames(1);
    levels[1]->setActive(true);
    frames(2);
    EXPECT_EQ(levels[0]->childCount() + levels[2]->childCount(), 0u);
    EXPECT_EQ(levels[1]->childCount(), 1u);
    EXPECT_EQ(count<game::GateControllerShooting>(), 2u);
    // Hidden levels were never created, so the shown one is the scene's level manager.
    EXPECT_EQ(game::LevelManagerShooter::Instance.get(),
              levels[1]->getComponent<game::LevelManagerShooter>());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelWorld, TheHubShowsTheStoredLevelAndOnlyThatOneIsMade) {
    // The game's way: the hub shows the stored level at its first frame, and the level's contents
    // are made inside that moment; their rules run their first frames in the same frame.
    engine::preferences(world).setInt(game::prefs::CurrentLevel, 1);
    game::GameManager* hub = nullptr;
    std::vector<Object*> levels;
    world.registerScene("Hub", [&](engine::World& w) {
        w.setExecutionOrder<game::GameManager>(-100);
        Object& hubObject = w.createObject("GameManager");
        hub = &hubObject.addComponent<game::GameManager>();
        hubObject.addComponent<game::Constants>();
        hub->TotalCash = &w.createObject("TotalCash").addComponent<game::Label>();
        hub->LevelNoText = &w.createObject("LevelNoText").addComponent<game::Label>();
        LevelData data = parsed(kEveryPiece);
        for (const char* sky : {"day", "sunset", "mint"}) {
            data.look.sky = sky;
            levels.push_back(&buildLevelObject(w, data));
            hub->Levels.push_back(levels.back());
        }
    });
    ASSERT_TRUE(world.loadSceneNow("Hub"));
    frames(1);
    EXPECT_EQ(levels[0]->childCount() + levels[2]->childCount(), 0u);
    ASSERT_EQ(levels[1]->childCount(), 1u);
    auto hexagons = world.findObjectsOfType<game::MoneyHexagonListiner>(true);
    ASSERT_EQ(hexagons.size(), 1u);
    EXPECT_EQ(hexagons[0]->counter, 7);  // its first frame ran in the frame it was made
    auto* drawing = world.service<engine::render::RenderSystem>();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->environment.skyTop, namedLook("sunset")->environment.skyTop);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

fs::path shippedLevels() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets/levels";
}

TEST_F(LevelWorld, EveryShippedLevelBuildsAndRunsAMoment) {
    std::vector<fs::path> files;
    // The runner's levels compare their track numbers with the runner's value.
    Object& runner = world.createObject("Runner");
    runner.setActive(false);
    runner.addComponent<game::NumberValue>().IsPlayer = true;
    runner.setActive(true);
    for (const fs::path& dir : {shippedLevels(), shippedLevels() / "test", shippedLevels() / "runner",
                                shippedLevels() / "runner" / "test"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        LevelLoad load = loadLevelFile(file.string());
        ASSERT_TRUE(load) << load.error;
        load.level->look.islands = 0;  // the scenery is not what this checks
        Object& level = buildLevelObject(world, *load.level);
        level.setActive(true);
        frames(15);
        EXPECT_TRUE(errors.empty()) << errors.front();
        errors.clear();
        world.destroy(level);
        frames(1);
    }
}

TEST_F(LevelWorld, EveryDigitOfALevelDrawsOneMeshPerGlyph) {
    // Each number block, gate and bullet has a row of digit templates; copies of one glyph would
    // each take their memory and their upload, and draw apart instead of as one instanced batch.
    LevelLoad load = loadLevelFile((shippedLevels() / "01-first-shots.json").string());
    ASSERT_TRUE(load) << load.error;
    load.level->look.islands = 0;
    Object& level = buildLevelObject(world, *load.level);
    level.setActive(true);
    frames(2);
    std::map<std::pair<std::string, size_t>, std::set<const engine::render::MeshData*>> meshesOf;
    for (auto* renderer : world.findObjectsOfType<engine::render::MeshRenderer>(true)) {
        const std::string& name = renderer->object().name();
        if (renderer->mesh && name.size() == 1 && name[0] >= '0' && name[0] <= '9')
            meshesOf[{name, renderer->mesh->positions.size()}].insert(renderer->mesh.get());
    }
    ASSERT_FALSE(meshesOf.empty());
    for (const auto& [glyph, meshes] : meshesOf)
        EXPECT_EQ(meshes.size(), 1u) << "digit " << glyph.first << " of " << glyph.second << " vertices";
}

}  // namespace
}  // namespace content
