// The crowd finales: the player's crowd, the enemy crowd, the finale volume, the men's running,
// the winners' bob and the hole track's walk and drops.

#include "game/runner/crowds.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/scene_loads.h"

namespace game {

namespace {

using engine::Object;
using engine::Ref;
using List = std::vector<Ref<Object>>;

constexpr float kStep = engine::Time::kPhysicsStep;
/// The state a winner's animator plays while he bobs, when it has one.
constexpr std::string_view kBobState = "Bob";

/// `count` copies of `prefab` at the root, parented to it, turned to 0, 180, 0, hidden, listed.
void spawn(engine::Component& root, const Ref<Object>& prefab, int count, List& list) {
    FAIL_NULL(prefab);
    engine::World& w = root.world();
    glm::vec3 at = root.transform().position();
    for (int i = 0; i < count; ++i) {
        Object& man = w.clone(*prefab, at, glm::quat(1, 0, 0, 0), &root.object());
        man.transform().setPosition(at);
        man.transform().setEulerAngles({0, 180, 0});
        man.setActive(false);
        list.emplace_back(man);
    }
}

/// Shows each listed figure and tweens it over 1 s to its spiral point.
void spreadOut(engine::World& w, const List& list, float distance, float radius) {
    for (size_t i = 0; i < list.size(); ++i) {
        Object* man = list[i].get();
        if (!man) continue;
        man->setActive(true);
        engine::tween::motion(w).moveLocal(*man, spiralPoint(distance, radius, int(i)), 1.0f);
    }
}

/// Enables every figure's animator; the first figure without one ends the walk with the error.
void animateAll(const List& list) {
    for (const Ref<Object>& man : list) {
        if (!man) continue;
        auto* animator = man->getComponentInChildren<engine::animation::Animator>(true);
        if (!animator) {
            engine::log::error("Null Reference Exception: {} has no animator", man->name());
            return;
        }
        animator->setEnabled(true);
    }
}

bool removeFrom(List& list, const Object& figure) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Ref<Object>& m) { return m.get() == &figure; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

/// One step of `speed` × step time straight toward `target`, never past it; a body moves by
/// position, so the solver keeps its push-out.
void stepToward(Object& self, glm::vec3 target, float speed) {
    glm::vec3 p = self.transform().position();
    glm::vec3 to = target - p;
    float length = glm::length(to);
    if (length < 1e-5f) return;
    glm::vec3 next = p + to * (std::min(speed * kStep, length) / length);
    if (auto* body = self.getComponent<engine::Rigidbody>(); body && body->enabled())
        body->movePosition(next);
    else
        self.transform().setPosition(next);
}

/// The figure of `list` standing nearest to `from`, or null.
Object* nearest(const List& list, glm::vec3 from) {
    Object* best = nullptr;
    float bestDistance = 0;
    for (const Ref<Object>& figure : list) {
        if (!figure || !figure->activeInHierarchy()) continue;
        glm::vec3 d = figure->transform().position() - from;
        float distance = glm::dot(d, d);
        if (!best || distance < bestDistance) best = figure.get(), bestDistance = distance;
    }
    return best;
}

/// Where a runner of one crowd heads: the other crowd's root, and once it has been there
/// (`reached`), the nearest figure of the other crowd still standing. One that slipped through
/// would otherwise wait at the far root for ever, and the clash would never end.
glm::vec3 runTarget(const Object& self, const Object& root, const List* others, bool& reached) {
    glm::vec3 at = self.transform().position(), target = root.transform().position();
    glm::vec3 gap = target - at;
    reached = reached || gap.x * gap.x + gap.z * gap.z < 0.01f;
    if (reached && others)
        if (Object* other = nearest(*others, at)) return other->transform().position();
    return target;
}

void play(const engine::AudioClip* TriggerController::*clip) {
    TriggerController* hub = TriggerController::Instance.get();
    if (hub && hub->audio && hub->*clip) hub->audio->playOneShot(hub->*clip);
}

/// One smoothing step toward `target` (critically damped, `smoothTime` seconds to settle).
float smoothStep(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target, temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

/// A crowd finale's end: the level and the runner's number are stored together, once, and the
/// complete panel shows (it is the way on to the banking).
void endCrowdLevel(engine::World& w) {
    if (Number* number = Number::Instance.get()) {
        number->countLevelEnd();
    } else {
        auto& prefs = engine::preferences(w);
        prefs.setInt(prefs::CurrentLevel, prefs.getInt(prefs::CurrentLevel) + 1);
    }
    if (Hub* hub = Hub::Instance.get()) {
        setShown(hub->CompletePannel, true);
        hub->ShowCompletePannel();
    }
}

}  // namespace

glm::vec3 spiralPoint(float distance, float radius, int i) {
    float r = distance * std::sqrt(float(i)), a = radius * float(i);
    return {r * std::cos(a), 0, r * std::sin(a)};
}

// --- The player's crowd ---

namespace Tolvane {

void PlayerCrowd::onFirstFrame() {
    spawnClone = world().random().range(50, 65);
    engine::log::info("Players {}", spawnClone);
    spawn(*this, shooterPrefab, spawnClone, AllEnemies);
}

void PlayerCrowd::SetObjects() {
    spread_ = true;
    spreadOut(world(), AllEnemies, Distance, Radius);
    invoke(METHOD(animall), 1.0f);
    if (IsHoleTrack)
        if (auto* walk = getComponent<HoleTrackPlayerControl>()) walk->setEnabled(true);
}

void PlayerCrowd::animall() {
    if (!IsHoleTrack) {
        AnimateObjects();
        return;
    }
    for (const Ref<Object>& man : AllEnemies)
        if (auto* body = man ? man->getComponent<engine::Rigidbody>() : nullptr) {
            body->linearDamping = 0;
            body->angularDamping = 0.05f;
        }
}

void PlayerCrowd::AnimateObjects() { animateAll(AllEnemies); }

bool PlayerCrowd::remove(const Object& man) { return removeFrom(AllEnemies, man); }

void PlayerCrowd::onFrame() {
    TriggerController* hub = TriggerController::Instance.get();
    if (!hub) return;
    EnemyCreator* enemies = EnemyCreator::Instance.get();
    // Both crowds emptied in one contact step: the enemy's empty crowd wins it for the player.
    bool enemiesGone = hub->IsClashComplete || (enemies && enemies->AllEnemies.empty());
    if (!IsHoleTrack && spread_ && AllEnemies.empty() && !hub->IsFail && !IsComplete && !enemiesGone) {
        hub->IsFail = true;
        startRoutine(replay(1.0f));
    }
    if (hub->IsClashComplete && !IsComplete && !hub->IsFail) {
        IsComplete = true;
        originalPositions.clear();
        for (const Ref<Object>& man : AllEnemies)
            if (man) originalPositions.push_back(man->transform().position());
        startRoutine(winRoutine());
        play(&TriggerController::WinSound);
    }
}

engine::Routine PlayerCrowd::replay(float delay) {
    co_await engine::seconds(delay);
    scenes::load(world(), scenes::Load::RunnerToMain);
    engine::log::info("------------reply------------------------");
}

engine::Routine PlayerCrowd::winRoutine() {
    const List men = AllEnemies;
    for (const Ref<Object>& man : men)
        if (auto* runner = man ? man->getComponent<Player>() : nullptr) runner->holdoff = false;
    if (EnemyCreator* enemies = EnemyCreator::Instance.get()) {
        setShown(enemies->BlueParticles, false);
        setShown(enemies->RedParticles, false);
    }
    for (const Ref<Object>& man : men) {
        if (!man) continue;
        if (auto* bob = man->getComponent<JumpController>()) bob->StartAnim();
        co_await engine::seconds(0.1f);
    }
    co_await engine::seconds(1.0f);
    endCrowdLevel(world());
    hub::sendLevelEvent("Complete_level_");
}

void PlayerCrowd::ChangePosition() { transform().setEulerAngles({0, 180, 0}); }

void PlayerCrowd::ManageManInstanciate() {
    for (size_t i = 0; i < object().childCount(); ++i)
        if (Object* child = object().child(i))
            engine::tween::motion(world())
                .moveLocal(*child, spiralPoint(Distance, Radius, int(i)), 1.0f)
                .ease(engine::tween::Ease::OutBack);
}

engine::Routine PlayerCrowd::AnimateObjectsAll() {
    while (true) {
        if (originalPositions.empty() || AllEnemies.empty()) co_return;
        size_t count = std::min(originalPositions.size(), AllEnemies.size());
        currentIndex %= int(count);
        Object* man = AllEnemies[size_t(currentIndex)].get();
        glm::vec3 home = originalPositions[size_t(currentIndex)];
        if (man) {
            engine::tween::motion(world())
                .move(*man, home + glm::vec3(0, jumpHeight, 0), jumpDuration)
                .ease(engine::tween::Ease::OutQuad);
            co_await engine::seconds(jumpDuration);
            if (man)
                engine::tween::motion(world())
                    .move(*man, home, jumpDuration)
                    .ease(engine::tween::Ease::InQuad);
        }
        currentIndex = (currentIndex + 1) % int(count);
        co_await engine::seconds(delayBetweenJumps);
    }
}

engine::Routine PlayerCrowd::NumberAnimation() {
    bool up = true;
    while (true) {
        float target = up ? targetYPositionEnter : targetYPositionEnterorignal;
        glm::vec3 root = transform().position();
        float y = smoothStep(root.y, target, velocity, 0.1f, world().time().deltaTime());
        for (const Ref<Object>& man : AllEnemies)
            if (man) man->transform().setPosition({root.x, y, root.z});
        up = !up;
        co_await engine::seconds(0.5f);
    }
}

}  // namespace Tolvane

// --- The enemy crowd ---

void EnemyCreator::onCreate() {
    if (!Instance) Instance = this;
}

void EnemyCreator::onFirstFrame() {
    spawnClone = world().random().range(30, 49);
    engine::log::info("Enemies {}", spawnClone);
    spawn(*this, shooterPrefab, spawnClone, AllEnemies);
    CurrentNumber = numbers.empty() ? 0 : world().random().range(0, int(numbers.size()));
    if (!numbers.empty()) setShown(numbers[size_t(CurrentNumber)], true);
}

void EnemyCreator::SetObjects() {
    spread_ = true;
    spreadOut(world(), AllEnemies, Distance, Radius);
    invoke(METHOD(animall), 1.0f);
}

void EnemyCreator::animall() { AnimateObjects(); }

void EnemyCreator::AnimateObjects() { animateAll(AllEnemies); }

void EnemyCreator::PlayAnim() {
    if (numbers.empty()) return;
    Object* model = numbers[size_t(CurrentNumber)].get();
    FAIL_NULL(model);
    if (auto* animator = model->getComponentInChildren<engine::animation::Animator>(true))
        animator->setEnabled(true);
}

bool EnemyCreator::remove(const Object& enemy) { return removeFrom(AllEnemies, enemy); }

void EnemyCreator::onFrame() {
    TriggerController* hub = TriggerController::Instance.get();
    // Counted only once the clash has begun: a crowd that never stood cannot be beaten.
    if (!spread_ || !AllEnemies.empty() || !hub || hub->IsClashComplete) return;
    hub->IsClashComplete = true;
    engine::log::info("CountEnemy");
}

// --- The finale volume ---

void ClashComplete::StartClash() {
    PlayerCrowd* crowd = PlayerCharacters ? PlayerCharacters->getComponent<PlayerCrowd>() : nullptr;
    FAIL_NULL(crowd);
    setShown(PlayerParticle, true);
    if (IsHoleTrack) {
        crowd->SetObjects();
        return;
    }
    setShown(EnemyParticle, true);
    invoke(METHOD(Split), 1.0f);
    crowd->SetObjects();
    if (auto* enemies = EnemyCharacters ? EnemyCharacters->getComponent<EnemyCreator>() : nullptr)
        enemies->SetObjects();
    else
        engine::log::error("ClashComplete: the enemy crowd is missing");
}

void ClashComplete::Split() {
    setShown(PlayerParticle, false);
    if (!IsHoleTrack) setShown(EnemyParticle, false);
}

// --- Running ---

void Enemy::onFirstFrame() { startRoutine(run()); }

engine::Routine Enemy::run() {
    co_await engine::seconds(1.0f);
    if (Object* base = world().findWithTag(tags::PlayerBase)) {
        playerBase = base;
        playerCreator = base->getComponent<PlayerCrowd>();
    }
    if (Object* base = world().findWithTag(tags::EnemyBase))
        enemyCreator = base->getComponent<EnemyCreator>();
    playerDetect = world().findObjectOfType<PlayerCrowd>();
    co_await engine::seconds(0.5f);
    rush = true;
}

void Enemy::onPhysicsStep() {
    if (!rush || !playerBase) return;
    stepToward(
        object(),
        runTarget(object(), *playerBase, playerCreator ? &playerCreator->AllEnemies : nullptr, reached_),
        speed);
}

void Enemy::onCollisionEnter(const engine::Collision& collision) {
    Object& other = *collision.object;
    if (!other.compareTag(tags::PlayerNo) || kill) return;
    // Only a man still standing counts: a contact queued for one an earlier contact of this step
    // took out (or for the runner itself) takes nobody, so the crowds cancel one for one.
    if (!playerCreator || !playerCreator->remove(other)) return;
    kill = true;
    other.setActive(false);
    if (enemyCreator) enemyCreator->remove(object());
    object().setActive(false);
    if (EnemyCreator* enemies = EnemyCreator::Instance.get())
        if (!enemies->BlueParticles || !enemies->BlueParticles->activeSelf()) {
            setShown(enemies->BlueParticles, true);
            setShown(enemies->RedParticles, true);
        }
    play(&TriggerController::PunchSound);
    engine::log::debug("AudioPlaying");  // once per man struck: chatty
}

void Enemy::Jump() {
    engine::tween::motion(world())
        .move(object(), transform().position() + glm::vec3(0, jumpHeight, 0), jumpDuration)
        .ease(engine::tween::Ease::OutQuad)
        .onComplete([] {});
}

void Player::onFirstFrame() { startRoutine(run()); }

engine::Routine Player::run() {
    co_await engine::seconds(1.0f);
    if (Object* base = world().findWithTag(tags::PlayerBase)) playerCreator = base;
    if (Object* base = world().findWithTag(tags::EnemyBase)) Center = base;
    co_await engine::seconds(0.5f);
    holdoff = true;
}

void Player::onPhysicsStep() {
    if (!holdoff || !Center) return;
    auto* enemies = Center->getComponent<EnemyCreator>();
    stepToward(object(), runTarget(object(), *Center, enemies ? &enemies->AllEnemies : nullptr, reached_),
               speed);
}

engine::Routine Player::Jump() {
    originalPosition = transform().position();
    while (true) {
        engine::tween::motion(world())
            .move(object(), originalPosition + glm::vec3(0, jumpHeight, 0), jumpDuration)
            .ease(engine::tween::Ease::OutQuad)
            .loop(-1, engine::tween::LoopType::Yoyo);
        co_await engine::seconds(jumpDuration + delayBetweenJumps);
        engine::tween::motion(world())
            .move(object(), originalPosition, jumpDuration)
            .ease(engine::tween::Ease::InQuad)
            .loop(-1, engine::tween::LoopType::Yoyo);
        co_await engine::seconds(delayBetweenJumps);
    }
}

// --- The winners' bob ---

void JumpController::StartAnim() {
    originalPosition = transform().position();
    // The bob places him from now on: his body stops answering gravity and pushes.
    if (auto* body = getComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* animator = object().getComponentInChildren<engine::animation::Animator>(true);
        animator && animator->hasState(kBobState)) {
        animator->setEnabled(true);
        animator->play(kBobState);
    }
    startRoutine(bob());
}

engine::Routine JumpController::bob() {
    while (true) {
        while (isJumping) co_await engine::nextFrame();
        isJumping = true;
        glm::vec3 top = originalPosition + glm::vec3(0, jumpHeight, 0);
        for (float t = 0; t < jumpDuration; t += world().time().deltaTime()) {
            transform().setPosition(glm::mix(originalPosition, top, t / jumpDuration));
            co_await engine::nextFrame();
        }
        transform().setPosition(top);
        co_await engine::seconds(delayBetweenJumps);
        for (float t = 0; t < jumpDuration; t += world().time().deltaTime()) {
            transform().setPosition(glm::mix(top, originalPosition, t / jumpDuration));
            co_await engine::nextFrame();
        }
        transform().setPosition(originalPosition);
        isJumping = false;
        co_await engine::seconds(delayBetweenJumps);
        co_await engine::nextFrame();
    }
}

// --- The hole track ---

void HoleTrackPlayerControl::onPhysicsStep() {
    transform().translate(transform().forward() * moveSpeed * kStep, engine::Space::World);
}

void HoleSplitPlayer::onFirstFrame() {
    if (Object* base = world().findWithTag(tags::PlayerBase)) pc = base->getComponent<PlayerCrowd>();
}

void HoleSplitPlayer::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(tags::HoleDown) || !pc) return;
    // Only the drop that empties the crowd ends the level: a man already out, met again by a
    // second volume, changes nothing.
    if (!pc->remove(object()) || !pc->AllEnemies.empty()) return;
    engine::log::info("All Are Down");
    endCrowdLevel(world());
    play(&TriggerController::WinSound);
    if (auto* walk = pc->getComponent<HoleTrackPlayerControl>()) walk->setEnabled(false);
}

}  // namespace game
