#pragma once
// ShooterNumberMaker: a number bullet, a small copy of the player's number. Each time the pool
// hands it out it plays the number sound, takes the player's value (one delayed call later) and
// shows it as glyphs; it flies by physics until it leaves the shooter's range or meets something,
// and then goes back to the pool. What it does to what it meets is decided by the other object's
// tag; on a numbered block it runs the shared bullet-against-block rule (number_block_rule.h).
//
// Lives in the pool for the whole scene (layer 8, on the template). Reads the shooter's range and
// main shoot point, and the player number's value and run flags.

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/run/player/glyph_row.h"

namespace game {

class ShooterNumberMaker : public engine::Component {
public:
    std::int32_t number = 0;  ///< the player's number, copied when fired
    std::vector<int> digits;
    std::vector<DataShooter> NumbersList;  ///< entry 0 is used
    std::vector<engine::Ref<engine::Object>> SpwaningList;
    float spacingDistance = 0;                           ///< world units between glyphs for AddSpacing
    engine::Ref<engine::BoxCollider> AllNumberCollider;  ///< the hit box
    engine::Ref<engine::Object> PlusObject;              ///< optional glyph that moves with the row in use
    engine::Ref<engine::Object> BeforeDotParent, AfterDotParent, numbersparent;
    bool isDot = false;

    /// Delayed call after the bullet is handed out: takes the player's value.
    void StartShooting();
    /// Shows `number` as it is (no magnitude taken), then resizes the hit box.
    void AddNum(std::int32_t number);
    void SetCollider();
    void AddSpacing();
    engine::Routine SwapChildren(int index1, int index2);
    void ChangeCellSizeX(float) {}

    /// Back to the pool.
    void returnToPool();

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

private:
    void hitCutter(glm::vec3 where);
    void hapticsNote();
};

}  // namespace game
