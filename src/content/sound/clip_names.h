#pragma once
// The names the game uses for its clips, declared once: content's sound objects look them up in
// the world's clip library, which is filled from the recipes of clip_recipes.h under these names.

#include <string_view>

#include "engine/ui/button.h"

namespace content::clips {

inline constexpr std::string_view NumberCollect = "NumberCollect";
inline constexpr std::string_view BrickSound = "BrickSound";
inline constexpr std::string_view WinSound = "WinSound";
inline constexpr std::string_view WinCheer = "WinCheer";
inline constexpr std::string_view NumAddsound = "NumAddsound";
inline constexpr std::string_view Shoot = "Shoot";
inline constexpr std::string_view FinishSound = "FinishSound";
inline constexpr std::string_view HeartAudio = "heartaudio";
inline constexpr std::string_view Hammer = "hammer";
inline constexpr std::string_view Spike = "spike";
inline constexpr std::string_view Punch = "punch";
inline constexpr std::string_view ButtonClick = engine::ui::Button::kClickClip;  ///< what every button plays
inline constexpr std::string_view GameMusic = "GameMusic";                       ///< loops seamlessly

}  // namespace content::clips
