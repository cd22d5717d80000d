#pragma once
// The icons the interface draws, as code points of the installed Material Icons font (its private
// use area). Text can hold them too: Text::text = encodeUtf8(icons::Star) + " 3".
// Every one is checked against the font by the interface's tests.

namespace engine::ui::icons {

inline constexpr char32_t Videocam = 0xE04B;  ///< the advert mark on buttons that play one
inline constexpr char32_t PlayCircle = 0xE1C4;
inline constexpr char32_t SmartDisplay = 0xF06A;
inline constexpr char32_t PlayArrow = 0xE037;
inline constexpr char32_t Settings = 0xE8B8;
inline constexpr char32_t Close = 0xE5CD;
inline constexpr char32_t ShoppingCart = 0xE8CC;
inline constexpr char32_t Lock = 0xE897;
inline constexpr char32_t Check = 0xE5CA;
inline constexpr char32_t CheckCircle = 0xE86C;
inline constexpr char32_t Star = 0xE838;
inline constexpr char32_t MonetizationOn = 0xE263;  ///< a coin
inline constexpr char32_t Payments = 0xEF63;        ///< banknotes
inline constexpr char32_t VolumeUp = 0xE050;
inline constexpr char32_t VolumeOff = 0xE04F;
inline constexpr char32_t Vibration = 0xE62D;
inline constexpr char32_t MusicNote = 0xE405;
inline constexpr char32_t Refresh = 0xE5D5;
inline constexpr char32_t ArrowBack = 0xE5C4;
inline constexpr char32_t Info = 0xE88E;
inline constexpr char32_t Palette = 0xE40A;
inline constexpr char32_t AllInclusive = 0xEB3D;  ///< the endless mode
inline constexpr char32_t Dashboard = 0xE871;     ///< the merge board
inline constexpr char32_t Favorite = 0xE87D;      ///< a heart
inline constexpr char32_t Bolt = 0xEA0B;
inline constexpr char32_t GpsFixed = 0xE1B3;  ///< a target
inline constexpr char32_t Add = 0xE145;
inline constexpr char32_t TouchApp = 0xE913;  ///< a pointing hand
inline constexpr char32_t Flag = 0xE153;      ///< the finish at the end of the level bar

/// Every icon above, for the font check.
inline constexpr char32_t kAll[] = {
    Videocam,  PlayCircle,  SmartDisplay, PlayArrow,      Settings, Close,        ShoppingCart, Lock,
    Check,     CheckCircle, Star,         MonetizationOn, Payments, VolumeUp,     VolumeOff,    Vibration,
    MusicNote, Refresh,     ArrowBack,    Info,           Palette,  AllInclusive, Dashboard,    Favorite,
    Bolt,      GpsFixed,    Add,          TouchApp,       Flag,
};

}  // namespace engine::ui::icons
