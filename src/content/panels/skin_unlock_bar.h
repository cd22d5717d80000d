#pragma once
// The skin-unlock bar's panel, the first screen of a won level: the target skin's 3D sample on a
// card with its bar and percentage counter under it (one sample and bar per skin 1 to 8, the
// target's shown), the claim button (an advert) and the decline button once the bar is full, and
// a continue button while it is not. Its rules are NewSkinFiller (game/progression/
// new_skin_filler.h); this builds it and fills the fields. Screen units (1080 wide, y up).

#include "engine/core/world.h"

namespace game {
class GameManager;
}

namespace content {

/// The panel (hidden), handed to the hub as SkinFillenUnlockPannel.
engine::Object& buildSkinUnlockBar(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
