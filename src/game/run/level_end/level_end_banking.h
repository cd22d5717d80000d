#pragma once
// Banking at the end of a shooting level: the rule that turns the player's number into cash
// (`CashValue`), the banking step itself (what NumberPlayer::ReduceNum does: cash in, reload
// scheduled) and the level counter's advance made when the level-complete panel is left (what
// NumberPlayer::OnComplete does).
//
// Data flows from the player's `number` into "TotalCash", and from the panel buttons into
// "CurrentLevel". Every sum and product saturates at the 32-bit bounds (game/common/game_number.h).
// The panel paths (claim, decline, the revive panel's time-out) advance "CurrentLevel" once per
// level end between them, however many of them the player takes: a claim whose advert is not
// watched and a decline after it count once. The latch belongs to the player number of the
// scene, so the reload that follows every level end starts it afresh.

#include <cstdint>

#include "engine/core/world.h"

namespace game {

class NumberPlayer;

/// The cash a level end banks for the number n: n itself up to 4,999, else n x 10 / 100 (the
/// product in 64 bits, the quotient truncated toward zero, then passed through a 32-bit float and
/// kept within the 32-bit range). So 4,999 banks 4,999 but 5,000 banks 500, and the largest
/// number banks 214,748,368 (its tenth rounded to a float).
std::int32_t CashValue(std::int32_t n);

namespace banking {

/// NumberPlayer::ReduceNum: "TotalCash" += CashValue(number), the cash label refreshed, the coin
/// animation hidden, the player's ReloadScene called 1.5 s later (game time), gravity switched off
/// on the player's body.
void bankNumber(NumberPlayer& player);

/// NumberPlayer::OnComplete: "CurrentLevel" += 1, at most once per level end of the scene's
/// player number. False when it had already advanced (or there is no player number).
bool advanceLevel(engine::World& world);

}  // namespace banking
}  // namespace game
