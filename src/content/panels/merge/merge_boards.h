#pragma once
// The merge screens of the main scene, built in one call: the 3D board (chunky number boxes on a
// tray, seen through the merge camera pose; a dust bin; the tutorial line, hand and prompts), its
// screen interface (title, start number, buy and play buttons, a toggle), and the flat-tile board
// on the canvas, reached from the toggle. Everything is wired into the boards' rule components
// (game/progression) and into the hub: `MergeControl` is the 3D board's root (hidden until the
// menu's merge button opens it), `MergeCameraPos` its camera pose, `Play_Btn` and `Purchase_Btn`
// its buttons. The boxes pick with the hub's main camera, which the hub moves to the pose.
//
// Needs in the scene before the call: the hub's main camera (with its CameraFollow), its menu
// labels and buttons on `canvas` (TotalCash, MergeControl_Btn, SkinSelect_Btn, Infinite_Btn,
// Hand, SwipeImage, and an object "Setting_Btn" under the canvas), a SoundManager and a
// HandleAdWithDelay. Values, sprites and box models come from merge_art.h.

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {
class GameManager;
}

namespace content {

void buildMergeBoards(engine::World& world, game::GameManager& hub, engine::Object& canvas);

}  // namespace content
