#pragma once
// NumberPlayer: the shooting run's player number. It holds the run's value and shows it as a row
// of 3D digit glyphs (glyph_row.h), loads the stored base number at its first frame, wears the
// chosen skin, serves the home upgrade buttons for the base number, pays the rewarded grants, meets
// the track's contacts and ends the level. A level end opens the complete panel once and advances
// "CurrentLevel" once (level_end_banking.h), whichever finale paths the player takes.
//
// One class in partial files, one responsibility each:
//   number_player.cpp            creation, the first frame, the finale and push-back motion
//   number_player_display.cpp    the glyph display: AddNum, the collider, cell size and spacing
//   number_player_feedback.cpp   the spins, sounds and puffs of a gain
//   number_player_skins.cpp      dressing the digit templates in a skin (player_skins.h)
//   number_player_home.cpp       the home buttons for the base number and the fire rate
//   number_player_rewards.cpp    the rewarded grants and the revive
//   number_player_contacts.cpp   the contact rules: triggers, collisions, lane limits
//   number_player_level_end.cpp  completion, failure and reload, the interstitial rule
// The run's flags live in PlayerRunState (player_run_state.h), which this class carries, because
// bullets, targets and the camera read them; the mover, below the run in the code, reads the
// finale and revive flags through SteeredNumber (game/stage/object_mover.h).
//
// One per gameplay scene: `Instance` is the first created. Values flow in through AddNum (merge
// boards, rewards, contacts, the needle panel) and out through `number` (bullets copy it when
// fired). Stored: "PlayerNumber", "SetnumFirst", "PlayerNumIncreasePrice", "advalue",
// "CurrentLevel" (through banking::advanceLevel), "InFiniteTrack", the skin keys (player_skins.h).
// All cash sums, doublings and prices saturate at the 32-bit bounds (game/common/game_number.h).

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/ui/layout_group.h"
#include "game/common/ui_types.h"
#include "game/run/player/glyph_row.h"
#include "game/run/player/player_run_state.h"
#include "game/run/player/player_skins.h"
#include "game/stage/object_mover.h"

namespace game {

class PlayerShootController;
class NonPlayerNum;

/// The value of a valued finale wall ("CompleteObstacle"): a number below it stops the run there,
/// one at or above it breaks through. Content puts one on every object with that tag.
class CompleteObstacleValue : public engine::Component {
public:
    std::int32_t value = 0;
};

/// One mesh per digit 0-9, as a skin re-meshes the digit templates.
using DigitMeshes = std::vector<std::shared_ptr<const engine::render::MeshData>>;

/// What one skin puts on the digit templates; content fills one per row of kPlayerSkins.
struct SkinDress {
    DigitMeshes meshes;  ///< none or a missing digit: that template keeps its mesh
    engine::render::Material material;
};

/// Puts a skin's meshes, material and outline colour (six hex digits; empty keeps it) on digit
/// templates 0-9, in the order given; a template without a mesh renderer is logged and skipped.
void dressDigitTemplates(const std::vector<engine::Ref<engine::Object>>& templates, const SkinDress& dress,
                         std::string_view outlineHex);

/// The shop's price and free faces of the fire-range and fire-rate buttons, switched here after a
/// purchase; the same objects the shop's price handler switches.
struct ShopPriceFaces {
    engine::Ref<engine::Object> RangePriceBar, RangeFreeBar, FireRatePriceBar, FireRateFreeBar;
};

class NumberPlayer : public SteeredNumber, public PlayerRunState {
public:
    static inline engine::Ref<NumberPlayer> Instance;  ///< first created wins

    bool levelComplete() const override { return Iscomplete; }
    bool reviving() const override { return IsRevive; }

    // --- The glyph display ---
    std::int32_t number = 0;                 ///< the value shown; the run's value
    std::vector<int> digits;                 ///< decimal digits of `number`, most significant first
    std::vector<PlayerNumData> NumbersList;  ///< glyph template sets; entry 0 is used
    std::vector<engine::Ref<engine::Object>> SpwaningList;        ///< the glyph clones shown now
    engine::Ref<engine::Object> BeforeDotParent, AfterDotParent;  ///< the compact tiers' sub-rows
    engine::Ref<engine::ui::GridLayoutGroup> LayoutBeforeDotParent, LayoutAfterDotParent;
    engine::Ref<engine::ui::GridLayoutGroup> Layout;  ///< the main row
    engine::Ref<engine::Object> numbersparent;        ///< whose children SwapChildren reorders
    bool isDot = false;                               ///< the decimal point was met while building
    bool IsSpacing = false;  ///< the next ChangeCellSizeX sets the row's spacing, not its cell width
    engine::Ref<engine::BoxCollider> AllNumberCollider;  ///< the contact box, resized by SetCollider
    float spacingDistance = 0;                           ///< world units between glyphs for AddSpacing

    // --- Scene references of the contacts ---
    engine::Ref<engine::animation::Animator> ChildAnim;  ///< number model; bool "Complete" = finale pose
    engine::Ref<engine::Object> MainCamera;              ///< turned toward CompleteCameraAngle at a finale
    engine::Ref<engine::Object> CompleteCameraAngle;     ///< its world rotation is the finale view
    engine::Ref<engine::render::ParticleSystem> DollarParticle;  ///< burst at a collected dollar
    std::optional<engine::render::Material> DestroyMat;          ///< glyphs of a failed run

