#pragma once
// Number: the runner mode's player number. It shows the value the runner carries as a row of 3D
// digit clones taken from ten digit templates (no compact form), whose parent lays them out in a
// row in the order they were added; it sizes the runner and its body box to the value, seeds the
// runner's saved values on its first run, wears the chosen skin or numeral style, sells the
// home screen's two upgrades (base number and income, runner_upgrades.cpp), meets the shooting
// pieces the runner can touch ("NonPlayerNum", "MultiplyGate", "Complete") and settles at the
// finish.
//
// One sits on the runner object with TriggerController (the track contacts), NumberValue (the
// logical value), JumpAnimation and the mover. Values flow in through AddNum (the trigger hub,
// the jumps) and out through `number`. Stored: "PlayerNumValue", "IncreaseNumPrice",
// "IncomePrice", "CurrentIncome", "RunnerSeeded", the skin keys (player_skins.h); read: the
// numeral keys (game/common/numeral_style.h) and "TotalCash".
// Units: world units, seconds of game time.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "game/common/ui_types.h"
#include "game/run/player/collider_bands.h"
#include "game/run/player/number_player.h"

namespace game {

/// The digit meshes of the three numeral styles, by style (0 English, 1 Arabic, 2 Hindi), each
/// indexed by digit value.
using NumeralMeshes = std::array<DigitMeshes, 3>;

/// Ten digit templates, index = digit value.
struct Data {
    std::array<engine::Ref<engine::Object>, 10> AllDigits;
};

/// The runner's body box by digit count (two digits: a negative width, as designed; a box's
/// size counts by its magnitude).
inline constexpr ColliderBands kRunnerColliderBands{
    .tens = {.centerX = -0.3594506f, .sizeX = -1.843156f},
    .hundreds = {.centerX = -0.280414f, .centerY = 0.6604824f, .sizeX = 3.373421f, .sizeY = 1.37762f},
    .thousands = {.centerX = -0.3850904f, .sizeX = 3.344313f},
};

/// The runner's uniform scale for a shown value: 1.4 for 1-9, 1.6 for 10-99, 1.8 for 100-998,
/// 2.1 for everything else (0, negatives, 999 and above).
float runnerScaleFor(std::int32_t value);

class Number : public engine::Component {
public:
    static inline engine::Ref<Number> Instance;  ///< first created wins

    // --- The digit display ---
    std::int32_t number = 0;                                ///< shown value
    std::vector<int> digits;                                ///< most significant first
    std::vector<Data> NumbersList;                          ///< entry 0's templates are cloned
    std::vector<engine::Ref<engine::Object>> SpwaningList;  ///< the clones shown now
    std::vector<engine::Ref<engine::Object>> digitPrefabs;  ///< the same ten templates, for skins
    std::array<SkinDress, kPlayerSkinCount> skinDresses;    ///< by skin index (player_skins.h)
    engine::Ref<engine::BoxCollider> AllNumberCollider;     ///< the runner's body box
    float spacingDistance = 1;
    engine::Ref<engine::Object> tempParent;

    // --- Scene references ---
    engine::Ref<engine::Object> AllNumber;  ///< the model spun by a gain
    std::optional<engine::render::Material> DestroyMat;
    engine::Ref<engine::animation::Animator> ChildAnim;  ///< bool "Complete": the finish pose
    engine::Ref<engine::Object> MainCamera, CompleteCameraAngle;
    engine::Ref<engine::render::ParticleSystem> playersmokeparticle;
    std::int32_t IncreaseNumPrice = 0, IncreaseIncome = 0;  ///< the upgrades' prices, as stored
    engine::Ref<Label> IncreseNumberPriceText, IncreseIncomePriceText;

    // --- Numeral styles ---
    DigitMeshes OrignalMesh, ArabicNumber, HindiNumber;  ///< the runner's own detail, by digit
    engine::render::Material OrignalMaterial;            ///< the digits' material under any style
    /// The same three tables at the track's detail, for the track digits (NonPlayerMeshChange).
    NumeralMeshes TrackNumeralMeshes;

    bool IsShootFalse = false;  ///< a blocking shooting number completed the level
    bool Iscomplete = false;    ///< the finish line was passed: the settle runs each frame

    void AddNum(std::int32_t n);
    void SetCollider();
    void ResetPosition();
    void SkinController();
    void ReplaceMat();
    void BreakMesh();
    void AddSpacing();
    void CompleteNew();
    engine::Routine CompleteLevel();
    /// The cash the runner's level end banks: its shown number (none below 0).
    std::int32_t cashWorth() const { return number > 0 ? number : 0; }
    /// A finale won the level: "CurrentLevel" += 1 and "TotalCash" += cashWorth(), stored in the
    /// same frame, once per runner (level_end_banking.h). False when it was already counted.
    bool countLevelEnd();
    /// The counted level end's number changed (a claimed multiplier): "TotalCash" takes the
    /// difference now.
    void settleCash();
    /// The coins' end, once per runner: the cash counted at the finale (settled to the number now)
    /// only shows, or, for a level end never counted, "TotalCash" += cashWorth() (saturating at
    /// 2,147,483,647); the cash label refreshed, the coin flight hidden, the main scene loaded
    /// 1.5 s later, gravity off.
    void ReduceNum();
    void ReloadScene();
    bool banked() const { return banked_; }

    /// Puts a style's meshes (0 English, 1 Arabic, any other Hindi) and the default material on
    /// the ten templates, gives every track digit of the level its mesh in that style, relabels
    /// the level's gates from the saved keys and rebuilds the shown number.
    void ChangeModernNumber(int index);
    /// The saved style on the level's track digits only (1.5 s after start-up, by name).
    void SetMeshes();
    /// The runner's digit table of a style index (0 English, 1 Arabic, any other Hindi).
    const DigitMeshes& numeralTable(int index) const;

    // --- The home screen's upgrades (runner_upgrades.cpp) ---
    /// The base-number button: +1 to the saved base number for its price when the cash is more
    /// than the price, else a rewarded advert whose payout is RewardNow.
    void NumBerIncreaseBtn();
    /// The income button: +0.1 to the income multiplier for its price, else a rewarded advert
    /// whose payout is RewardNowIncome.
    void OnClickIncoMe();
    void RewardNow();
    void RewardNowIncome();
    /// Shows the number one higher for this run only; nothing is saved.
    void OnClickNoIncrease();

    void onTriggerEnter(engine::Collider& other) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// True when this start seeded the saved values (a first run).
    bool seedSavedValues();
    void showUpgradeLabels(bool firstRun);
    void showIncomeLabels(bool firstRun);
    void showShortBadges();
    /// The upgrade's +1 shown with its pop; `bought` picks the scale row of a purchase or a payout.
    void popBaseNumber(bool bought);
    void gain(std::int32_t value, engine::Object& piece);
    void cloneDigit(int digit);
    bool banked_ = false;
};

}  // namespace game
