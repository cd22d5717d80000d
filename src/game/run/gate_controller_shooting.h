#pragma once
// The skill kinds a skill gate hands to the auto-shooter through EventManager::OnGetSkill. The
// gate component itself (its value, label and contact with the player) joins this header with
// the gates; the shooter needs only the kinds.

namespace game {

struct GateControllerShooting {
    enum class SkillTypes { FireRate = 0, Range = 1 };
};

}  // namespace game
