// NumberPlayer's track contacts: what the player's number does with everything it meets on the
// shooting track, the finale camera and push-back movement, and the routines that end a run
// (completion, failure with reload, revive).
//
// A trigger is checked against every rule below in order, whatever the earlier ones found, so an
// object carrying a pickup layer and a tag meets both. Every sum and product goes through the
// saturating helpers (game/common/game_number.h); the level counter advances through
// banking::advanceLevel, which counts one advance per level end however many finale paths fire.

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/level_event_names.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_health.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/non_player_num.h"
#include "game/run/track/obstacle_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/camera_rig.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace game {

namespace {

constexpr float kFinaleSpeed = 18;       ///< world units per second past a finale entry
constexpr float kBreakWallSpeed = 20;    ///< world units per second past a breakable finale wall
constexpr float kFinaleRange = 5000;     ///< attack range in world units during a finale
constexpr float kStopCameraZ = -25;      ///< camera z offset at a blocking stop or the infinite end
constexpr float kObstacleStopZ = -30;    ///< camera z offset when a valued wall stops the run
constexpr float kDefaultLane = 7.6f;     ///< lane half-width in world x outside limit zones
constexpr float kDefaultPushBack = 5;    ///< world units a cutter without a spike row pushes back
constexpr float kReviveStepBack = 50;    ///< world units a revive moves the player back
constexpr int kFailingCutterHit = 2;     ///< hits already taken when the failing one comes
constexpr float kFailReloadSeconds = 4;  ///< ReplayGame's last wait from both failing contacts

void show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

void setBreakEffect(float radiusAndForce, int fragments) {
    DestroyMesh::Effect().radius = radiusAndForce;
    DestroyMesh::Effect().force = radiusAndForce;
    DestroyMesh::Effect().fragments = fragments;
}

void setCameraZ(float z) {
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = z;
}

void setMoveSpeed(float speed) {
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->moveSpeed = speed;
}

void setMoverEnabled(bool enabled) {
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->setEnabled(enabled);
}

void stopAutoShooter() {
    if (PlayerShootController* shooter = PlayerShootController::Instance.get()) shooter->isShoot = false;
}

void hideHomeRewardButtons() {
    if (Hub* hub = Hub::Instance.get()) {
        show(hub->FireRate_Rew_Btn, false);
        show(hub->IncreaseNum_Rew_Btn, false);
    }
}

void advanceLevel(engine::World& world) { banking::advanceLevel(world); }

std::string levelEvent(std::string_view stem, std::string_view suffix) {
    return fmt::format("{}{}{}", stem, hub::levelNumber(), suffix);
}

/// `a` toward `b` by `t`, clamped to [0, 1].
glm::vec3 lerpClamped(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// --- Common steps ---

void NumberPlayer::stopMover() {
    if (ObjectMover* mover = ObjectMover::Instance.get()) {
        mover->Isshoot = false;
        mover->setEnabled(false);
    }
}

void NumberPlayer::stopShooting() {
    IsShootFalse = true;
    stopAutoShooter();
}

void NumberPlayer::blockingStop() {
    if (ReviveCounter != 0) {
        if (isHexaTriggercom) return;
        IsCompleteFinal = isHexaTriggercom = IsShootFalse = true;
        CompleteNew();
        stopAutoShooter();
        setCameraZ(kStopCameraZ);
        return;
    }
    if (isHexaTrigger) return;
    isHexaTrigger = true;
    stopMover();
    stopShooting();
    ReviveCounter = number::add(ReviveCounter, 1);
    if (ChildAnim) {
        ChildAnim->setEnabled(true);
        ChildAnim->setBool("Complete", true);
    }
    invoke(METHOD_OF(NumberPlayer, ShowRevive), 1.0f);
    setCameraZ(kStopCameraZ);
}

// --- On entering a trigger ---

void NumberPlayer::onTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.object();
    if (o.layer() == layers::RunPickup) touchPickup(other);
    if (o.compareTag(tags::NonPlayerNum))
        if (auto* block = o.getComponent<NonPlayerNum>()) touchBlock(*block);
    if (o.compareTag(tags::MultiplyGate)) touchMultiplyGate(other);
    if (o.compareTag(tags::Complete)) {
        setBreakEffect(30, 10);
        touchFinaleEntry(0, kFinaleSpeed, false);
    }
    if (o.compareTag(tags::Finish)) touchFinish();
    if (o.compareTag(tags::CompleteWalls)) touchFinaleEntry(0, kFinaleSpeed, false);
    if (o.compareTag(tags::CompleteObstacle)) touchCompleteObstacle(other);
    if (o.compareTag(tags::BricksWall)) touchBricksWall();
    if (o.compareTag(tags::CompleteBreakWall)) touchFinaleEntry(50, kBreakWallSpeed, true);
    if (o.compareTag(tags::RangeGateRew)) touchFireRateGate(other);
    if (o.compareTag(tags::TriggerFireBaseEvent)) hub::sendLevelEvent("StartGates_");
    if (o.compareTag(tags::HexaGone)) touchHexagon(other);
    if (o.compareTag(tags::CenterLine) && !IscenterlineTrigger) touchCenterLine(other);
}

void NumberPlayer::touchPickup(engine::Collider& other) {
    SoundManager::play(&SoundManager::NumberCollect);
    other.object().setActive(false);
    if (playersmokeparticle) playersmokeparticle->play();
    RotateNumber();
}

void NumberPlayer::touchBlock(NonPlayerNum& block) {
    if (block.IsRewarded) {
        rewnum = block.number;
        show(block.RewParent, false);
        adverts::requestRewarded(rewards::TenKNumber, "NonPlayerNum");
        SoundManager::play(&SoundManager::NumberCollect);
        hub::sendEvent(bandedEventName({"Rewarded_Trigger_GetGreaterNumber_Track_Click_00",
                                        "Rewarded_Trigger_GetGreaterNumber_Track_Click_0",
                                        "Rewarded_TTrigger_GetGreaterNumber_Track_Click_"},
                                       hub::levelNumber()));
    } else if (block.IsCompNum) {
        blockingStop();
        hub::sendLevelEvent("Complete_level_");
    } else if (block.IsNegativeNum) {
        // The hearts sit on the player's root object, above the number model.
        if (auto* health = object().getComponentInParent<PlayerHealth>()) health->InstantDeath();
        IsShootFalse = true;
        ReplaceMat();
        stopMover();
        startRoutine(ReplayGame(kFailReloadSeconds));
        hub::sendEvent(levelEvent("Fail_level_", "_GreaterNoCollide"));
        IsFail = true;
        stopShooting();
        SoundManager::play(&SoundManager::BrickSound);
    } else {
        // A bigger block replaces the number; a smaller one adds to it.
        AddNum(block.number > number ? block.number : number::add(number, block.number));
        block.object().setActive(false);
        gainFeedback();
    }
}

void NumberPlayer::touchMultiplyGate(engine::Collider& other) {
    SoundManager::play(&SoundManager::NumberCollect);
    if (auto* gate = other.object().getComponent<GateMultiplier>()) AddNum(gate->applyTo(number));
    other.object().setActive(false);
    RotateNumber();
    if (playersmokeparticle) playersmokeparticle->play();
}

void NumberPlayer::touchFinaleEntry(float breakSize, float speed, bool stopShooting) {
    if (stopShooting) IsShootFalse = true;
    if (breakSize > 0) setBreakEffect(breakSize, 10);
    Iscomplete = true;
    SoundManager::play(&SoundManager::WinSound);
    if (shootController) shootController->_attackRange = kFinaleRange;
    setMoveSpeed(speed);
    hideHomeRewardButtons();
}

void NumberPlayer::touchFinish() {
    isFinish = true;
    if (AllNumberCollider) {
        AllNumberCollider->center.x = 0.1515895f;
        AllNumberCollider->size.x = 1.152249f;
    }
    hub::sendLevelEvent("StartTiles_");
    setBreakEffect(20, 10);
}

void NumberPlayer::touchCompleteObstacle(engine::Collider& other) {
    engine::Object& wall = other.object();
    auto* valued = wall.getComponent<CompleteObstacleValue>();
    FAIL_NULL(valued);
    if (number < valued->value) {
        setMoverEnabled(false);
        startRoutine(CompleteLevel());
        setCameraZ(kObstacleStopZ);
        advanceLevel(world());
        if (ChildAnim) {
            ChildAnim->setEnabled(true);
            ChildAnim->setBool("Complete", true);
        }
        SoundManager::play(&SoundManager::WinCheer);
        hub::sendLevelEvent("Complete_level_");
        return;
    }
    SoundManager::play(&SoundManager::BrickSound);
    if (!wall.children().empty()) wall.children().front()->setActive(false);
    DestroyMesh* breakable = wall.getComponent<DestroyMesh>();
    if (!breakable) breakable = &wall.addComponent<DestroyMesh>();
    breakable->setEnabled(true);
    breakable->ExplodeMesh();
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->moveSpeed += 5;
    breakable->Istrigger = true;
}

void NumberPlayer::touchBricksWall() {
    IsCompleteFinal = IsShootFalse = true;
    CompleteNew();
    SoundManager::play(&SoundManager::WinCheer);
    advanceLevel(world());
}

void NumberPlayer::touchFireRateGate(engine::Collider& other) {
    auto* gate = other.object().getComponent<RangeRew>();
    FAIL_NULL(gate);
    SoundManager::play(&SoundManager::NumberCollect);
    other.object().setActive(false);
    if (gate->IsFree) {
        currentfirerate = gate->FireRate;
        if (shootController) shootController->_fireRate = currentfirerate;
        hub::sendEvent(levelEvent("FireRate", "FreeGate"));
        return;
    }
    currentfirerate = 0.2f;
    adverts::requestRewarded(rewards::RangeGateRew, "RangeRew");
    hub::sendEvent(bandedEventName(
        {"Rewarded_Trigger_Gate_Click_00", "Rewarded_Trigger_Gate_Click_0", "Rewarded_Trigger_Gate_Click_"},
        hub::levelNumber()));
}

void NumberPlayer::touchHexagon(engine::Collider& other) {
    auto* hexagon = other.object().getComponent<MoneyHexagonListiner>();
    FAIL_NULL(hexagon);
    if (!hexagon->IsInfinity) {
        blockingStop();
        hub::sendLevelEvent("Complete_level_");
        return;
    }
    IsCompleteFinal = isHexaTriggercom = IsShootFalse = true;
    if (ChildAnim) ChildAnim->setEnabled(true);
    CompleteInFinite();
    stopAutoShooter();
    setCameraZ(kStopCameraZ);
    hub::sendEvent("Complete_InFiniteTrack_");
    engine::preferences(world()).setInt(prefs::InFiniteTrack, 1);
}

engine::Transform& NumberPlayer::playerTransform() {
    auto* body = object().getComponentInParent<engine::Rigidbody>();
    return body ? body->transform() : transform();
}

void NumberPlayer::touchCenterLine(engine::Collider& other) {
    IscenterlineTrigger = true;
    glm::vec3 p = playerTransform().position();
    float side = other.closestPoint(p).x < other.bounds().center().x ? -1.0f : 1.0f;
    playerTransform().setPosition(p + glm::vec3(side * shiftAmount, 0, 0));
}

// --- Lane limits ---

void NumberPlayer::onTriggerStay(engine::Collider& other) {
    if (!other.object().compareTag(tags::LimitPlayer)) return;
    auto* zone = other.object().getComponent<PlayerLimitValue>();
    ObjectMover* mover = ObjectMover::Instance.get();
    if (!zone || !mover) return;
    mover->SwapLeftLimit = mover->left = zone->Left;
    mover->SwapRightLimit = mover->right = zone->Right;
}

void NumberPlayer::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag(tags::LimitPlayer)) return;
    ObjectMover* mover = ObjectMover::Instance.get();
    if (!mover) return;
    mover->SwapLeftLimit = mover->left = -kDefaultLane;
    mover->SwapRightLimit = mover->right = kDefaultLane;
}

