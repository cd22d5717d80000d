#pragma once
// The colour looks of the game's 3D numerals, one constant each: the track's good numbers wear
// blue, dangerous ones red, the bullets gold, rewarded blocks green and blocking ones purple; the
// player's skins (game/run/player/player_skins.h) wear one look each. Game data, read by the
// rules and by content; display colours 0..1.

#include <array>

#include "engine/render/glyph/glyph_skins.h"

namespace game::looks {

using engine::render::glyphRgb;
using engine::render::GlyphSkin;

// The first seven come from the look's colour table (numbers, bullets and the buttons); aqua
// leans on the sea, midnight on the ink and the hazard stripes.
inline constexpr GlyphSkin Blue{"blue", glyphRgb("4FD2FF"), glyphRgb("1683FF"), "0B2A78"};
inline constexpr GlyphSkin Red{"red", glyphRgb("FF6B6B"), glyphRgb("EE1F45"), "7A0C2A"};
inline constexpr GlyphSkin Gold{"gold", glyphRgb("FFE14A"), glyphRgb("FFA412"), "8A4300"};
inline constexpr GlyphSkin Green{"green", glyphRgb("7DF04F"), glyphRgb("22C03C"), "12862B"};
inline constexpr GlyphSkin Purple{"purple", glyphRgb("C58CFF"), glyphRgb("8A4DFF"), "5A2BC0"};
inline constexpr GlyphSkin Pink{"pink", glyphRgb("FF8AB8"), glyphRgb("FF4585"), "BD1F58"};
inline constexpr GlyphSkin Orange{"orange", glyphRgb("FFC83D"), glyphRgb("FF8F1F"), "C25A08"};
inline constexpr GlyphSkin Aqua{"aqua", glyphRgb("7CF5E6"), glyphRgb("1CC0EA"), "0A5C7A"};
inline constexpr GlyphSkin Midnight{"midnight", glyphRgb("7C8CFF"), glyphRgb("343A5E"), "1B2559"};

/// Every look, in the order the galleries and the demo show them.
inline constexpr std::array<GlyphSkin, 9> kAll{Blue, Red, Gold, Green, Purple, Pink, Orange, Aqua, Midnight};

}  // namespace game::looks
