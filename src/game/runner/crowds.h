#pragma once
// The runner's crowd finales: the level ends with crowds of little men instead of the number.
//
// Clash: the runner stops at a volume tagged "Clash" whose ClashComplete spreads the player's
// crowd (PlayerCrowd on a root tagged "PlayerBase", 50 to 64 men tagged "PlayerNo") and the enemy
// crowd (EnemyCreator on a root tagged "EnemyBase", 30 to 48 enemies tagged "EnemyNo") on
// sunflower spirals. 1.5 s after they appear the men run at the enemy root and the enemies at the
// player's root; every contact of an enemy with a man still standing takes both out, so the
// crowds cancel one for one. When the enemy crowd is empty the men stop, bob (JumpController) and
// the level is complete; when the player's crowd is empty first, the run is lost and the level
// replays. When both empty in the same contact step the player wins.
//
// Hole track: the runner stops at a volume tagged "HoleTrack"; the player's crowd spreads and
// walks forward on its own (HoleTrackPlayerControl) over a floor with holes. Each man that falls
// into a "HoleDown" volume leaves the crowd (HoleSplitPlayer); the removal that empties the crowd
// completes the level.
//
// The men are created hidden when the level loads, at the crowd's root and parented to it. A
// crowd's list holds the men still in it, in creation order. Units: world units, seconds of game
// time, angles of the spiral in radians.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/world.h"

namespace game {

class EnemyCreator;

/// The spiral point of man `i`: `distance` × √i from the centre at the angle `radius` × i (local,
/// y = 0).
glm::vec3 spiralPoint(float distance, float radius, int i);

namespace Tolvane {

/// The player's crowd, on its root.
class PlayerCrowd : public engine::Component {
public:
    float Distance = 0.6f;                                ///< spiral scale
    float Radius = 2.4f;                                  ///< spiral angle step, radians
    engine::Ref<engine::Object> shooterPrefab;            ///< one man
    std::vector<engine::Ref<engine::Object>> AllEnemies;  ///< the men still in the crowd
    bool IsComplete = false;                              ///< the win sequence has started
    bool IsHoleTrack = false;
    int spawnClone = 0;                        ///< men created
    std::vector<glm::vec3> originalPositions;  ///< world positions when the win started
    int currentIndex = 0;
    float jumpHeight = 2;
    float jumpDuration = 0.4f, delayBetweenJumps = 0.1f;
    float targetYPositionEnter = 1.923244f;
    float targetYPositionEnterorignal = 0.00001001358f;
    float velocity = 0;

    /// Spreads and wakes the crowd (the finale's start).
    void SetObjects();
    void animall();
    /// Plays every man's animation.
    void AnimateObjects();
    /// Takes `man` out of the crowd; false when he was not in it.
    bool remove(const engine::Object& man);
    /// The finale has spread the crowd.
    bool spread() const { return spread_; }

    // Kept for scene bindings; no rule calls them.
    void ChangePosition();
    void ManageManInstanciate();
    engine::Routine AnimateObjectsAll();
    engine::Routine NumberAnimation();
    void EnableParticle() {}

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    engine::Routine winRoutine();
    engine::Routine replay(float delay);
    bool spread_ = false;
};

}  // namespace Tolvane

using Tolvane::PlayerCrowd;

/// The enemy crowd, on its root.
class EnemyCreator : public engine::Component {
public:
    static inline engine::Ref<EnemyCreator> Instance;  ///< first created wins

    float Distance = 0.6f, Radius = 2.4f;
    engine::Ref<engine::Object> shooterPrefab;            ///< one enemy
    std::vector<engine::Ref<engine::Object>> AllEnemies;  ///< the enemies still standing
    std::vector<engine::Ref<engine::Object>> numbers;     ///< models shown over the crowd, one at a time
    int CurrentNumber = 0;
    engine::Ref<engine::Object> BlueParticles, RedParticles;  ///< shown from the first contact
    int spawnClone = 0;

    void SetObjects();
    void animall();
    void AnimateObjects();
    /// Enables the animator of the model in use.
    void PlayAnim();
    bool remove(const engine::Object& enemy);

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    bool spread_ = false;
};

/// The finale volume the runner touches; it starts the clash or the hole track.
class ClashComplete : public engine::Component {
public:
    engine::Ref<engine::Object> PlayerCharacters;  ///< carries PlayerCrowd
    engine::Ref<engine::Object> EnemyCharacters;   ///< carries EnemyCreator (none on a hole track)
    engine::Ref<engine::Object> PlayerParticle, EnemyParticle;
    bool IsHoleTrack = false;

    void StartClash();
    void Split();
};

/// One enemy: runs at the player's root, and takes out the first man it touches with itself.
class Enemy : public engine::Component {
public:
    float speed = 6;  ///< world units per second
    bool rush = false;
    bool kill = false;
    engine::Ref<engine::Object> playerBase;
    engine::Ref<EnemyCreator> enemyCreator;
    engine::Ref<PlayerCrowd> playerCreator, playerDetect;
    float jumpHeight = 2, jumpDuration = 1;

    void StartFight() { rush = true; }
    void Jump();
    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    engine::Routine run();
};

/// One man of the player's crowd: runs at the enemy root while `holdoff` is set.
class Player : public engine::Component {
public:
    float speed = 6;                            ///< world units per second
    bool holdoff = false;                       ///< running while true
    engine::Ref<engine::Object> playerCreator;  ///< the "PlayerBase" root
    engine::Ref<engine::Object> Center;         ///< the "EnemyBase" root, the target
    float jumpHeight = 2, jumpDuration = 1, delayBetweenJumps = 0.5f;
    glm::vec3 originalPosition{0};

    void StartFight() { holdoff = true; }
    engine::Routine Jump();

protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;

private:
    engine::Routine run();
};

/// A winner's endless bob: up `jumpHeight` over `jumpDuration`, a rest, down, a rest.
class JumpController : public engine::Component {
public:
    float jumpHeight = 1, jumpDuration = 1, delayBetweenJumps = 2;
    glm::vec3 originalPosition{0};
    bool isJumping = false;

    void StartAnim();

private:
    engine::Routine bob();
};

/// The hole-track crowd's walk: the root moves along its own forward axis while enabled.
class HoleTrackPlayerControl : public engine::Component {
public:
    float moveSpeed = 5;  ///< world units per second
    float speed = 0.01f;  ///< unused by the walk
    bool touch = false;
    float HorizontalInput = 0, SwapLeftLimit = 0, SwapRightLimit = 0;

protected:
    void onPhysicsStep() override;
};

/// On each man of a hole-track crowd: a drop into "HoleDown" takes him out of the crowd.
class HoleSplitPlayer : public engine::Component {
public:
    engine::Ref<PlayerCrowd> pc;

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onFirstFrame() override;
};

}  // namespace game
