#pragma once
// Brings in the elements of the level-complete panel each time it is shown: the title bounces up
// from nothing to 1.2 times its size and settles back, the reward bar does the same 0.2 s later,
// and the claim button and the way out float gently up and down for as long as the panel is up.
//
// It owns the four routines and the sizes and places it recorded at creation (the elements' rest
// poses); it writes the elements' scales and anchored positions, never reads them again. Any of
// the four may be left empty. Hidden, the routines stop; the next showing starts them afresh.

#include <glm/vec3.hpp>

#include "engine/core/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace game {

class WinPanelElementsAnimator : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> levelCompletedText, rewardBar, yellowButton, noThanksText;
    float bounceDuration = 0.4f;  ///< seconds of the growth; settling takes 0.2 s more
    float floatAmplitude = 10;    ///< screen units up and down
    float floatSpeed = 1.5f;      ///< radians of the float's wave per second of game time

    /// Waits `delay` seconds, grows `target` from nothing to 1.2 × `targetScale`, settles on it.
    engine::Routine BounceIn(engine::Ref<engine::ui::RectTransform> target, glm::vec3 targetScale,
                             float delay);
    /// Forever: `target` stands floatAmplitude × sin(game time × floatSpeed) above `startPos`.
    engine::Routine FloatLoop(engine::Ref<engine::ui::RectTransform> target, glm::vec3 startPos);

    // Recorded at creation.
    glm::vec3 levelCompletedStartScale{1.0f}, rewardBarStartScale{1.0f};
    glm::vec3 buttonStartPos{0.0f}, noThanksStartPos{0.0f};  ///< anchored positions, z = 0

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override { stopAllRoutines(); }

private:
    engine::Routine scaleLeg(engine::Ref<engine::ui::RectTransform> target, glm::vec3 a, glm::vec3 b,
                             float length);
};

}  // namespace game
