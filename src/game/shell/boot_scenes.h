#pragma once
// The components that carry the game from its first scene to play (after the consent scene, whose
// component is the adverts' GoogleAppTracking): the splash loader of "Ardentfall",
// the loading-bar fill the hub shows during a mode switch, a general delayed scene loader and a
// scene-load logger. Every load goes through the table in scene_loads.h.

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

/// In the splash scene: fills the bar from 0 to 1 over 3 s, then loads "Ardentfall" in the
/// background.
class SplashScene : public engine::Component {
public:
    static constexpr float kSeconds = 3.0f;  ///< scaled time
    engine::Ref<FillImage> ProgressBar;

    void LoadScene();
    void UpdateBar(float val);

protected:
    void onCreate() override;

private:
    engine::Routine loading();
};

/// A loading overlay's bar: fills from 0 to 1 over 3 s each time it is shown; loads nothing.
class LoadingBar : public engine::Component {
public:
    engine::Ref<FillImage> ProgressBar;

    void LoadScene();
    void UpdateBar(float val);

protected:
    void onEnable() override;
};

/// Loads `sceneName`, blocking, `delay` seconds after its first frame.
class LoadSceneManager : public engine::Component {
public:
    float delay = 3.0f;  ///< seconds of scaled time
    std::string sceneName = "MainMenu";

    void LoadScene();

protected:
    void onFirstFrame() override { invoke(METHOD(LoadScene), delay); }
};

/// Logs every scene load while enabled, with the call path that got there.
class SceneLoadDetector : public engine::Component {
public:
    void MyFunction();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::ListenerId listener_ = 0;
};

}  // namespace game
