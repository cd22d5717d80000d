// NumberPlayer's life in the scene: the instance, the first frame that loads the stored base
// number, and the per-frame motion of the finale settle and the push-back. The rest of the class
// is in the partial files listed in number_player.h.

#include "game/run/player/number_player.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/level_end/interstitial_rule.h"
#include "game/run/player/collider_bands.h"
#include "game/run/player/player_skins.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/scene_loads.h"

namespace game {

namespace {

/// `a` toward `b` by `t`, clamped to [0, 1].
glm::vec3 lerpClamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

void NumberPlayer::onCreate() {
    SteeredNumber::onCreate();
    if (!Instance) Instance = this;
}

void NumberPlayer::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::AdValue, 1);
    SkinController();
    if (prefs.getInt(prefs::SetnumFirst) != 0) {
        number = prefs.getInt(prefs::PlayerNumber);
    } else {
        prefs.setInt(prefs::SetnumFirst, 1);
        prefs.setInt(prefs::PlayerNumber, 1);
        number = prefs.getInt(prefs::PlayerNumber);
        prefs.setInt(prefs::PlayerNumIncreasePrice, 1000);
    }
    refreshHomeLabels();
    showPriceFaces(prefs.getInt(prefs::TotalCash) >= prefs.getInt(prefs::PlayerNumIncreasePrice));
    AddNum(number);
    initialParentYPosition = transform().position().y;
}

void NumberPlayer::onFrame() {
    float dt = world().time().deltaTime();
    if (Iscomplete) {
        if (MainCamera && CompleteCameraAngle) {
            engine::Transform& camera = MainCamera->transform();
            float t = std::clamp(2 * dt, 0.0f, 1.0f);
            camera.setRotation(glm::slerp(camera.rotation(), CompleteCameraAngle->transform().rotation(), t));
        }
        glm::vec3 p = playerTransform().position();
        playerTransform().setPosition(lerpClamped(p, {0, -7.9f, p.z}, 2 * dt));
    }
    if (IsMoveBack)
        playerTransform().setPosition(lerpClamped(playerTransform().position(), movebackpos, 5 * dt));
}

engine::Transform& NumberPlayer::playerTransform() {
    auto* body = object().getComponentInParent<engine::Rigidbody>();
    return body ? body->transform() : transform();
}

}  // namespace game
