// NumberPlayer's contact rules: what the player's number does with everything it meets on the
// shooting track (triggers by layer and tag, collisions, the lane-limit zones), each rule a short
// named step.
//
// A trigger is checked against every rule below in order, whatever the earlier ones found, so an
// object carrying a pickup layer and a tag meets both. Every sum and product goes through the
// saturating helpers (game/common/game_number.h); the level counter advances through
// banking::advanceLevel, which counts one advance per level end however many finale paths fire.

#include <fmt/format.h>

#include "engine/core/log.h"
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

namespace game {

namespace {

constexpr float kFinaleSpeed = 18;       ///< world units per second past a finale entry
constexpr float kBreakWallSpeed = 20;    ///< world units per second past a breakable finale wall
constexpr float kFinaleRange = 5000;     ///< attack range in world units during a finale
constexpr float kStopCameraZ = -25;      ///< camera z offset at a blocking stop or the infinite end
constexpr float kObstacleStopZ = -30;    ///< camera z offset when a valued wall stops the run
constexpr float kDefaultLane = 7.6f;     ///< lane half-width in world x outside limit zones
constexpr float kDefaultPushBack = 5;    ///< world units a cutter without a spike row pushes back
constexpr int kFailingCutterHit = 2;     ///< hits already taken when the failing one comes
constexpr float kFailReloadSeconds = 4;  ///< ReplayGame's last wait from both failing contacts

void setBreakEffect(float radiusAndForce, int fragments) {
    DestroyMesh::Effect().radius = radiusAndForce;
    DestroyMesh::Effect().force = radiusAndForce;
    DestroyMesh::Effect().fragments = fragments;
}

void hideHomeRewardButtons() {
    if (Hub* hub = Hub::Instance.get()) {
        setShown(hub->FireRate_Rew_Btn, false);
        setShown(hub->IncreaseNum_Rew_Btn, false);
    }
}

std::string levelEvent(std::string_view stem, std::string_view suffix) {
    return fmt::format("{}{}{}", stem, hub::levelNumber(), suffix);
}

void setMoverLanes(ObjectMover& mover, float left, float right) {
    mover.SwapLeftLimit = mover.left = left;
    mover.SwapRightLimit = mover.right = right;
}

}  // namespace

const std::array<NumberPlayer::TagRule, 12> NumberPlayer::kTriggerRules{{
    {tags::NonPlayerNum, &NumberPlayer::touchNumberBlock},
    {tags::MultiplyGate, &NumberPlayer::touchMultiplyGate},
    {tags::Complete, &NumberPlayer::touchComplete},
    {tags::Finish, &NumberPlayer::touchFinish},
    {tags::CompleteWalls, &NumberPlayer::touchCompleteWalls},
    {tags::CompleteObstacle, &NumberPlayer::touchCompleteObstacle},
    {tags::BricksWall, &NumberPlayer::touchBricksWall},
    {tags::CompleteBreakWall, &NumberPlayer::touchCompleteBreakWall},
    {tags::RangeGateRew, &NumberPlayer::touchFireRateGate},
    {tags::TriggerFireBaseEvent, &NumberPlayer::touchGatesStart},
    {tags::HexaGone, &NumberPlayer::touchHexagon},
    {tags::CenterLine, &NumberPlayer::touchCenterLine},
}};

// --- Shared steps ---

void NumberPlayer::setMoverEnabled(bool enabled) {
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->setEnabled(enabled);
}

void NumberPlayer::setMoveSpeed(float speed) {
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->moveSpeed = speed;
}

void NumberPlayer::setCameraZ(float z) {
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = z;
}

void NumberPlayer::stopAutoShooter() {
    if (PlayerShootController* shooter = PlayerShootController::Instance.get()) shooter->isShoot = false;
}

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

/// A blocking number or hexagon: the first stops the run and offers a revive; met again after a
/// revive, it completes the level.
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
    for (const TagRule& rule : kTriggerRules)
        if (o.compareTag(rule.tag)) (this->*rule.touch)(other);
}

void NumberPlayer::touchPickup(engine::Collider& other) {
    SoundManager::play(&SoundManager::NumberCollect);
    other.object().setActive(false);
    if (playersmokeparticle) playersmokeparticle->play();
    RotateNumber();
}

void NumberPlayer::touchNumberBlock(engine::Collider& other) {
    auto* block = other.object().getComponent<NonPlayerNum>();
    if (!block) return;
    if (block->IsRewarded) {
        touchRewardedBlock(*block);
    } else if (block->IsCompNum) {
        blockingStop();
        hub::sendLevelEvent("Complete_level_");
    } else if (block->IsNegativeNum) {
        touchNegativeBlock();
    } else {
        absorbBlock(*block);
    }
}

/// The block's number is paid by a rewarded advert (AddNumRew, AudioMobReward).
void NumberPlayer::touchRewardedBlock(NonPlayerNum& block) {
    rewnum = block.number;
    setShown(block.RewParent, false);
    adverts::requestRewarded(rewards::TenKNumber, "NonPlayerNum");
    SoundManager::play(&SoundManager::NumberCollect);
    hub::sendEvent(bandedEventName({"Rewarded_Trigger_GetGreaterNumber_Track_Click_00",
                                    "Rewarded_Trigger_GetGreaterNumber_Track_Click_0",
                                    "Rewarded_TTrigger_GetGreaterNumber_Track_Click_"},
                                   hub::levelNumber()));
}

/// A negative number fails the run at once, whatever the hearts left.
void NumberPlayer::touchNegativeBlock() {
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
}

