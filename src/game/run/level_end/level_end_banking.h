#pragma once
// Banking at the end of a level: the rule that turns the shooting player's number into cash
// (`CashValue`), the level counter's advance with the cash it earns (stored together, in the frame
// the level end is decided), and the banking step at the coins' end (reload scheduled). The
// runner keeps its own cash rule (its number) and shares the ledger below.
//
// Data flows from the player's `number` into "TotalCash", and from the panel buttons into
// "CurrentLevel". Every sum and product saturates at the 32-bit bounds (game/common/game_number.h).
// The panel paths (claim, decline, the revive panel's time-out) advance "CurrentLevel" once per
// level end between them, however many of them the player takes: a claim whose advert is not
// watched and a decline after it count once. The latch belongs to the player number of the
// scene, so the reload that follows every level end starts it afresh.

#include <cstdint>

#include "engine/core/world.h"

namespace engine {
class Component;
}

namespace game {

class NumberPlayer;

/// The cash a level end banks for the number n: n itself up to 4,999, else n x 10 / 100 (the
/// product in 64 bits, the quotient truncated toward zero, then passed through a 32-bit float and
/// kept within the 32-bit range). So 4,999 banks 4,999 but 5,000 banks 500, and the largest
/// number banks 214,748,368 (its tenth rounded to a float).
std::int32_t CashValue(std::int32_t n);

namespace banking {

// The ledger of a level end, for either run mode: `owner` is the scene's number whose level ended
// (the shooting run's player number, the runner's number), `worth` the cash its number banks now.
// One level end per owner; a reload starts the next with a fresh owner.

/// "CurrentLevel" += 1 and "TotalCash" += worth, in the same frame, once per owner. False when
/// the owner's level end had already been counted.
bool advanceLevel(engine::World& world, engine::Component& owner, std::int32_t worth);
/// The counted level end of `owner` now banks `worth`: "TotalCash" takes the difference now. None
/// before the owner's level end was counted.
void settleCash(engine::Component& owner, std::int32_t worth);
/// The coins of `owner`'s level end arrive: a counted level end settles to `worth`, one never
/// counted banks `worth` now; from here the labels show the whole stored cash.
void coinsArrive(engine::Component& owner, std::int32_t worth);

/// The coins' end: the cash label refreshed, the coin animation hidden, the player's ReloadScene
/// called 1.5 s later (game time), gravity switched off on the player's body. The cash itself was
/// stored when the level end was counted (advanceLevel) and settled when a reward changed the
/// number; a level end that was never counted banks CashValue(number) here.
void bankNumber(NumberPlayer& player);

/// "CurrentLevel" += 1 and "TotalCash" += CashValue(number), in the same frame, at most once per
/// level end of the scene's player number. False when it had already advanced (or there is no
/// player number).
bool advanceLevel(engine::World& world);

/// After the counted level end's number changed (a claimed multiplier): "TotalCash" takes the
/// difference now, so that the level end has banked CashValue of its last number, once.
void settleCash(NumberPlayer& player);

/// The cash a counted level end has stored but whose coins have not flown yet: the labels and the
/// coin flight show the stored cash less this, so that the player sees the level's cash arrive
/// with its coins at the bank, while a kill before then loses nothing.
std::int32_t cashNotYetShown();
/// "TotalCash" as the player is to see it now: less cashNotYetShown().
std::int32_t shownCash(engine::World& world);

}  // namespace banking
}  // namespace game