    // --- Scene references ---
    engine::Ref<PlayerShootController> shootController;
    engine::Ref<engine::Object> AllNumber;  ///< the number model that spins on gains
    engine::Ref<engine::render::ParticleSystem> playersmokeparticle;     ///< puff on every gain
    engine::Ref<engine::render::ParticleSystem> bulletedestroyparticle;  ///< bullets that hit a cutter
    engine::Ref<Label> PlayerValueText, PlayerNumPriceText;              ///< home: base number and its price
    engine::Ref<engine::Object> PriceBar, FreeBar;  ///< faces of the +1 button: cash or advert
    ShopPriceFaces Prices;
    engine::render::Material WhiteMaterial;  ///< read by the spike rows

    // --- Skins ---
    std::vector<engine::Ref<engine::Object>> digitPrefabs;  ///< templates 0-9 of NumbersList[0]
    std::array<SkinDress, kPlayerSkinCount> skinDresses;    ///< by skin index (player_skins.h)

    // --- The glyph display ---
    /// Makes `number` (its magnitude) the shown value; rebuilds the glyphs and the collider.
    void AddNum(std::int32_t number);
    void SetCollider();
    void ChangeCellSizeX(float newXSize);
    void changelayoutsetting(float newXSize, engine::ui::GridLayoutGroup& layoutGroup);
    void AddSpacing();
    void SetParentCollider(const std::vector<engine::Ref<engine::Object>>& objectList);
    engine::Routine SwapChildren(int index1, int index2);

    // --- Feedback and other number-model operations ---
    void RotateNumber();
    void GetGate();
    void RotateChildObject();
    /// The shared breaking effect at radius 60, force 60 and 30 fragments.
    void ChangeExploder();

    // --- Skins ---
    /// Wears the skin the store selects (the default when none) and rebuilds the glyphs.
    void SkinController();
    /// The default meshes and material, without the outline colour.
    void OrignalNum();

    // --- Home buttons ---
    void OnClickNumberIncrease();
    void OnClick2Xnumber();
    void OnClickFireRaetRew();

    // --- Reward grants ---
    void IncreasePlayerNum();
    void BaseNumber2X();
    void AddNumRew();
    void IncreaseRangeOnRewarded();
    void AudioMobReward();
    /// The "ReviePlayer" grant: the run resumes 2 s later, 50 units back.
    void RevivePlayer();

    // --- Contacts ---
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // --- Level end ---
    void ShowRevive();
    bool ShouldShowInterstitial(int level);
    bool HardcodedAdLogic(int level);
    void Timer_Ad();
    void ReloadScene();
    /// Level end: "CurrentLevel" advanced, finale pose, mover stopped, CompleteLevel started.
    void CompleteNew();
    /// The infinite track's end: as CompleteNew without advancing "CurrentLevel".
    void CompleteInFinite();
    /// One frame later: animator off, ReviveCounter at least 1, the complete panel shown once.
    engine::Routine CompleteLevel();
    /// Failed run: glyphs break after 0.1 s, "advalue" := 2 after 1 s more; `time` s later the
    /// hub's failure countdown (or, in a scene without its panel, the reload at once).
    engine::Routine ReplayGame(float time);
    /// After 2 s: the push-back ends and the mover runs again.
    engine::Routine StartMoving();
    void ReplaceMat();
    void BreakMesh();

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// A trigger rule: the tag it answers and what the number does on meeting it.
    struct TagRule {
        std::string_view tag;
        void (NumberPlayer::*touch)(engine::Collider& other);
    };
    static const std::array<TagRule, 12> kTriggerRules;  ///< checked in order, all of them

    /// Where "the player" is moved (push-backs, the finale settle, the revive, the centre-line
    /// step): the object of the body the number rides on, which its mover drives; the number's
    /// own object when it has no body above it.
    engine::Transform& playerTransform();
    void gainFeedback();
    void refreshHomeLabels();
    void showPriceFaces(bool affordable);
    void payForNumberIncrease(std::int32_t cash, std::int32_t price);
    void endTutorial();

    // The trigger rules, in the order of kTriggerRules.
    void touchPickup(engine::Collider& other);
    void touchNumberBlock(engine::Collider& other);
    void touchRewardedBlock(NonPlayerNum& block);
    void touchNegativeBlock();
    void absorbBlock(NonPlayerNum& block);
    void touchMultiplyGate(engine::Collider& other);
    void touchComplete(engine::Collider& other);
    void touchCompleteWalls(engine::Collider& other);
    void touchCompleteBreakWall(engine::Collider& other);
    void touchFinaleEntry(float speed);
    void setFinaleRange();
    void touchFinish(engine::Collider& other);
    void touchCompleteObstacle(engine::Collider& other);
    void stopAtObstacle();
    void breakObstacle(engine::Object& wall);
    void touchBricksWall(engine::Collider& other);
    void touchFireRateGate(engine::Collider& other);
    void touchGatesStart(engine::Collider& other);
    void touchHexagon(engine::Collider& other);
    void touchCenterLine(engine::Collider& other);
    // The collision rules and their shared steps.
    void hitCutter(engine::Object& cutter);
    void hitFinalCylinder();
    void collectDollar(engine::Object& dollar);
    void blockingStop();
    void stopMover();
    void stopShooting();
    // Steps on the scene's mover, camera and shooter, shared by the contacts, grants and level end.
    static void setMoverEnabled(bool enabled);
    static void setMoveSpeed(float speed);
    static void setCameraZ(float z);
    static void stopAutoShooter();

    bool completePanelShown_ = false;  ///< CompleteLevel has opened the complete panel
};

}  // namespace game
