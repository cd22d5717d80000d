#pragma once
// What every scene with a shooting run holds besides its levels: the player (a kinematic body with
// its mover, the glyph number in nine skins, the auto-shooter's five points and three hearts), the
// pooled number bullets, the chase camera, the sounds and music, and the run's screens (hearts,
// cash, the level-complete needle panel, the restart panel) with the callback manager that pays
// the rewarded adverts. The main scene and the test track build the same rig, so a run on the
// test track plays exactly as a run in the game.
//
// Data flows one way: the rig wires itself into the hub's fields; the levels come separately.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class GameManager;
}

namespace content {

struct RunRig {
    engine::Object* player = nullptr;
    engine::Object* camera = nullptr;
};

/// Builds the rig and hands its parts to `hub` (MainPlayer, shootController, MainCamera,
/// CameraAnglesFocus, CompletePannel and the run's labels); the run's screens go under `canvas`.
RunRig buildRunRig(engine::World& w, game::GameManager& hub, engine::Object& canvas);

}  // namespace content
