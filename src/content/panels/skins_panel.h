#pragma once
// The skin shop's panel: the showcase of the chosen skin, the nine cards, the buy button and the
// "not enough cash" notice. Its rules are the SkinSelecter (game/progression/skin_selecter.h);
// this builds the objects and fills the shop's fields, card by card in index order, with the
// pool entry of card i unlocking skin i. Screen units (1080 wide, y up).

#include "engine/core/world.h"
#include "game/progression/skin_selecter.h"

namespace game {
class GameManager;
}

namespace content {

/// The shop panel (hidden), wired into `hub.SkinPannel`; its back button closes it through the hub.
engine::Object& buildSkinsPanel(engine::World& w, engine::Object& canvas, game::GameManager& hub);

}  // namespace content
