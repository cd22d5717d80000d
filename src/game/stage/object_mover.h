#pragma once
// ObjectMover: moves the player's object in both run modes. Each physics step it pushes the
// object along its own forward direction; each frame one dragging finger shifts it sideways by the
// finger's travel, clamped to the lane limits. It has no rules of its own: the run code starts and
// stops it by enabling the component and writes its speed and limits.
//
// The mover reads the shooting run's player number through SteeredNumber (NumberPlayer is one):
// a number that has reached a finale is no longer steered, since the finale pulls it to the middle
// of the lane, and a mover enabled again during a revive leaves the camera where the revive put it.
//
// Companions: LevelManagerShooter (the level's forward speed), PlayerLimitValue (lane limits of a
// limit zone) and the two pause components PanelPauseController and PauseOnEnable.
// Units: world units and seconds of game time; finger travel in screen units (1080 wide).

#include <optional>

#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"

namespace game {

/// What the mover reads of the shooting run's player number, which stands above it in the code.
class SteeredNumber : public engine::Component {
public:
    static inline engine::Ref<SteeredNumber> Instance;  ///< first created wins

    /// A finale was reached: steering stops.
    virtual bool levelComplete() const = 0;
    /// A revive is under way: enabling the mover keeps the camera's offset.
    virtual bool reviving() const = 0;

protected:
    /// Registers this number as `Instance` when none is set yet.
    void onCreate() override;
};

class ObjectMover : public engine::Component {
public:
    static inline engine::Ref<ObjectMover> Instance;  ///< first created wins
    static inline int HorizontalInput = 0;            ///< last frame's steering: 1 right, -1 left, 0 none

    float moveSpeed = 5.0f;  ///< world units per second along the object's forward direction
    float speed = 0.01f;     ///< steering: world units per screen unit of finger travel
    float SwapLeftLimit = -7.6f, SwapRightLimit = 7.6f;  ///< lane limits, world x
    float left = 0, right = 0;  ///< bounds written with the limits; the mover does not read them
    bool isFinish = false;      ///< past the finish line: forward speed x 1.5
    bool finishSoundPlayed = false;
    bool IsShootingMerge = false;   ///< the shooting-merge hook runs each physics step
    bool Isshoot = false;           ///< read by the hook and the idle advert timer; nothing writes it
    bool IsCompleteBounce = false;  ///< the stair finale has settled
    int TotalNumbeValue = 0;        ///< the runner's number captured at the stair finale
    bool IsSlide = false;
    bool IsNotStraightPath = false, IsGreaterten = false;  ///< the level number is above 9

    engine::Touch touch;                ///< the last touch read
    engine::Ref<engine::Rigidbody> rb;  ///< looked up at the first frame; not used for motion

    /// Along world x by `speed` x frame time, right for delta >= 0; not clamped.
    void MoveHorizontally(float delta);
    /// One moving touch moves the object sideways (through MoveHorizontally).
    void HandleSwipeInput();
    bool IsPointerOverUIObject() const;

    /// The frame's steering, from the world's input (public for tests and tools).
    void steer();

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override { steer(); }
    void onPhysicsStep() override;

private:
    void shootingMergeHook();
};

/// The shooting run's per-level settings.
class LevelManagerShooter : public engine::Component {
public:
    static inline engine::Ref<LevelManagerShooter> Instance;  ///< first created wins

    float Playerspeed = 5.0f;  ///< the player's forward speed in this level, world units per second
    /// The level's sky, fog and light; made the scene's at the first frame when set.
    std::optional<engine::render::Environment> newSkyboxMaterial;
    float SkinFillValue = 0;  ///< read by no rule

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

/// Lane limits of a limit zone on the track (world x), taken by the mover while inside.
class PlayerLimitValue : public engine::Component {
public:
    float Left = -7.6f, Right = 7.6f;
};

/// Stops the mover while a panel asks for it, and starts it again only if it was this panel that
/// stopped it.
class PanelPauseController : public engine::Component {
public:
    bool restoreOnDisable = true;                  ///< has no effect on the mover
    engine::Ref<ObjectMover> objectMoverOverride;  ///< the mover to control; else ObjectMover::Instance
    bool wasDisabledByThis = false;

    void SetPaused(bool paused);

protected:
    void onEnable() override;
    void onDisable() override { wasDisabledByThis = false; }

private:
    ObjectMover* mover() const;
};

/// Stops game time while its panel is shown.
class PauseOnEnable : public engine::Component {
protected:
    void onEnable() override { world().time().setTimeScale(0); }
    void onDisable() override { world().time().setTimeScale(1); }
};

}  // namespace game
