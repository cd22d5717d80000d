#pragma once
// The number runner's rig in the main scene, beside the shooting run's: the runner (a dynamic
// body, moved forward and sideways by its mover and pulled down by gravity, with its number of
// ten digit templates laid out in a row, its trigger hub, logical value and jump), the runner
// camera on the shared main camera, and the runner's level-complete panel (its multiplier slider
// and circle needle, then the banking and the reload).
//
// Data flows one way: the rig is built and handed back; the run mode switch wires the chosen
// rig into the hub.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content {

struct RunnerRig {
    engine::Object* runner = nullptr;
    engine::Object* completePanel = nullptr;
};

/// Builds the rig; `camera` is the scene's main camera (the runner camera goes on it, disabled).
RunnerRig buildRunnerRig(engine::World& w, engine::Object& canvas, engine::Object& camera);

}  // namespace content
