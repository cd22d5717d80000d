#pragma once
// Every preference key of the game, declared once and grouped by the owner it names. Values are
// ints unless marked; an absent key reads as 0, 0.0 or the empty text. The switch keys store 1 for
// "off". Two families are made from a table rather than listed: the skin keys (the skin table in
// game/run/player/player_skins.h) and the merge boards' slot keys, which are scene data (each
// tile's `ImageName`, "Image7", and each box's `BoxName`, "Box1").

#include <string_view>

namespace game::prefs {

// --- Game manager ---
// Shared by all run and progression code.
inline constexpr std::string_view TotalCash = "TotalCash";        ///< cash; repaired to >= 0 at start
inline constexpr std::string_view CurrentLevel = "CurrentLevel";  ///< 0-based level to play
// Start-up, menu and settings.
inline constexpr std::string_view PannelValuesOrder = "PannelValuesOrder";  ///< set to 2 when 0
inline constexpr std::string_view GameSounds = "gamesounds";                ///< 1 = every sound off
inline constexpr std::string_view VfxOff = "VfxOff";                        ///< 1 = the game-sound source off
inline constexpr std::string_view Haptics = "Haptics";                      ///< 1 = vibration off
inline constexpr std::string_view InFiniteTrack = "InFiniteTrack";  ///< 1 = open the infinite track once
inline constexpr std::string_view Skin0 = "Skin0";  ///< the first skin, unlocked at every start
// Panels and level end.
inline constexpr std::string_view AdValue = "advalue";            ///< 1 = the countdown opens the revive flow
inline constexpr std::string_view RatingReview = "RatingReview";  ///< 1 = the store review was asked for

// --- Runner number and its upgrades ---
inline constexpr std::string_view PlayerNumValue = "PlayerNumValue";      ///< the runner's base number
inline constexpr std::string_view IncreaseNumPrice = "IncreaseNumPrice";  ///< cash, next base-number upgrade
inline constexpr std::string_view IncomePrice = "IncomePrice";            ///< cash, next income upgrade
inline constexpr std::string_view CurrentIncome = "CurrentIncome";        ///< float, the income multiplier
/// 1 once the runner's saved values are seeded; the runner's own, so the shop's "StartGame" never
/// leaves the runner without its base number.
inline constexpr std::string_view RunnerSeeded = "RunnerSeeded";
inline constexpr std::string_view OrignalSkinSelect = "OrignalSkinSelect";  ///< the default skin is worn

// --- Run mode: which run the main scene plays ---
inline constexpr std::string_view RunMode = "RunMode";  ///< 0 the shooting run, 1 the number runner

// --- Player number (shooting run); the reward dispatch writes them too ---
inline constexpr std::string_view PlayerNumber = "PlayerNumber";
inline constexpr std::string_view SetnumFirst = "SetnumFirst";  ///< 1 once the first-run values exist
inline constexpr std::string_view PlayerNumIncreasePrice = "PlayerNumIncreasePrice";  ///< cash, next +1

// --- Upgrade offers and the shop's fire upgrades ---
inline constexpr std::string_view FireRangeUpgrade = "firerangeupgrade";  ///< 1 once the first pop-up showed
inline constexpr std::string_view CurrentPannelIndex = "CurrentPannelIndex";  ///< next offer: 0, 1 or 2
inline constexpr std::string_view AttackRange = "AttackRange";                ///< float
inline constexpr std::string_view FireRateIncreas = "FireRateIncreas";        ///< float
inline constexpr std::string_view IncreaseFireRange = "IncreaseFireRange";  ///< cash, next fire-range upgrade
inline constexpr std::string_view IncreaseFireRate = "IncreaseFireRate";    ///< cash, next fire-rate upgrade
inline constexpr std::string_view FireRangeLevel = "FireRangeLevel";
inline constexpr std::string_view FireRateLevel = "FireRateLevel";
inline constexpr std::string_view ShopStarted = "StartGame";  ///< 1 once the shop's levels are seeded

// --- Skin-unlock bar ---
inline constexpr std::string_view SetPrefs = "SetPrefs";    ///< 1 once "Skin1" to "Skin8" exist
inline constexpr std::string_view FillValue = "FillValue";  ///< float: 0.5 or 1.0, the bar's progress

// --- The 3D drag-and-merge prototype (each piece's own key is scene data, its ObjectName) ---
inline constexpr std::string_view IsFirstValue = "IsFirstValue";        ///< 1 once a first merge was made
inline constexpr std::string_view IsFirstValueSet = "IsFirstValueSet";  ///< set by SetPrefFirst

// --- Cash feedback: the coin pile's counter ---
inline constexpr std::string_view CountDollar = "CountDollar";  ///< the counter's running total
inline constexpr std::string_view BPrize = "BPrize";            ///< a bonus the next burst adds once

// --- Numeral-style picker: 1 marks the chosen style ---
inline constexpr std::string_view ChangeModernNum = "ChangeModernNum";
inline constexpr std::string_view SelectArabicNum = "SelectArabicNum";
inline constexpr std::string_view SelectHindiNum = "SelectHindiNum";

// --- Flat-tile merge board ---
inline constexpr std::string_view CurrentNumberPlace = "CurrentNumberPlace";  ///< purchases made
inline constexpr std::string_view SetPrice = "SetPrice";                      ///< cash, next purchase
/// 0 until the tutorial purchase; also set by the 3D board's first enable (its 25-cash gift).
inline constexpr std::string_view FirstClick = "FirstClick";
inline constexpr std::string_view IsFirstImageValueSet = "IsFirstImageValueSet";  ///< first-run seeding done
inline constexpr std::string_view IsFirstImageValue =
    "IsFirstImageValue";  ///< first merge made: tutorial over

// --- 3D merge board ---
inline constexpr std::string_view CurrentNumberPlace3D = "CurrentNumberPlace3D";
inline constexpr std::string_view SetPrice3D = "SetPrice3D";
inline constexpr std::string_view FirstClick3D = "FirstClick3D";
inline constexpr std::string_view IsFirtMerge3D = "IsFirtMerge3D";  ///< first-run seeding done
/// Set by the tutorial purchase and by the first merge or deletion.
inline constexpr std::string_view IsFirstImageValue3D = "IsFirstImageValue3D";
inline constexpr std::string_view IsTutorial = "IsTutorial";  ///< 1 until the first merge: no moves

// --- Advert controller and rating dialog ---
inline constexpr std::string_view GameSession = "GameSession";  ///< starts of the advert controller
inline constexpr std::string_view RateKey = "RATE_KEY";  ///< default 1: rating prompts allowed; 0 once rated

// --- Lock and unlock list items (planeDetails); each item's own key is scene data ---
inline constexpr std::string_view LastSelected = "lastSelected";  ///< text: the id of the selected item

// --- Analytics: revenue sums, milestones, play time, launches ---
/// Text, invariant decimal: revenue (US dollars) since the last "c_ad_impression_10".
inline constexpr std::string_view RevenueAdd = "revenue_add";
/// Followed by the second network's ad-format name ("MREC_ADMOB", "OPEN_AD"): text, invariant
/// decimal, revenue of that format not yet reported in an impression event.
inline constexpr std::string_view TroasPrefix = "tROAS";
inline constexpr std::string_view TroasCache =
    "TroasCache";                                       ///< float: revenue since the milestone cycle began
inline constexpr std::string_view AdCount = "AdCount";  ///< paid mediation impressions in the cycle
/// Text, invariant decimal: seconds played, over every launch.
inline constexpr std::string_view PlaytimeTotalSeconds = "PLAYTIME_TOTAL_SECONDS_QY_V7";
inline constexpr std::string_view ByteBrewConstant = "ByteBrewConstant";  ///< game-analytics managers made
/// The sibling game the cross-promotion shows at the next start (0 to 3).
inline constexpr std::string_view CurrenVideo = "CurrenVideo";
/// 1 once the player has chosen a rating on the rate-us panel.
inline constexpr std::string_view RateDone = "RateDone";

}  // namespace game::prefs
