#pragma once
// What a number bullet does to a numbered track block, written once: the bullet's contact runs
// it, the block only reacts. B is the bullet's value, T the block's.
//   - in the player's final state: nothing;
//   - blocking block: untouched while shooting is held; else it breaks when B exceeds T, or
//     shows |B - T|;
//   - negative block: shows |B - T|, and turns plain when B exceeds T;
//   - plain and rewarded blocks: show T + B (saturating).
// The hit particle plays unless shooting is held. The bullet goes back to the pool in every case.

namespace game {

class ShooterNumberMaker;
class NonPlayerNum;

/// Applies one hit. True when the full rule ran (the caller then adds its haptics note).
bool bulletHitsBlock(ShooterNumberMaker& bullet, NonPlayerNum& block);

}  // namespace game
