#pragma once
// Tag texts and physics layers of the shooting run, declared once. Contacts tell the run's
// objects apart by these; content puts them on the scene objects, the rules compare them.

#include <string_view>

namespace game::tags {

inline constexpr std::string_view NonPlayerNum = "NonPlayerNum";          ///< numbered track blocks
inline constexpr std::string_view MultiplyGate = "MultiplyGate";          ///< multiplier gates
inline constexpr std::string_view Complete = "Complete";                  ///< finale entry
inline constexpr std::string_view CompleteWalls = "CompleteWalls";        ///< finale entry (walls)
inline constexpr std::string_view Finish = "Finish";                      ///< start of the finale tiles
inline constexpr std::string_view CompleteObstacle = "CompleteObstacle";  ///< valued finale walls
inline constexpr std::string_view BricksWall = "BricksWall";              ///< last finale object
inline constexpr std::string_view CylinderFinal = "CylinderFinal";        ///< last finale object
inline constexpr std::string_view CompleteBreakWall = "CompleteBreakWall";
inline constexpr std::string_view RangeGateRew = "RangeGateRew";  ///< fire-rate gates
inline constexpr std::string_view TriggerFireBaseEvent = "TriggerFireBaseEvent";
inline constexpr std::string_view HexaGone = "HexaGone";  ///< money hexagons
inline constexpr std::string_view CenterLine = "CenterLine";
inline constexpr std::string_view LimitPlayer = "LimitPlayer";  ///< lane-limit zones
inline constexpr std::string_view Cutter = "Cutter";            ///< cutters and spike rows
inline constexpr std::string_view Gate = "Gate";                ///< gates that absorb bullets
inline constexpr std::string_view Exploder = "Exploder";        ///< solids that take bullets back

}  // namespace game::tags

namespace game::layers {

inline constexpr int RunPickup = 7;      ///< shooting-run pickups
inline constexpr int Bullet = 8;         ///< pooled number bullets
inline constexpr int PlayerNumber = 11;  ///< the player's number
inline constexpr int Dollar = 18;        ///< dollars

}  // namespace game::layers
