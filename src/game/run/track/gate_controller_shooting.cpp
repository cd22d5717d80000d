/*
 * A signed amount drives both the gate's label and its colour. It is settled once at creation,
 * then raised by bullet contacts, which also refresh the look, and sent out with the skill kind on
 * a player contact. Nothing here records that the player has passed, so a second pass sends the
 * amount as it then stands.
 */
#include "game/run/track/gate_controller_shooting.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/common/sound_manager.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/shooting/target_hits.h"

namespace game {

float GateControllerShooting::normalisedAmount(float a, engine::Random& random) {
    // This test must come before the positive one, or 25 would be drawn as 5 to 9. Amounts between
    // -30 and 0 other than -20 pass through, so -10 stays -10 and 0 stays 0.
    if (a <= -30 || a == 25 || a == -20) return -15;
    if (a > 0) return float(random.range(5, 10));
    return a;
}

std::string GateControllerShooting::labelOf(float amount) {
    std::string text = fmt::format("{:.7g}", amount);
    return amount >= 0 ? "+" + text : text;
}

void GateControllerShooting::onCreate() {
    if (!IsBalancing) _skillAmount = normalisedAmount(_skillAmount, world().random());
    _cubeRenderer = getComponent<engine::render::MeshRenderer>();
    SetTextAmount();
}

void GateControllerShooting::dress(const engine::render::Material& material) {
    if (_cubeRenderer) _cubeRenderer->material = material;
    if (_poleRenderer) _poleRenderer->material = material;
}

void GateControllerShooting::SetTextAmount() {
    if (_gateText) _gateText->text = labelOf(_skillAmount);
    bool green = _skillAmount >= 0;
    const std::optional<engine::render::Material>& look = green ? Green : Red;
    if (!look) return;  // without the material the renderers keep theirs
    dress(*look);
    if (green)
        engine::log::debug("GreenRender");
    else
        engine::log::debug("RedRender");
}

void GateControllerShooting::disableanimator() {
    if (Anim) Anim->setEnabled(true);
}

void GateControllerShooting::onTriggerEnter(engine::Collider& other) {
    int layer = other.object().layer();
    if (layer == _playerLayer) EventManager::OnGetSkill().raise(_skillType, _skillAmount);
    if (layer == _bulletDigitLayer) takeBullet(other);
}

void GateControllerShooting::takeBullet(engine::Collider& bullet) {
    run::returnBullet(bullet);
    SoundManager::play(&SoundManager::Shoot);
    // From 0 the hits alternate "Pop", "GatePopinX", "Pop", ...
    if (Anim) Anim->play(AnimIndex != 0 ? "GatePopinX" : "Pop");
    AnimIndex = AnimIndex != 0 ? 0 : AnimIndex + 1;
    if (shootparticle) shootparticle->play();
    // A gate that starts at -15 reads "+0" and takes the Green look on the fifteenth hit, since
    // zero counts as non-negative.
    _skillAmount += 1;
    SetTextAmount();
    if (Green && _skillAmount > 0) {
        dress(*Green);
        engine::log::debug("Gate turned Green after hit");
    }
}

}  // namespace game
