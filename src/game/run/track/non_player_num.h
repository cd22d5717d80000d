#pragma once
// NonPlayerNum: a numbered block standing on the shooting track, shown with digit glyphs like the
// player's number. Its kind decides how it takes bullets and how the player meets it: a plain
// (or rewarded) block grows when shot; a negative block shrinks, and turns plain once a bullet
// takes it past zero; a blocking block shrinks and breaks when a bullet exceeds it.
//
// The bullet's side of a hit and the block's reaction are one rule (number_block_rule.h), run
// once per hit from the bullet's contact; the player's side of the contact belongs to the
// player's contact rules, which read the kind flags and `number` here. A block hides its glyph
// templates at its first frame and shows its start value 0.2 s later.

#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/ui/layout_group.h"
#include "game/run/player/glyph_row.h"

namespace game {

class NonPlayerNum : public engine::Component {
public:
    std::int32_t number = 0;     ///< the value; the scene's value is the start value
    bool IsNegativeNum = false;  ///< negative block, shown with MinusSign; cleared past zero
    bool IsCompNum = false;      ///< blocking block
    bool IsRewarded = false;     ///< rewarded block; RewParent is its offer badge
    engine::Ref<engine::Object> RewParent;
    engine::Ref<engine::Object> MinusSign;
    engine::render::Material BlueMaterial;                      ///< the look of a block that has turned plain
    engine::render::Material WhiteMaterial;                     ///< alternative look of a negative block
    engine::Ref<engine::render::ParticleSystem> ShootParticle;  ///< played on bullet hits

    // --- The glyph display ---
    std::vector<int> digits;
    std::vector<NonPlayerDataShooter> NumbersList;  ///< entry 0 is used
    std::vector<engine::Ref<engine::Object>> SpwaningList;
    engine::Ref<engine::Object> BeforeDotParent, AfterDotParent, numbersparent;
    bool isDot = false;
    engine::Ref<engine::ui::GridLayoutGroup> Layout;  ///< the main row
    engine::Ref<engine::BoxCollider> AllNumberCollider;

    /// Delayed call of the first frame: shows the start value.
    void StartShooting() { AddNum(number); }
    /// Makes `number` (its magnitude) the value and rebuilds the glyphs and the collider.
    void AddNum(std::int32_t number);
    /// Sets the main row's cell width.
    void ChangeCellSizeX(float newXSize);
    void SetCollider();
    engine::Routine SwapChildren(int index1, int index2);
    /// The turn from negative to plain: minus sign hidden, templates in BlueMaterial, rebuilt.
    void ChangeIntoPositive();
    /// Hands the block to the mesh-breaking effect (which hides it), then sets its scale to 3.
    void BreakNumbers();
    /// A negative block's glyphs and minus sign in WhiteMaterial.
    void ChangeMaterial();

protected:
    void onFirstFrame() override;
};

}  // namespace game
