/*
 * Boots the game for a playtest and answers questions about the scene it ends up in. startLevel()
 * writes the level choice into the preferences before any scene is loaded, then either loads the
 * wanted scene directly or goes through the consent scene and waits for the main one. Waiting is
 * done by stepUntil(), which advances the game in fixed steps. The remaining functions read the
 * game's hub object afresh on each call and keep nothing between calls.
 */
#include "playtest/session.h"

#include <set>

#include "content/levels/level_builder.h"
#include "content/levels/level_kinds.h"
#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/shell/game_manager.h"
#include "game/shell/level_choice.h"
#include "game/stage/scene_loads.h"

namespace playtest {
namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kBootSeconds = 10.0f;                    ///< the splash takes 3 s; a scene load a few frames
constexpr int kUndrawnWidth = 90, kUndrawnHeight = 160;  ///< window pixels when nothing is looked at
}  // namespace

std::unique_ptr<app::Runtime> startLevel(const SessionSettings& s) {
    app::RuntimeSettings rs;
    rs.headless = true;
    rs.seed = s.seed;
    rs.prefsFile = s.dataFolder / "prefs.db";
    rs.programCache = s.programCache;
    rs.width = s.width;
    rs.height = s.height;
    if (!s.draw) {
        rs.width = kUndrawnWidth;
        rs.height = kUndrawnHeight;
    }
    auto runtime = app::Runtime::start(rs);
    if (!runtime) return nullptr;
    engine::World& world = runtime->world();
    // The store counts from 0 while the setting counts from 1, so level 3 is stored as 2. Level 0
    // writes nothing and leaves the stored counter in charge.
    if (s.level > 0) engine::preferences(world).setInt(game::prefs::CurrentLevel, s.level - 1);
    if (s.endless) engine::preferences(world).setInt(game::prefs::InFiniteTrack, 1);
    // Set before the first scene load, so no world frame is drawn when drawing is off.
    runtime->drawing().enabled = s.draw;
    if (!s.boot) {
        if (!world.loadSceneNow(s.scene)) {
            engine::log::error("playtest: no scene '{}'", s.scene);
            return nullptr;
        }
        return runtime;
    }
    const auto& scenes = world.scenes();
    // The size test must come first, as it keeps the index inside the scene list.
    if (scenes.size() <= std::size_t(game::scenes::ConsentBuildIndex) ||
        !world.loadSceneNow(scenes[std::size_t(game::scenes::ConsentBuildIndex)].name))
        return nullptr;
    auto showing = [&world](std::string_view name) {
        const engine::SceneInfo* active = world.activeScene();
        return active && active->name == name;
    };
    // Only the consent scene is loaded by hand; the game moves on to its main scene by itself
    // while frames are stepped. On a timeout the early return also destroys the runtime, which the
    // local pointer owns.
    if (!stepUntil(
            *runtime, [&] { return showing(kMainScene); }, kBootSeconds)) {
        engine::log::error("playtest: the game did not reach its main scene");
        return nullptr;
    }
    if (s.scene != kMainScene) {
        // loadScene() accepting the name is not enough: frames must run until the scene is the
        // active one.
        if (!world.loadScene(s.scene) || !stepUntil(
                                             *runtime, [&] { return showing(s.scene); }, kBootSeconds)) {
            engine::log::error("playtest: no scene '{}'", s.scene);
            return nullptr;
        }
    }
    return runtime;
}

bool stepUntil(app::Runtime& runtime, const std::function<bool()>& done, float maxSeconds) {
    // Time is frame count times step, so 10 s allow 600 frames however long each really takes. The
    // condition is tested before each frame and once after the last, so a limit of 0 still gives a
    // correct answer without stepping.
    for (int frame = 0; float(frame) * kFrameSeconds < maxSeconds; ++frame) {
        if (done()) return true;
        runtime.pumpWindow();
        runtime.world().frame(kFrameSeconds);
        runtime.swap();  // also without the world drawn: the interface's frame must be shown to be let go
    }
    return done();
}

int levelCount(engine::World& world) {
    auto* hub = world.findObjectOfType<game::GameManager>(true);
    if (!hub) return 0;
    if (hub->IsTest) return 1;
    // The stored counter cycles through the level objects; count the ones it reaches.
    std::set<std::size_t> reached;
    // Several counter values may lead to the same object, and the set counts it once: values
    // leading to objects 0, 1, 1 and 2 give 3. Values without an object are skipped, and an empty
    // list gives 0.
    for (std::size_t level = 0; level < hub->Levels.size(); ++level)
        if (auto index = game::levels::levelObjectIndex(int(level), hub->Levels.size()))
            reached.insert(*index);
    return int(reached.size());
}

bool hasEndlessTrack(engine::World& world) {
    auto* hub = world.findObjectOfType<game::GameManager>(true);
    // The object alone is not enough; it must also carry level contents.
    return hub && hub->InfiniteTrack && hub->InfiniteTrack->getComponent<content::LevelContents>();
}

// The pointer leads into the level's component, so it must not be kept beyond the life of that
// scene.
const content::LevelData* shownLevel(engine::World& world) {
    auto* hub = world.findObjectOfType<game::GameManager>(true);
    if (!hub) return nullptr;
    auto levelOf = [](const engine::Ref<engine::Object>& object) -> const content::LevelData* {
        if (!object || !object->activeSelf()) return nullptr;
        auto* contents = object->getComponent<content::LevelContents>();
        return contents ? &contents->level : nullptr;
    };
    // The endless track is asked first, so it wins even if a stored level is active as well.
    if (auto* endless = levelOf(hub->InfiniteTrack)) return endless;
    for (const auto& level : hub->Levels)
        if (auto* data = levelOf(level)) return data;
    return nullptr;
}

// A kind missing from the table gives "unknown" instead of failing.
std::string finaleName(content::FinaleKind kind) {
    // The level files' own names for the kinds.
    for (const content::levels::FinaleKindInfo& info : content::levels::finaleKinds())
        if (info.kind == kind) return std::string(info.name);
    return "unknown";
}

}  // namespace playtest
