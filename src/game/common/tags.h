#pragma once
// Every tag text and physics layer of the game's scene objects, declared once and grouped by the
// owner that compares them. Content puts them on the objects, the rules tell the objects apart by
// them. The tags of rewarded adverts follow, in game::rewards.

#include <string_view>

namespace game::tags {

// --- Stage and shell ---
inline constexpr std::string_view Player = "Player";              ///< the followed player object
inline constexpr std::string_view FinishLine = "FinishLine";      ///< speeds the mover up by half
inline constexpr std::string_view PlayerNo = "PlayerNo";          ///< the runner's number (side-view zones)
inline constexpr std::string_view CameraValues = "CameraValues";  ///< camera limit zones

// --- Shooting run ---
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
inline constexpr std::string_view Track = "Track";              ///< the track's surface, where dollars land

// --- Runner mode: the trigger hub's volumes and solids ---
inline constexpr std::string_view SpeedBooster = "SpeedBooster";
inline constexpr std::string_view Multiply = "Multiply";        ///< doubles the runner's value
inline constexpr std::string_view ParentTrack = "ParentTrack";  ///< a moving track that carries the runner
inline constexpr std::string_view Magnet = "Magnet";            ///< the rewarded magnet pickup
inline constexpr std::string_view SpeedIncrease = "SpeedIncrease";
inline constexpr std::string_view TwoX = "2X";  ///< a multiplier gate by a float factor
inline constexpr std::string_view RewardedAddityion = "RewardedAddityion";
inline constexpr std::string_view RewardMultiplier = "RewardMultiplier";
inline constexpr std::string_view Collectable = "Collectable";          ///< track numbers
inline constexpr std::string_view Fail = "Fail";                        ///< below the track's edges
inline constexpr std::string_view Jump = "Jump";                        ///< jump pads
inline constexpr std::string_view Limt = "Limt";                        ///< the runner's lane-limit zones
inline constexpr std::string_view ReduceAble = "ReduceAble";            ///< "-N" blocks
inline constexpr std::string_view FinishLineStair = "FinishLineStair";  ///< the stair finale's start
inline constexpr std::string_view GreaterNumber = "GreaterNumber";      ///< the greater-number run-up
inline constexpr std::string_view NumberFinish = "NumberFinish";        ///< the greater-number target (solid)
inline constexpr std::string_view Hole = "Hole";                        ///< a hole of the hole track
inline constexpr std::string_view Ground = "Ground";                    ///< what the edge probes look for
inline constexpr std::string_view Clash = "Clash";                      ///< the crowd clash's volume
inline constexpr std::string_view HoleTrack = "HoleTrack";              ///< the hole track's volume
inline constexpr std::string_view HoleDrop = "HoleDrop";                ///< the runner falls through here

// --- Runner mode: the crowds ---
inline constexpr std::string_view PlayerBase = "PlayerBase";  ///< the player's crowd root
inline constexpr std::string_view EnemyBase = "EnemyBase";    ///< the enemy crowd root
inline constexpr std::string_view EnemyNo = "EnemyNo";        ///< an enemy (the player's men carry PlayerNo)
inline constexpr std::string_view HoleDown = "HoleDown";      ///< under the hole track's holes

// --- 3D merge board: its triggers ---
inline constexpr std::string_view MergeObject = "MergeObject";
inline constexpr std::string_view DustBin = "DustBin";

}  // namespace game::tags

namespace game::layers {

// --- Shooting run ---
inline constexpr int RunPickup = 7;      ///< shooting-run pickups
inline constexpr int Bullet = 8;         ///< pooled number bullets
inline constexpr int PlayerNumber = 11;  ///< the player's number
inline constexpr int Dollar = 18;        ///< dollars

// --- Runner mode: the crowds (a side's figures pass through one another) ---
inline constexpr int CrowdMan = 20;    ///< the player's men
inline constexpr int CrowdEnemy = 21;  ///< the enemy crowd's figures

}  // namespace game::layers

namespace game::rewards {

// The tags of rewarded adverts (Constants::WatchVideo()), grouped by the button that asks; the hub's
// reward dispatch pays each one.

// --- Shop ---
inline constexpr std::string_view FireRangeIncrease = "FireRangeIncrease";
inline constexpr std::string_view FireRateIncrease = "FireRateIncrease";

// --- Upgrade pop-up ---
inline constexpr std::string_view UpgradeBaseNumber = "UpgradeBaseNumber";
inline constexpr std::string_view UpgradeFireRange = "UpgradeFireRange";
inline constexpr std::string_view UpgradeFireRate = "UpgradeFireRate";
inline constexpr std::string_view UpgradeBaseNumberAndFireRate = "UpgradeBaseNumberAndFireRate";

// --- Skin-unlock bar ---
inline constexpr std::string_view UnlockSkinOnImagefill = "UnlockSkinOnImagefill";  ///< the full bar's claim

// --- Player number ---
inline constexpr std::string_view PlayerNumIncrease = "PlayerNumIncrease";
inline constexpr std::string_view BaseNumber2X = "BaseNumber2X";
inline constexpr std::string_view FireRate2X = "FireRate2X";
inline constexpr std::string_view TenKNumber = "10KNumber";       ///< a rewarded track block
inline constexpr std::string_view RangeGateRew = "RangeGateRew";  ///< also the gate's object tag

// --- Level-end needle ---
inline constexpr std::string_view ClaimCompleteRew = "ClaimCompleteRew";  ///< the multiplied claim

// --- Merge boards ---
inline constexpr std::string_view MergeNumberPlace = "MergeNumberPlace";
inline constexpr std::string_view MergeNumberPlace3D = "MergeNumberPlace3D";

// --- Hub ---
inline constexpr std::string_view ReviePlayer = "ReviePlayer";
inline constexpr std::string_view FreeCash = "FreeCash";
inline constexpr std::string_view InFiniteTrack = "InFiniteTrack";

}  // namespace game::rewards
