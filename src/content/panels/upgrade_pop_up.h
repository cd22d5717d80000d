#pragma once
// The free-upgrade pop-up of the home screen: the single offer (one of the fire range, the base
// number or the fire rate, each with its figures before and after) and the combined offer (the
// base number and the fire rate), each on a card over turning rays, with an upgrade button that
// plays an advert and the decline button that comes after 2 s. Its rules are PopUpPannels
// (game/progression/pop_up_pannels.h); this builds it and fills the fields.
//
// When it shows: at every load of the main scene once the player has won a level, on the home
// screen as it comes up (the first start of the game opens straight onto the run). Screen units
// (1080 wide, y up).

#include "engine/core/world.h"

namespace game {
class GameManager;
}

namespace content {

/// The pop-up (hidden until its moment), wired into `hub.UpgradeBaseNumberPopUp`.
engine::Object& buildUpgradePopUp(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
