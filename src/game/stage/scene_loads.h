#pragma once
// Every scene load of the game, in one table, so the scenes and their order live in one place.
//
// Build order: 0 the consent scene, 1 the splash scene, 2 the main scene "Ardentfall".
// "Blocking" loads replace the scene at the end of the frame they are asked in; "background"
// loads build over the next frames and switch when ready. The first load asked for wins.

#include <string_view>

#include "engine/core/world.h"

namespace game::scenes {

inline constexpr int ConsentBuildIndex = 0;
inline constexpr int SplashBuildIndex = 1;
inline constexpr int MainBuildIndex = 2;
inline constexpr std::string_view Main = "Ardentfall";
inline constexpr std::string_view GamePlay = "GamePlay";
inline constexpr std::string_view MainMenu = "MainMenu";  ///< LoadSceneManager's default

enum class Load {
    AfterConsent,      ///< next build index after the consent scene, blocking
    SplashToMain,      ///< "Ardentfall", background, 3 s after the splash starts
    LevelMode,         ///< "Ardentfall", background, 2 s after the level-mode button
    AfterBanking,      ///< "Ardentfall", background: the shooting run's reload after banking
    RunnerToMain,      ///< "Ardentfall", background: crowd runner replay, runner number at 0
    ReloadActive,      ///< the active scene again by build index, blocking: fail countdown, replays
    RunnerReload,      ///< "Ardentfall", background: the runner number's reload (index 0 is consent)
    RunnerMinusBlock,  ///< "Ardentfall", background: the runner's minus block contact
    GamePlayScene,     ///< "GamePlay", background: the runner's ReplayGame (no caller)
};

/// Asks the world for the load `load`; false (and logged) when its scene is not registered.
bool load(engine::World& world, Load load);
/// A load by name, blocking: LoadSceneManager's configured scene.
bool loadNamed(engine::World& world, std::string_view sceneName);

}  // namespace game::scenes
