#pragma once
// Two of the runner's level endings, the track side of them: the staircase and the greater
// number. The trigger hub (trigger_controller.h) meets their volumes and hands over.
//
// Staircase: a root (MoveIt, disabled until the first step is touched) holding numbered steps
// (Colliding). The first step the runner touches starts the climb at double game speed: the hub
// and the logical value go quiet, and the root slides the steps toward the runner. On each step
// the runner bounces up to the next while the number it carried in (ObjectMover::TotalNumbeValue)
// exceeds the step's NextValue, and settles on the first it cannot clear: the level is complete.
// While it climbs, the runner's trigger hub, logical value, jump and model pose (DisAbleAnim) rest.
// The game speed goes back to 1 on every way out of the climb: the settle, and the scene leaving.
//
// Greater number: GreaterNumberFinish picks one of its entries at the first frame and shows it;
// the hub compares the runner's logical value with the entry's value and breaks it on a win.
// Units: world units, seconds of game time.

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace game {

/// One candidate of the greater-number finale.
struct NumbersInfo {
    engine::Ref<engine::Object> number;                    ///< the object shown
    float value = 0;                                       ///< what the runner must beat
    std::vector<engine::Ref<engine::Object>> allchilds{};  ///< the pieces that burst (DestroyMesh each)
};

class GreaterNumberFinish : public engine::Component {
public:
    static inline engine::Ref<GreaterNumberFinish> Instance;  ///< first created wins

    bool IsLowerNum = false;  ///< always the first entry
    int CurrentNumber = 0;    ///< the entry in use, chosen at the first frame
    std::vector<NumbersInfo> AllNumbers;

    /// The entry in use, or null when there is none.
    const NumbersInfo* current() const;
    /// Bursts every piece of the entry in use.
    void BreakNumber();

protected:
    void onCreate() override;
    void onFirstFrame() override;
};

/// The staircase root: slides along its own forward axis while the climb runs.
class MoveIt : public engine::Component {
public:
    float moveSpeed = 5;  ///< world units per second

protected:
    void onFrame() override;
};

/// A step of the staircase.
class Colliding : public engine::Component {
public:
    int NextValue = 0;                            ///< the runner bounces on while its number exceeds this
    const engine::AudioClip* Hitmusic = nullptr;  ///< played at the first touch, may be none
    bool once = true;                             ///< this step may still start the climb
    bool IsCollided = false;                      ///< touched already

    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onDestroy() override;

private:
    void startClimb(engine::Object& runner);
    void settle(engine::Object& runner);
};

/// The climb's game speed.
inline constexpr float kStairTimeScale = 2;

}  // namespace game
