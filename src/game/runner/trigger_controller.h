#pragma once
// TriggerController: the runner's contact hub. It sits on the runner object beside Number (the
// shown value), NumberValue (the logical value), JumpAnimation, the body and the mover, tells
// every volume and solid of the track apart by its tag and applies the effect: number arithmetic,
// speed, camera offsets, sounds and bursts, rewarded requests, jumps, lane limits, and the fails.
//
// A run fails once (`IsNotDestroy`): the "Fail" volume, a zero and a solid larger number each
// start the one replay routine, which breaks the digits, asks for one interstitial and reloads.
// Every sum and product saturates at the 32-bit bounds (game/common/game_number.h).
//
// A level ends at its finale: a row of numbered walls behind the finish line ("Complete", then
// "CompleteObstacle"), a greater number ("GreaterNumber", then the solid "NumberFinish") or a
// staircase ("FinishLineStair", finales.h), or with a crowd of men: the clash ("Clash") and the
// hole track ("HoleTrack", crowds.h), whose crowds end the level on their own. Each success counts the level
// once, storing the runner's number in "TotalCash" in the same frame (Number::countLevelEnd), opens the
// level-complete panel 2 s later and leaves the run unable to fail; a paid multiplier stores its
// difference when it pays, and the panel's end leads to adanim, whose coins show the cash and
// reload.
//
// Files: trigger_controller.cpp (the tag table, state, shared steps), trigger_controller_gains.cpp
// (gates, pickups, multipliers, rewarded gates and their payouts), trigger_controller_wear.cpp
// ("-N" blocks and cutters), trigger_controller_fail.cpp (fails and the replay),
// trigger_controller_finales.cpp (the finales, banking and the finish settle).
// Speeds in world units per second, times in seconds of game time.

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "game/common/ui_types.h"
#include "game/stage/camera_rig.h"

namespace game {

class ClashComplete;
class NumberValue;
class ObjectMover;

class TriggerController : public RunnerHubBase {
public:
    static inline engine::Ref<TriggerController> Instance;  ///< first created wins

    // IsFail and Iscomplete come from RunnerState (the camera and the mover read them).
    engine::Ref<engine::Object> MainCamera;  ///< carries CameraFollow, CameraFollowForward, the shake
    engine::Ref<engine::Object> CompleteCameraAngle;
    bool IsJump = false;  ///< a jump is under way: a second one waits 0.5 s
    float shiftAmount = 1;
    engine::Ref<engine::Object> CompleteParticle;
    engine::Ref<engine::animation::Animator> ChildAnim;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> audio;
    const engine::AudioClip *NumAddsound = nullptr, *bricksound = nullptr, *spin = nullptr,
                            *JumpSound = nullptr, *WinSound = nullptr, *BoostSound = nullptr,
                            *DiskBtnAud = nullptr, *WinCheerSound = nullptr, *PunchSound = nullptr;
    engine::Ref<engine::Object> PopParticlesParent;
    engine::Ref<engine::render::ParticleSystem> popparticles, SplatParticles, SplatParticlesRed;
    engine::Ref<engine::animation::Animator> NumberAnim;  ///< state "Pop" on gains
    engine::Ref<engine::AudioSource> DecreaseNumAudio;    ///< looping wear sound
    engine::Ref<engine::Object> admultiplier;             ///< the rewarded gate last used
    std::int32_t RewAddition = 0;
    engine::Ref<engine::Object> BoosterParticles;
    std::int32_t triggerNum = 0;  ///< value of the last pickup (see NumberAddUp)
    engine::Ref<engine::Object> colliedObject, reducabelObject;
    bool onetime = false;
    std::int32_t finalNumber = 0;
    bool IscenterlineTrigger = false, isOnReducAble = false;
    float ScaleDownSpeed = 5;
    bool isCollided = false, ontimeReload = false;
    float numtodecrease = 0;
    bool IsClashComplete = false;  ///< the enemy crowd is gone (set by it, read by the player's crowd)
    bool IsNotDestroy = false;     ///< a fail is under way, or the level was won: the run ends once
    bool IsLastObstacle = false;   ///< the finish wall that stopped the runner has acted
    bool IsStairEnding = false;    ///< the stair finale began: no finish settle
    engine::Ref<engine::Object> NumParent;     ///< the digit row, shifted at the stopping wall
    engine::Ref<engine::Object> popAnimation;  ///< hidden when a crowd finale starts
    engine::Ref<engine::Object> CoinAnim;      ///< shown when banking (the hub's coin flight)
    engine::Ref<Label> MultiplierText;         ///< the income multiplier, shown when banking
    float speedofShift = 0.1f;                 ///< MoveTarget's lerp factor per frame
    float shakeDuration = 0.5f, shakeIntensity = 0.1f;
    glm::vec3 originalPosition{0};

