#pragma once
// What two equal blocks merge into. Doubling, with each board's own folds that keep the values
// round: the flat-tile board turns 8,192 into 8,000 (so its merges meet the ladder's bought
// 8,000), the 3D board turns 1,024 into 1,000; both turn 1,024,000 into 1,000,000. The two rules
// are kept apart on purpose: on the 3D board a merged 1,000 and a bought 1,024 never merge.
// Doubling saturates at the 32-bit bound. Pure functions.

#include <cstdint>

namespace game::merge {

/// The flat-tile board's merge of two tiles of value `v`.
std::int32_t flatTileResult(std::int32_t v);
/// The 3D board's merge of two boxes of value `v`.
std::int32_t boxResult(std::int32_t v);

}  // namespace game::merge
