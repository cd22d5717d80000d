/*
 * Finds the requested load in a constant table, resolves its target to a build index and asks the
 * world for that scene. Relative targets depend on the active scene, names on the world's scene
 * list. An index outside that list is refused before the world is asked.
 */
#include "game/stage/scene_loads.h"

#include "engine/core/log.h"

namespace game::scenes {
namespace {

enum class How { Blocking, Background };
enum class Target { NextBuildIndex, ActiveBuildIndex, Name, BuildIndex };

struct Row {
    Load load;
    How how;
    Target target;
    std::string_view name;  ///< Target::Name
    int buildIndex;         ///< Target::BuildIndex
};

// The -1 entries are fillers that these targets never read. A new Load value needs a row here,
// otherwise load finds nothing and returns false.
constexpr Row kLoads[] = {
    {Load::AfterConsent, How::Blocking, Target::NextBuildIndex, {}, -1},
    {Load::SplashToMain, How::Background, Target::Name, Main, -1},
    {Load::LevelMode, How::Background, Target::Name, Main, -1},
    {Load::AfterBanking, How::Background, Target::Name, Main, -1},
    {Load::RunnerToMain, How::Background, Target::Name, Main, -1},
    {Load::ReloadActive, How::Blocking, Target::ActiveBuildIndex, {}, -1},
    {Load::RunnerReload, How::Background, Target::Name, Main, -1},
    {Load::RunnerMinusBlock, How::Background, Target::Name, Main, -1},
    {Load::GamePlayScene, How::Background, Target::Name, GamePlay, -1},
};

int buildIndexOf(engine::World& world, const Row& row) {
    const engine::SceneInfo* active = world.activeScene();
    switch (row.target) {
        case Target::NextBuildIndex:
            // With scene 2 active out of three, this gives 3, which the range check in load
            // refuses.
            return active ? active->buildIndex + 1 : 0;
        case Target::ActiveBuildIndex:
            return active ? active->buildIndex : -1;
        case Target::BuildIndex:
            return row.buildIndex;
        case Target::Name:
            break;
    }
    for (const auto& scene : world.scenes())
        if (scene.name == row.name) return scene.buildIndex;
    // No scene has the row's name; load treats the negative index as a failure.
    return -1;
}

}  // namespace

bool load(engine::World& world, Load which) {
    for (const Row& row : kLoads) {
        if (row.load != which) continue;
        int index = buildIndexOf(world, row);
        FAIL_IF(index < 0 || index >= int(world.scenes().size()),
                fmt::format("scene load {} has no scene to load", int(which)), false);
        if (row.how == How::Blocking) return world.loadScene(index);
        world.loadSceneAsync(index);
        // True means only that the background load was requested, not that the scene is ready.
        return true;
    }
    return false;
}

bool loadNamed(engine::World& world, std::string_view sceneName) { return world.loadScene(sceneName); }

}  // namespace game::scenes