void NumberPlayer::absorbBlock(NonPlayerNum& block) {
    // A bigger block replaces the number; a smaller one adds to it.
    AddNum(block.number > number ? block.number : number::add(number, block.number));
    block.object().setActive(false);
    gainFeedback();
}

void NumberPlayer::touchMultiplyGate(engine::Collider& other) {
    auto* gate = other.object().getComponent<GateMultiplier>();
    // A bullet-count gate pays its pass itself (GateMultiplier, then GetGate): no second gain.
    if (gate && gate->IsBullet) return;
    SoundManager::play(&SoundManager::NumberCollect);
    if (gate) AddNum(gate->applyTo(number));
    other.object().setActive(false);
    RotateNumber();
    if (playersmokeparticle) playersmokeparticle->play();
}

void NumberPlayer::touchComplete(engine::Collider&) {
    setBreakEffect(30, 10);
    setFinaleRange();
    touchFinaleEntry(kFinaleSpeed);
}

void NumberPlayer::touchCompleteWalls(engine::Collider&) {
    setFinaleRange();
    touchFinaleEntry(kFinaleSpeed);
}

/// The glass wall shatters as the player runs through; the shooter keeps its range, since
/// shooting is suspended here anyway.
void NumberPlayer::touchCompleteBreakWall(engine::Collider&) {
    IsShootFalse = true;
    setBreakEffect(50, 10);
    touchFinaleEntry(kBreakWallSpeed);
}

void NumberPlayer::setFinaleRange() {
    if (shootController) shootController->_attackRange = kFinaleRange;
}

void NumberPlayer::touchFinaleEntry(float speed) {
    Iscomplete = true;
    SoundManager::play(&SoundManager::WinSound);
    setMoveSpeed(speed);
    hideHomeRewardButtons();
}

void NumberPlayer::touchFinish(engine::Collider&) {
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
    if (number < valued->value)
        stopAtObstacle();
    else
        breakObstacle(wall);
}

/// A wall above the number ends the level there.
void NumberPlayer::stopAtObstacle() {
    setMoverEnabled(false);
    startRoutine(CompleteLevel());
    setCameraZ(kObstacleStopZ);
    banking::advanceLevel(world());
    if (ChildAnim) {
        ChildAnim->setEnabled(true);
        ChildAnim->setBool("Complete", true);
    }
    SoundManager::play(&SoundManager::WinCheer);
    hub::sendLevelEvent("Complete_level_");
}

/// A wall at or below the number breaks, and the run speeds up by 5 world units per second.
void NumberPlayer::breakObstacle(engine::Object& wall) {
    SoundManager::play(&SoundManager::BrickSound);
    if (!wall.children().empty()) wall.children().front()->setActive(false);
    DestroyMesh* breakable = wall.getComponent<DestroyMesh>();
    if (!breakable) breakable = &wall.addComponent<DestroyMesh>();
    breakable->setEnabled(true);
    breakable->ExplodeMesh();
    if (ObjectMover* mover = ObjectMover::Instance.get()) mover->moveSpeed += 5;
    breakable->Istrigger = true;
}

void NumberPlayer::touchBricksWall(engine::Collider&) {
    IsCompleteFinal = IsShootFalse = true;
    CompleteNew();
    SoundManager::play(&SoundManager::WinCheer);
    banking::advanceLevel(world());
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
    // A paid gate's rate comes with its rewarded advert (IncreaseRangeOnRewarded).
    currentfirerate = 0.2f;
    adverts::requestRewarded(rewards::RangeGateRew, "RangeRew");
    hub::sendEvent(bandedEventName(
        {"Rewarded_Trigger_Gate_Click_00", "Rewarded_Trigger_Gate_Click_0", "Rewarded_Trigger_Gate_Click_"},
        hub::levelNumber()));
}

void NumberPlayer::touchGatesStart(engine::Collider&) { hub::sendLevelEvent("StartGates_"); }

void NumberPlayer::touchHexagon(engine::Collider& other) {
    auto* hexagon = other.object().getComponent<MoneyHexagonListiner>();
    FAIL_NULL(hexagon);
    // One the bullets broke open is only its dollar now: the run goes on through it.
    if (hexagon->broken()) return;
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

/// Once per run: the player steps `shiftAmount` to the side of the line it is on.
void NumberPlayer::touchCenterLine(engine::Collider& other) {
    if (IscenterlineTrigger) return;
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
    if (zone && mover) setMoverLanes(*mover, zone->Left, zone->Right);
}

void NumberPlayer::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag(tags::LimitPlayer)) return;
    if (ObjectMover* mover = ObjectMover::Instance.get()) setMoverLanes(*mover, -kDefaultLane, kDefaultLane);
}

// --- On a collision ---

void NumberPlayer::onCollisionEnter(const engine::Collision& collision) {
    engine::Object& other = *collision.object;
    if (other.compareTag(tags::Cutter)) hitCutter(other);
    if (other.compareTag(tags::CylinderFinal)) hitFinalCylinder();
    if (other.layer() == layers::Dollar) collectDollar(other);
}

/// The third cutter fails the run; the ones before push the player back by the spike row's value.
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

void NumberPlayer::hitFinalCylinder() {
    IsShootFalse = true;
    CompleteNew();
    SoundManager::play(&SoundManager::WinCheer);
    banking::advanceLevel(world());
    hub::sendLevelEvent("Trigger_FinalCylinder_lastObject");
}

void NumberPlayer::collectDollar(engine::Object& dollar) {
    if (DollarParticle) {
        DollarParticle->transform().setPosition(dollar.transform().position());
        DollarParticle->object().setActive(true);
        DollarParticle->stop();
        DollarParticle->play();
    }
    dollar.setActive(false);
}

}  // namespace game