// --- On a collision ---

void NumberPlayer::onCollisionEnter(const engine::Collision& collision) {
    engine::Object& other = *collision.object;
    if (other.compareTag(tags::Cutter)) hitCutter(other);
    if (other.compareTag(tags::CylinderFinal)) {
        IsShootFalse = true;
        CompleteNew();
        SoundManager::play(&SoundManager::WinCheer);
        advanceLevel(world());
        hub::sendLevelEvent("Trigger_FinalCylinder_lastObject");
    }
    if (other.layer() == layers::Dollar) {
        if (DollarParticle) {
            DollarParticle->transform().setPosition(other.transform().position());
            DollarParticle->object().setActive(true);
            DollarParticle->stop();
            DollarParticle->play();
        }
        other.setActive(false);
    }
}

void NumberPlayer::hitCutter(engine::Object& cutter) {
    if (CutterTrigger == kFailingCutterHit) {
        IsShootFalse = true;
        SoundManager::play(&SoundManager::BrickSound);
        ReplaceMat();
        setMoverEnabled(false);
        startRoutine(ReplayGame(kFailReloadSeconds));
        hub::sendEvent(levelEvent("Fail_level_", "_WithCutter"));
        return;
    }
    CutterTrigger = number::add(CutterTrigger, 1);
    float distance = kDefaultPushBack;
    if (auto* spikes = cutter.getComponent<SpikesSet>()) {
        movevalue = spikes->value;
        distance = float(spikes->value);
    }
    movebackpos = playerTransform().position() - glm::vec3(0, 0, distance);
    IsMoveBack = true;
    setMoverEnabled(false);
    startRoutine(StartMoving());
}