    // --- Shared steps and routines ---
    void MultiplyNum(int num);
    /// 0.05 s after a gain: "Pop", and the shown number grows by `amount` (the value the gain
    /// captured, so two quick pickups each add their own).
    engine::Routine NumberAddUp(std::int32_t amount);
    engine::Routine JumpFalse();
    engine::Routine OffBooster();
    void IncreaseSpeed();
    void DisAbleDownMove();
    void OffReducableSound();
    void startReverseAgain() { onetime = false; }

    // --- Rewarded payouts (through the hub's reward dispatch) ---
    void MultiplierReward();
    void RewardValeMultiply();
    void AdditionReward();
    void Reward();

    // --- Fails ---
    void FailOnZero();
    engine::Routine ReplayGame(float time);

    // --- Finales and banking ---
    /// 2 s, then the level-complete panel.
    engine::Routine CompleteLevel();
    /// The stair settled on its last step.
    void StairComplete();
    /// A finish without a wall: the finish pose, the mover off, the complete routine.
    void CompleteNew();
    /// The body keeps position x and every rotation frozen (y and z are not used).
    void FreezePosition(bool freezeX, bool freezeY, bool freezeZ);
    /// The coins' end of the runner's banking (Number::ReduceNum) and the income multiplier shown
    /// (the finish panel's binding).
    void adanim();
    void AddAnimationNumber();
    /// A bounce of NumberAnim's object from 0.8 to 1.
    void popAnimationNew();
    // Routines no finale calls yet (the hole track's and the shakes).
    engine::Routine ShakeCoroutine();
    engine::Routine MoveTarget(float offset);
    engine::Routine DropNumberInHole();
    bool IsCompletelyInHole() const;
    static glm::vec3 CalculateMidpoint(float radius, float angle);
    void Start1();

    // --- Contacts ---
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    struct TagRule {
        std::string_view tag;
        void (TriggerController::*touch)(engine::Collider& other);
    };
    static const std::array<TagRule, 22> kTriggerRules;  ///< checked in order

    // Shared steps.
    NumberValue* logical() const;
    std::int32_t logicalValue() const;
    void setLogical(std::int32_t value);
    void updateColours();
    void gainBurst();
    void gainTail(std::int32_t popAmount);
    void play(const engine::AudioClip* clip);
    void setSpeeds(float runner);
    void pop();

    // Trigger rules, in table order.
    void touchBooster(engine::Collider& other);
    void touchMultiply(engine::Collider& other);
    void touchParentTrack(engine::Collider& other);
    void touchMagnet(engine::Collider& other);
    void touchCutterLine(engine::Collider& other);
    void touchSpeedIncrease(engine::Collider& other);
    void touchTwoX(engine::Collider& other);
    void touchRewardedAddition(engine::Collider& other);
    void touchRewardMultiplier(engine::Collider& other);
    void touchGate(engine::Collider& other);
    void touchCollectable(engine::Collider& other);
    void touchFail(engine::Collider& other);
    void touchFinishLine(engine::Collider& other);
    void touchFinishWall(engine::Collider& other);
    void touchGreaterNumber(engine::Collider& other);
    void touchStair(engine::Collider& other);
    void touchJump(engine::Collider& other);
    void touchCenterLine(engine::Collider& other);
    void touchCameraValues(engine::Collider& other);
    void touchClash(engine::Collider& other);
    void touchHoleTrack(engine::Collider& other);
    void touchHoleDrop(engine::Collider& other);

    // Wear.
    void wearBlock(engine::Object& block);
    void wearFrame();
    void cutterStep();
    // Fails.
    void fail(float delay);
    // Finales.
    void meetNumberFinish();
    void breakSound();
    void wonLevel();
    void settleAtFinish();
    /// The runner stops where a crowd finale starts; the volume's ClashComplete, or null.
    ClashComplete* stopForCrowd(engine::Collider& other);
};

}  // namespace game
