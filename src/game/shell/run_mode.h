#pragma once
// The run mode of the main scene: the shooting run or the number runner. The choice is kept in
// the preference store ("RunMode"); the scene holds both player rigs, and RunModeSwitch, at its
// creation (before the rest of the scene is created), shows the rig, the level list, the complete
// panel and the home-screen buttons of the stored mode, hides the other mode's, and points the
// hub and the camera at the chosen rig. A mode button on each home screen flips the choice and
// loads the main scene again.
//
// Data flows from the store into the hub's fields; the scene object must be the scene's first,
// so that the hidden rig is never created.

#include <vector>

#include "engine/core/world.h"

namespace game {

class GameManager;
class ObjectMover;
class CameraFollow;
class CameraFollowForward;

enum class RunMode { Shooting = 0, Runner = 1 };

/// The stored mode; anything but 1 reads as the shooting run.
RunMode storedRunMode(engine::World& world);

class RunModeSwitch : public engine::Component {
public:
    /// What one mode brings to the scene.
    struct Side {
        std::vector<engine::Ref<engine::Object>> shown;  ///< the rig and this mode's home buttons
        engine::Ref<ObjectMover> mover;                  ///< the hub's MainPlayer
        engine::Ref<engine::Object> followed;            ///< the chase camera's target
        std::vector<engine::Ref<engine::Object>> levels;
        engine::Ref<engine::Object> infiniteTrack;  ///< this mode's endless track; none: no endless play
        engine::Ref<engine::Object> completePanel;
        engine::Ref<engine::Object> skinBar;  ///< shown before the complete panel; none: straight to it
    };

    engine::Ref<GameManager> hub;
    engine::Ref<CameraFollow> chase;
    engine::Ref<CameraFollowForward> runnerCamera;  ///< runs only in the runner mode
    Side shooting, runner;
    bool runnerOnly = false;  ///< a test scene of the runner: the runner plays whatever is stored

    RunMode mode() const { return mode_; }
    /// The mode buttons: store the other mode and load the main scene.
    void OnClickSwitchMode();

protected:
    void onCreate() override;

private:
    void apply(const Side& on, const Side& off);
    RunMode mode_ = RunMode::Shooting;
};

}  // namespace game