// --- Each frame ---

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
    if (IsMoveBack) playerTransform().setPosition(lerpClamped(playerTransform().position(), movebackpos, 5 * dt));
}

// --- Level-end starters and routines ---

void NumberPlayer::CompleteNew() {
    advanceLevel(world());
    CompleteInFinite();
}

void NumberPlayer::CompleteInFinite() {
    if (ChildAnim) ChildAnim->setBool("Complete", true);
    setMoverEnabled(false);
    startRoutine(CompleteLevel());
}

engine::Routine NumberPlayer::CompleteLevel() {
    co_await engine::nextFrame();
    if (ChildAnim) ChildAnim->setEnabled(false);
    if (ReviveCounter == 0) ReviveCounter = 1;
    // The panel opens once per level end, even when several finale contacts start this routine:
    // each opening asks for an interstitial and reports the level end.
    if (completePanelShown_) co_return;
    Hub* hub = Hub::Instance.get();
    if (!hub) {
        engine::log::error("CompleteLevel: no game manager, the complete panel stays hidden");
        co_return;
    }
    completePanelShown_ = true;
    hub->ShowCompletePannel();
}

engine::Routine NumberPlayer::ReplayGame(float time) {
    co_await engine::seconds(0.1f);
    BreakMesh();
    co_await engine::seconds(1.0f);
    engine::preferences(world()).setInt(prefs::AdValue, 2);
    co_await engine::seconds(time);
    scenes::load(world(), scenes::Load::ReloadActive);
}

