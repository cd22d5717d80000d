#pragma once
// The colours of the local advert network's overlay (local_ad_overlay.cpp), each named once.
// They echo the game's palette (content/art/palette.h), which the platform layer stands below
// and cannot read. Display values 0..1, made at compile time by the division that
// engine::render::hexColor does, so they draw as the same hex text would.

#include <cstdint>
#include <glm/vec4.hpp>

namespace platform::local::ad_colors {

/// 0xRRGGBB at `alpha` (0..1).
constexpr glm::vec4 rgb(std::uint32_t hex, float alpha = 1) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

inline constexpr glm::vec4 Ink = rgb(0x1B2559);              ///< the banner's text
inline constexpr glm::vec4 Backdrop = rgb(0x1B2559, 0.94f);  ///< behind the full-screen card
/// The "AD" badge: gold over its orange foot and lip.
inline constexpr glm::vec4 BadgeTop = rgb(0xFFC83D), BadgeFoot = rgb(0xFF8F1F), BadgeLip = rgb(0xC25A08);
/// The full-screen card: sky blue.
inline constexpr glm::vec4 CardTop = rgb(0x4FCAFF), CardFoot = rgb(0x1E88FF), CardLip = rgb(0x1259C4);
/// A banner strip: near white, a see-through slate lip.
inline constexpr glm::vec4 BannerTop = rgb(0xF5F8FF), BannerFoot = rgb(0xE2E9FC),
                           BannerLip = rgb(0x4A54A8, 0.5f);

}  // namespace platform::local::ad_colors
