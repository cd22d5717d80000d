#pragma once
// The colour looks of the game's 3D numerals, one constant each: the track's good numbers wear
// blue, dangerous ones red, the bullets gold, rewarded blocks green and blocking ones purple; the
// player's skins (game/run/player/player_skins.h) wear one look each. Game data, read by the
// rules and by content; display colours 0..1.

#include <array>

#include "engine/render/glyph/glyph_skins.h"

namespace game::looks {

using engine::render::GlyphSkin;
using engine::render::hexRgb;

// The first seven come from the look's colour table (numbers, bullets and the buttons); aqua
// leans on the sea, midnight on the ink and the hazard stripes.
inline constexpr GlyphSkin Blue{"blue", hexRgb("4FD2FF"), hexRgb("1683FF"), "0B2A78"};
inline constexpr GlyphSkin Red{"red", hexRgb("FF6B6B"), hexRgb("EE1F45"), "7A0C2A"};
inline constexpr GlyphSkin Gold{"gold", hexRgb("FFE14A"), hexRgb("FFA412"), "8A4300"};
inline constexpr GlyphSkin Green{"green", hexRgb("7DF04F"), hexRgb("22C03C"), "12862B"};
inline constexpr GlyphSkin Purple{"purple", hexRgb("C58CFF"), hexRgb("8A4DFF"), "5A2BC0"};
inline constexpr GlyphSkin Pink{"pink", hexRgb("FF8AB8"), hexRgb("FF4585"), "BD1F58"};
inline constexpr GlyphSkin Orange{"orange", hexRgb("FFC83D"), hexRgb("FF8F1F"), "C25A08"};
inline constexpr GlyphSkin Aqua{"aqua", hexRgb("7CF5E6"), hexRgb("1CC0EA"), "0A5C7A"};
inline constexpr GlyphSkin Midnight{"midnight", hexRgb("7C8CFF"), hexRgb("343A5E"), "1B2559"};

/// Every look, in the order the galleries and the demo show them.
inline constexpr std::array<GlyphSkin, 9> kAll{Blue, Red, Gold, Green, Purple, Pink, Orange, Aqua, Midnight};

}  // namespace game::looks
