#pragma once
// Preference keys of the merge boards, declared once. Integers, default 0. The slot keys themselves
// are scene data: each tile's `ImageName` ("Image7") and each box's `BoxName` ("Box1"); like every
// key they reach the store as bound parameters. "TotalCash" and "PlayerNumber" are in
// game/common/pref_keys.h.

#include <string_view>

namespace game::prefs {

// Flat-tile board.
inline constexpr std::string_view CurrentNumberPlace = "CurrentNumberPlace";  ///< purchases made
inline constexpr std::string_view SetPrice = "SetPrice";                      ///< cash, next purchase
/// 0 until the tutorial purchase; also set by the 3D board's first enable (its 25-cash gift).
inline constexpr std::string_view FirstClick = "FirstClick";
inline constexpr std::string_view IsFirstImageValueSet = "IsFirstImageValueSet";  ///< first-run seeding done
inline constexpr std::string_view IsFirstImageValue =
    "IsFirstImageValue";  ///< first merge made: tutorial over

// 3D board.
inline constexpr std::string_view CurrentNumberPlace3D = "CurrentNumberPlace3D";
inline constexpr std::string_view SetPrice3D = "SetPrice3D";
inline constexpr std::string_view FirstClick3D = "FirstClick3D";
inline constexpr std::string_view IsFirtMerge3D = "IsFirtMerge3D";  ///< first-run seeding done
/// Set by the tutorial purchase and by the first merge or deletion.
inline constexpr std::string_view IsFirstImageValue3D = "IsFirstImageValue3D";
inline constexpr std::string_view IsTutorial = "IsTutorial";  ///< 1 until the first merge: no moves

}  // namespace game::prefs

namespace game::progression {

/// Reward tags of the boards' advert path (Constants::WatchVideo).
inline constexpr std::string_view MergeNumberPlace = "MergeNumberPlace";
inline constexpr std::string_view MergeNumberPlace3D = "MergeNumberPlace3D";

/// Tags of the 3D board's triggers.
inline constexpr std::string_view MergeObjectTag = "MergeObject";
inline constexpr std::string_view DustBinTag = "DustBin";

}  // namespace game::progression