engine::Routine NumberPlayer::StartMoving() {
    co_await engine::seconds(2.0f);
    IsMoveBack = false;
    setMoverEnabled(true);
}

void NumberPlayer::ReplaceMat() {
    if (!DestroyMat) {
        engine::log::warn("ReplaceMat: no failed-glyph material set");
        return;
    }
    for (auto& clone : SpwaningList) {
        if (!clone) continue;
        auto* r = clone->getComponent<engine::render::MeshRenderer>();
        if (!r) r = clone->getComponentInChildren<engine::render::MeshRenderer>(true);
        if (r) r->material = *DestroyMat;
    }
}

void NumberPlayer::BreakMesh() {
    for (auto& clone : SpwaningList)
        if (clone) breakObject(*clone);
}

// --- Revive ---

void NumberPlayer::RevivePlayer() {
    if (ChildAnim) ChildAnim->setBool("Complete", false);
    IsRevive = true;
    movebackpos = playerTransform().position() - glm::vec3(0, 0, kReviveStepBack);
    if (AllNumber) AllNumber->transform().setLocalPose({0, -0.6f, 0}, glm::quat(1, 0, 0, 0));
    IsMoveBack = true;
    setMoverEnabled(false);
    startRoutine(StartMoving());
}

}  // namespace game
