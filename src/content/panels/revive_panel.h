#pragma once
// The revive panel laid over the level-complete panel: a count-down ring, a rewarded REVIVE
// button and a NO THANKS way out. Its rules are the ReviveOffer and the ReviveGate
// (game/run/level_end/revive_offer.h); this builds the objects, fills their fields and binds the buttons.
// Screen units (1080 wide, y up).

#include "engine/core/world.h"
#include "game/run/level_end/revive_offer.h"

namespace content {

/// The revive panel (hidden) under `canvas`, and the gate on `completePanel` that shows it when
/// the complete panel opens at a revivable stop. Build it after the complete panel, so it draws
/// over it.
engine::Object& buildRevivePanel(engine::World& w, engine::Object& canvas, engine::Object& completePanel);

}  // namespace content
