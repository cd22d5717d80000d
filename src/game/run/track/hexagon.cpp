/*
 * Bullets wear the money hexagon down: each counted hit lowers a counter, which swaps the mesh for
 * the broken look at half and releases the dollar body at zero. Enabling the dollar's tstScrpt
 * hands the motion over to that component, which kicks the body upward and then presses it down
 * until it touches the track.
 */
#include "game/run/track/hexagon.h"

#include <string>

#include "engine/core/log.h"
#include "game/common/compact_number.h"
#include "game/common/hub.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/target_hits.h"

namespace game {

// --- MoneyHexagonListiner ---

void MoneyHexagonListiner::onFirstFrame() {
    counter = hexagonValue;
    updateValue(counter);
}

void MoneyHexagonListiner::updateValue(int value) {
    if (numberText) numberText->text = std::to_string(value);
}

void MoneyHexagonListiner::onTriggerEnter(engine::Collider& other) {
    if (!run::isBullet(other)) return;
    // Returned ahead of the tests below, so a hexagon that is broken, or that the player's flags
    // keep from counting, still absorbs the bullet.
    run::returnBullet(other);
    if (broken_) return;
    NumberPlayer* player = NumberPlayer::Instance.get();
    if (player && (player->IsShootFalse || player->IsCompleteFinal)) return;
    if (particle) {
        particle->stop();
        particle->play();
    }
    playHitAnim();
    if (IsInfinity) {
        engine::log::debug("InFinity");
        return;
    }
    countHit();
}

void MoneyHexagonListiner::countHit() {
    counter -= 1;
    // Integer halving: a value of 5 gives 2, so the broken look comes with the third hit, when the
    // counter falls to 2. Later hits set the same state again.
    if (hexagonValue / 2 >= counter) {
        if (breakedHexagon) breakedHexagon->setActive(true);
        engine::Object* whole = hexagon ? hexagon.get() : &object();
        if (auto* mesh = whole->getComponent<engine::render::MeshRenderer>()) mesh->setEnabled(false);
    }
    Hub* hub = Hub::Instance.get();
    SoundManager* sounds = SoundManager::Instance.get();
    // Straight on the hub's hexagon source, not through the sound manager's switch.
    if (counter > 0 && hub && hub->HexagoneAudio && !hub->HexagoneAudio->isPlaying() && sounds &&
        sounds->Shoot)
        hub->HexagoneAudio->playOneShot(sounds->Shoot);
    if (counter <= 0) breakOpen();
    updateValue(counter);
}

void MoneyHexagonListiner::breakOpen() {
    // Set before the dollar is checked, so a hexagon without one still counts as broken and takes
    // no further hits.
    broken_ = true;
    if (hexagon) hexagon->setActive(false);
    SoundManager::play(&SoundManager::BrickSound);
    FAIL_NULL(dollaryRb);
    dollaryRb->useGravity = true;
    dollaryRb->object().setParent(parent.get());
    if (auto* dollar = dollaryRb->object().getComponent<tstScrpt>()) dollar->setEnabled(true);
}

void MoneyHexagonListiner::playHitAnim() {
    // The rest scale is a fixed 1, so a hexagon designed at another scale settles at 1 after its
    // first pulse.
    if (hexagon) run::pulseScale(*hexagon, glm::vec3(1.0f), animTween);
}

// --- tstScrpt ---

void tstScrpt::onCreate() { rigidbody = getComponent<engine::Rigidbody>(); }

void tstScrpt::onFirstFrame() {
    FAIL_NULL(rigidbody);
    rigidbody->setVelocity({0.0f, float(world().random().range(5, 10)), 0.0f});
}

void tstScrpt::onPhysicsStep() {
    if (IsCollided || !rigidbody) return;
    // Applied on every physics step on top of the gravity breakOpen switches on, so the dollar
    // drops faster than by gravity alone.
    rigidbody->addForce({0.0f, -80.0f, 0.0f}, engine::ForceMode::Force);
}

void tstScrpt::onCollisionEnter(const engine::Collision& collision) {
    // Nothing here clears the flag again, so a bounce off the track does not bring the downward
    // push back.
    if (collision.object && collision.object->compareTag(tags::Track)) IsCollided = true;
}

// --- HexaGoneData ---

void HexaGoneData::onFirstFrame() {
    collider3 = getComponent<engine::BoxCollider>();
    animator = getComponent<engine::animation::Animator>();
}

void HexaGoneData::SettextValues() {
    if (ValueText) ValueText->text = CompactNumberFormat::text(Value);
}

}  // namespace game
