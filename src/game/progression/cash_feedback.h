#pragma once
// Cash feedback: coins that fly to the cash label and a coin pile that bursts into it when a
// payout comes, and a ring of diamonds that circles. Each works on its own object once placed;
// CashPayoutFeedback places the first two on every payout a player earns.
//
// - CoinManager: whenever enabled (and on PlayAnim) releases `numberOfCoins` copies of its coin
//   template from StartPos, one every animationDuration / numberOfCoins seconds; each flies in a
//   straight line to where targetPosition is at its release and is destroyed on landing.
// - coinReward: at its first frame pops each coin of its pile, flies it to the counter, spins it
//   upright and shrinks it away, pulses the counter's icon, and after 0.5 s of real time adds
//   "BPrize" + 50 to the counter's running total "CountDollar" and shows it ("BPrize" is cleared).
// - CoinSplitAnimation: diamond i of n circles its stored position at (i * 360 / n + speed * t)
//   degrees, nudged up along its own up axis each frame.
//
// Interface elements (screen units, anchored positions) for the coins and the pile; the diamonds
// in world units. Seconds of game time unless marked real time.

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class CoinManager : public engine::Component {
public:
    engine::Ref<engine::Object> coinPrefab;  ///< the template, kept hidden; copies go under its parent
    engine::Ref<engine::Object> StartPos, targetPosition;
    int numberOfCoins = 10;
    float animationDuration = 1;  ///< seconds of each flight

    /// Starts the coin flight again.
    void PlayAnim();

protected:
    void onEnable() override { PlayAnim(); }

private:
    engine::Routine releaseCoins();
    engine::Routine fly(engine::Ref<engine::Object> coin, glm::vec3 from, glm::vec3 to);
};

class coinReward : public engine::Component {
public:
    engine::Ref<engine::Object> pileOfCoins;  ///< its children are the coins, each at scale 0
    engine::Ref<Label> counter;
    std::vector<glm::vec2> initialPos;       ///< each coin's anchored position at the start
    std::vector<glm::quat> initialRotation;  ///< and its rotation
    glm::vec2 counterPosition{325, 1582};    ///< anchored position the coins fly to

protected:
    void onFirstFrame() override;

private:
    engine::Routine countAfterDelay();
};

class CoinSplitAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> diamonds;
    float circleRadius = 5;
    float rotationSpeed = 30;  ///< degrees per second
    float upwardSpeed = 2;     ///< world units per second
    std::vector<glm::vec3> originalPositions;
    float timeElapsed = 0;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Plays the coin flight and a burst of the coin pile into the cash label each time "TotalCash"
/// rises (banking, merge cash, free cash, any payout): content gives it a CoinManager and a
/// hidden pile template with its coinReward, and each payout bursts a copy of the template.
class CashPayoutFeedback : public engine::Component {
public:
    engine::Ref<CoinManager> coins;
    engine::Ref<engine::Object> pileTemplate;  ///< hidden; holds a coinReward
    float pileSeconds = 2.5f;                  ///< a burst's copy is removed after this long

protected:
    void onFirstFrame() override;
    void onLateFrame() override;

private:
    void burst(std::int32_t before, std::int32_t after);

    std::int32_t shownCash_ = 0;
};

}  // namespace game
