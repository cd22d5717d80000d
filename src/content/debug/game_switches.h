#pragma once
// The game's debug switches, declared beside the engine's own (engine/core/debug/debug_switches.h):
// the lane limits of the player, the advert network's state and an offline device. The lanes
// are drawn from here into the debug overlay, the advert state by the local advert overlay, and
// the app makes the device offline while its switch is on.

#include <string_view>

#include "platform/local/local_ad_overlay.h"

namespace engine {
class World;
namespace render {
class DebugDraw;
}
}  // namespace engine

namespace content::switches {

inline constexpr std::string_view Lanes = "lanes";
inline constexpr std::string_view Adverts = platform::local::LocalAdOverlay::kStateSwitch;
inline constexpr std::string_view Offline = "offline";

/// Puts the game's switches in the registry, off; calling it again changes nothing.
void declare();

/// While "lanes" is on and the world has a player mover: its lane limits (world x), as two lines
/// along the track from just behind the player to well ahead of it, at the player's height.
void drawLaneLimits(const engine::World& world, engine::render::DebugDraw& overlay);

}  // namespace content::switches
