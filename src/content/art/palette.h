#pragma once
// The game's colours, each written once: content and the tools name them here and never write
// hex text of their own. A colour keeps the text designers write (a few engine fields take text)
// and the RGBA floats it stands for, made at compile time by the same division that
// engine::render::hexColor does at run time, so a named colour draws exactly as its text did.
// Display values 0..1 (the pipeline draws colours as written), alpha 1.
//
// Every hex text appears once in this file: a colour that serves two things is named for the
// first and read under that name, or given a second name that refers to the first.

#include <glm/vec4.hpp>
#include <string_view>

#include "engine/render/color.h"

namespace content::palette {

/// One colour: its hex text and its RGBA floats.
struct Color {
    std::string_view hex;  ///< six hex digits, no '#'
    glm::vec4 rgba;        ///< 0..1, alpha 1

    constexpr operator glm::vec4() const { return rgba; }
    /// The colour at `alpha` (0..1).
    constexpr glm::vec4 withAlpha(float alpha) const { return {rgba.x, rgba.y, rgba.z, alpha}; }
};

/// The colour of "RRGGBB"; other text fails the build.
consteval Color hex(std::string_view text) { return {text, glm::vec4(engine::render::hexRgb(text), 1.0f)}; }

/// A face of the interface or of a block: a gradient from top to bottom over a darker lip (rim).
struct Face {
    Color top, bottom, lip;
};

// --- Ink and paper: the interface's text, outlines and pale faces ---

inline constexpr Color White = hex("FFFFFF");
inline constexpr Color Navy = hex("1B2559");       ///< every label's outline, dark fills and text on white
inline constexpr Color NavyLight = hex("2A3578");  ///< a lit navy: the cash pill's foot, the ring's centre
inline constexpr Color NavyDeep = hex("0E1538");   ///< the cash pill's lip
inline constexpr Color Slate = hex("4A54A8");      ///< quiet text on a white card
inline constexpr Color Frost = hex("E2E9FC");      ///< the white card's foot, pale rows and pills
inline constexpr Color Snow = hex("F5F8FF");       ///< the track's surface, an advert banner
inline constexpr Color Steel = hex("C8D0E0");      ///< blades and the gauge needle's flank

// --- The button families (engine/ui/button.cpp paints its buttons in these; its "orange" is
// Gold here). Ribbons, discs, bars and the merge blocks take them too. ---

inline constexpr Face Green{hex("7DF04F"), hex("22C03C"), hex("12862B")};
inline constexpr Face Blue{hex("4FCAFF"), hex("1E88FF"), hex("1259C4")};
inline constexpr Face Gold{hex("FFC83D"), hex("FF8F1F"), hex("C25A08")};
inline constexpr Face Purple{hex("C58CFF"), hex("8A4DFF"), hex("5A2BC0")};
inline constexpr Face Pink{hex("FF8AB8"), hex("FF4585"), hex("BD1F58")};
// Families of the merge blocks beyond the buttons'.
inline constexpr Face Yellow{hex("FFE14A"), hex("FFB81F"), hex("B87A00")};
inline constexpr Face Orange{hex("FFB14A"), hex("FF7A1F"), Gold.lip};
inline constexpr Face Teal{hex("5FE8D8"), hex("14B8A6"), hex("0B7A6E")};
inline constexpr Face Red{hex("FF6B6B"), hex("EE1F45"), hex("7A0C2A")};
/// The bullets' gold (the engine's "gold" glyph skin): its foot colours the bullet gate and the
/// money hexagon, the whole face frames the skins roulette's highlight.
inline constexpr Face BulletGold{Yellow.top, hex("FFA412"), hex("8A4300")};

// --- The panels ---

inline constexpr Face Card{White, Frost, hex("B7C3E6")};  ///< the rounded white card of every panel
inline constexpr Face CashPill{Navy, NavyLight, NavyDeep};
/// A skin not bought yet: the violet cover with its question mark.
inline constexpr Face LockedSkin{hex("6A4FD8"), hex("5634B8"), hex("3A2290")};
inline constexpr Color LockedSkinMark = hex("C9B8FF");
inline constexpr Face SkinTray{hex("4A3FB8"), hex("3F3AA8"), hex("2E2880")};  ///< behind the skin cards
inline constexpr Color SkinSkyTop = Purple.bottom;                            ///< the skins panel's sky
inline constexpr Color SkinSkyFoot = hex("4FA0FF");
/// A numeral card's face, and its sample in the blue numbers' colours.
inline constexpr Color NumeralCardTop = hex("E9EEFF"), NumeralCardFoot = hex("CCD6F5");
inline constexpr Color NumeralSample = hex("4FD2FF"), NumeralSampleOutline = hex("0B2A78");
inline constexpr Color StarUnlit = hex("C9D2EC");
inline constexpr Color StarLit = Gold.top;
/// An unlit rating star: pale slate over a blue-grey rim.
inline constexpr Face StarSlate{StarUnlit, hex("A9B4D6"), hex("6E7BA6")};
/// The hearts of the top bar: full in the red family, empty in pale slate.
inline constexpr Face FullHeart = Red;
inline constexpr Face EmptyHeart{hex("D5DDF2"), hex("9AA6CF"), Slate};
/// The prize screen's backdrop: deep violet down to a darker foot.
inline constexpr Color PrizeDimTop = Purple.lip;
inline constexpr Color PrizeDimFoot = hex("2A1F78");
/// The showcase podium: a white top (shading to this) on a gold drum.
inline constexpr Color PodiumTopFoot = hex("DDE6FF");
/// The merge boards: a pale tray and beds under the blocks.
inline constexpr Color MergeTray = hex("E6EAFB");
inline constexpr Color MergeTrayFoot = hex("C9D1F0");
inline constexpr Color MergeBedFoot = hex("D3DAF3");

// --- The track and the toys on it ---

inline constexpr Color TrackStripe = Frost;
inline constexpr Color Gunmetal = hex("343A5E");      ///< hazard posts, wall plates, the striped base
inline constexpr Color HazardYellow = hex("FFC928");  ///< hazard stripes and heads
inline constexpr Color Danger = hex("FF3B5C");        ///< what costs the player: red gates, blades
inline constexpr Color Go = hex("22D65F");            ///< what helps the player: green gates
inline constexpr Color Tangerine = hex("FF8A2B");     ///< bricks, targets and the day's rails
inline constexpr Color Amber = Yellow.bottom;         ///< bricks, arches, the hexagon and the drum's cap
inline constexpr Color Rose = hex("FF4F9A");          ///< the arch's beam, candy stripes, evening rails
inline constexpr Color Bulb = hex("FFF1A8");          ///< the lamps along the arch
inline constexpr Color Glass = hex("7CF5E6");         ///< every other pane of the glass wall
inline constexpr Color Wood = BulletGold.lip;         ///< hammer handles, the hexagon's cracks
/// The bricks of a breakable wall, in turn.
inline constexpr Color BrickTones[] = {Tangerine, hex("F26B3A"), hex("FF9F45")};

/// A named look's sky, sea and rails (content/track/track.cpp gives each its light).
struct Look {
    Color skyTop, skyHorizon, sea, rail;
};
namespace looks {
inline constexpr Color Sea = hex("1CC0EA");  ///< the turquoise of day and evening
inline constexpr Look Day{hex("2D9BFF"), hex("D2F4FF"), Sea, Tangerine};
inline constexpr Look Evening{hex("8A6BFF"), hex("FFE0E6"), Sea, Rose};
inline constexpr Look Dawn{Pink.top, hex("FFF1D6"), hex("3FD0E0"), Amber};
inline constexpr Look Mint{hex("2FD8B8"), hex("E6FFF6"), hex("22C8C0"), Pink.bottom};
inline constexpr Look Sunset{hex("FF7A45"), hex("FFD27A"), hex("2AA8E0"), Purple.bottom};
inline constexpr Look Night{Navy, hex("6C7BFF"), hex("2B5FD8"), HazardYellow};
inline constexpr Look Candy{Purple.top, hex("FFD6F0"), Blue.top, Go};
}  // namespace looks

}  // namespace content::palette
