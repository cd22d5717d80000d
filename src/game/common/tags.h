#pragma once
// Tag texts of scene objects that the shell's components compare. The run modes add theirs.

#include <string_view>

namespace game::tags {

inline constexpr std::string_view Player = "Player";              ///< the followed player object
inline constexpr std::string_view FinishLine = "FinishLine";      ///< speeds the mover up by half
inline constexpr std::string_view PlayerNo = "PlayerNo";          ///< the runner's number (side-view zones)
inline constexpr std::string_view CameraValues = "CameraValues";  ///< camera limit zones

}  // namespace game::tags
