#pragma once
// The movers that animate hazard objects of the shooting track on their own, whatever the player
// does: spinning (Rotator, SpikeRotatorX, spinner), swinging (PendulumRotation), sliding saws
// (SawTrap), rising blocks (MoveUpDownWithDelay), punches (PunchMove, PunchMover) and rows of
// spikes that rise one row after another (SpikeRowMovement).
//
// All of them run on the game clock and the scaled frame time, so they stand still while time is
// frozen. Turns are about the object's own axes; positions are local (relative to the parent)
// unless a mover says world. Units: world units, seconds, degrees (radians where marked).

#include <vector>

#include "engine/core/world.h"

namespace game {

/// Turns about its own Y.
class Rotator : public engine::Component {
public:
    float rotationSpeed = 360;  ///< degrees per second
protected:
    void onFrame() override;
};

/// Turns about its own X.
class SpikeRotatorX : public engine::Component {
public:
    float rotationSpeed = 180;  ///< degrees per second
protected:
    void onFrame() override;
};

/// Turns about its own Z.
class spinner : public engine::Component {
public:
    float rotationSpeed = 360;  ///< degrees per second
protected:
    void onFrame() override;
};

/// Swings about local Z: maxRotation x sin((clock - startTime) x speed + phaseOffset), from
/// `startDelay` seconds after its first frame; before that its rotation is left alone.
class PendulumRotation : public engine::Component {
public:
    float maxRotation = 45;  ///< degrees
    float speed = 2;         ///< radians per second
    float startDelay = 0;    ///< seconds
    float phaseOffset = 0;   ///< radians
    float startTime = 0;     ///< game-clock seconds the swing starts at
protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Slides along world X between startPos.x - moveDistance / 2 and startPos.x + moveDistance / 2,
/// in phase with the game clock (a triangle wave), while spinning about its own Z.
class SawTrap : public engine::Component {
public:
    float moveDistance = 5;     ///< world units
    float moveSpeed = 3;        ///< world units per second
    float rotationSpeed = 360;  ///< degrees per second
    glm::vec3 startPos{0.0f};   ///< world, taken at the first frame

    /// The ping-pong of `t` between 0 and `length`: length - |t mod 2 length - length|.
    static float pingPong(float t, float length);

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Rises by moveDistance, waits, comes down, waits; again while `loop` is set.
class MoveUpDownWithDelay : public engine::Component {
public:
    float moveDistance = 2;  ///< world units
    float moveSpeed = 2;     ///< world units per second
    float delayTime = 0.5f;  ///< seconds
    bool loop = true;
    glm::vec3 startPos{0.0f}, topPos{0.0f};  ///< local
protected:
    void onFirstFrame() override;

private:
    engine::Routine cycle();
    engine::Routine moveBetween(glm::vec3 from, glm::vec3 to);
};

/// One punch: out along its forward direction by forwardDistance, then back.
class PunchMove : public engine::Component {
public:
    float forwardDistance = 1;                               ///< world units
    float forwardSpeed = 10;                                 ///< world units per second
    float returnSpeed = 5;                                   ///< world units per second
    bool autoPunch = false;                                  ///< one punch at the first frame
    glm::vec3 originalPosition{0.0f}, targetPosition{0.0f};  ///< local
    bool isPunching = false;
    bool goingForward = true;

    /// Starts a punch; ignored while one is under way.
    void StartPunch();

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Punches along local X by punchDistance, endlessly, resting punchDelay between punches.
class PunchMover : public engine::Component {
public:
    float punchDistance = 2;                         ///< world units
    float punchSpeed = 8;                            ///< world units per second
    float returnSpeed = 5;                           ///< world units per second
    float punchDelay = 1.5f;                         ///< seconds
    glm::vec3 originalPos{0.0f}, punchTarget{0.0f};  ///< local
    bool isPunching = false;

protected:
    void onFirstFrame() override;

private:
    engine::Routine punches();
    engine::Routine moveTowards(glm::vec3 goal, float speed);
};

/// Rows of spikes (the children of each child of the hazard) rise one row after another. A row
/// started again before its fall has ended rises from where its spikes stand, so with few rows
/// the spikes climb.
class SpikeRowMovement : public engine::Component {
public:
    float upDistance = 1.5f;        ///< world units
    float moveDuration = 0.25f;     ///< seconds per rise or fall
    float delayBetweenRows = 0.5f;  ///< seconds between row starts
    float stayUpTime = 1;           ///< seconds up
    bool autoDetectRows = true;
    std::vector<std::vector<engine::Ref<engine::Object>>> rows;

protected:
    void onFirstFrame() override;

private:
    void detectRows();
    engine::Routine loopRows();
    engine::Routine moveRow(std::vector<engine::Ref<engine::Object>> row);
    engine::Routine moveSpike(engine::Ref<engine::Object> spike, glm::vec3 from, glm::vec3 to);
};

}  // namespace game
