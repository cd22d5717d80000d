#pragma once
// The number runner's level-complete panel: over a prize backdrop, either the multiplier slider
// (even levels) or the circle needle (odd levels) offers to multiply the runner's number with a
// rewarded advert; the cash was stored at the finale (and a paid multiplier's difference when it
// paid), and either way out shows it (TriggerController::adanim) and reloads.
// The hub's CompletePannel is the whole panel; the multipliers hide it when they leave.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class TriggerController;
}

namespace content {

/// Builds the panel, hidden, under `canvas`; `runner` is the rig's trigger hub (the banking).
engine::Object& buildRunnerLevelEnd(engine::World& w, engine::Object& canvas,
                                    game::TriggerController& runner);

}  // namespace content
