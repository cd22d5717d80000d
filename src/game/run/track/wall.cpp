/*
 * Wears a wall down by the number of each bullet that enters its trigger. The first frame gathers
 * the bricks and freezes them; a hit then either lowers Value and refreshes the label, or breaks
 * the wall for good.
 */
#include "game/run/track/wall.h"

#include "game/common/compact_number.h"
#include "game/common/game_number.h"
#include "game/common/sound_manager.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/target_hits.h"

namespace game {

void WallsData::onFirstFrame() {
    SettextValues();
    collider = getComponent<engine::BoxCollider>();
    brickRigidbodies.clear();
    for (engine::Rigidbody* body : object().getComponentsInChildren<engine::Rigidbody>(true))
        brickRigidbodies.emplace_back(body);
    DisablePhysics();
}

void WallsData::SettextValues() {
    if (ValueText) ValueText->text = CompactNumberFormat::text(Value);
}

void WallsData::setKinematic(bool kinematic) {
    for (auto& brick : brickRigidbodies)
        if (brick) brick->isKinematic = kinematic;
}

void WallsData::onTriggerEnter(engine::Collider& other) {
    if (!run::isBullet(other)) return;
    // Returned before the checks below, so a bullet that changes nothing still goes back.
    run::returnBullet(other);
    // Bullets of the same step can still arrive after the trigger went off.
    if (broken_) return;
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (player && player->IsCompleteFinal) return;
    std::int32_t hit = run::bulletNumber(other);
    // With 10 left, a hit of 10 or 12 breaks the wall and a hit of 4 leaves 6, so the subtraction
    // below never reaches zero.
    if (hit >= Value) {
        breakWall();
        if (collider) collider->setEnabled(false);
        return;
    }
    Value = number::subtract(Value, hit);
    SettextValues();
    SoundManager::play(&SoundManager::Shoot);
}

void WallsData::breakWall() {
    broken_ = true;
    if (ValueText) ValueText->object().setActive(false);
    SoundManager::play(&SoundManager::BrickSound);
    // The bricks must be dynamic before the push, as kinematic bodies do not respond to forces.
    EnablePhysics();
    ApplyRandomForce();
}

void WallsData::ApplyRandomForce() {
    engine::Random& random = world().random();
    auto draw = [&random](float bound) {
        // Separate statements fix the draw order as x, y, z; C++ leaves the order of function
        // arguments open.
        float x = random.range(-bound, bound);
        float y = random.range(-bound, bound);
        float z = random.range(-bound, bound);
        return glm::vec3(x, y, z);
    };
    for (auto& brick : brickRigidbodies) {
        if (!brick) continue;
        brick->addForce(draw(maxForce), engine::ForceMode::Impulse);
        brick->addTorque(draw(torqueForce), engine::ForceMode::Impulse);
    }
}

}  // namespace game
