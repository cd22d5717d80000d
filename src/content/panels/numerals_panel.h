#pragma once
// The numeral-style picker's panel: three cards (English, Arabic and Hindi samples), each with
// its select button and tick, and a close button. Its rules are the ModernNumberSelecter
// (game/progression/numeral_selecter.h); this builds the objects and fills its fields.
// Screen units (1080 wide, y up).

#include "engine/core/world.h"
#include "game/progression/numeral_selecter.h"

namespace game {
class GameManager;
}

namespace content {

/// The picker panel (hidden), wired into `hub.ModernNumPannel`, with its close button.
engine::Object& buildNumeralsPanel(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
