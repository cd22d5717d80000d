#pragma once
// NumberPlayer: the shooting run's player number. It holds the run's value and shows it as a row
// of 3D digit glyphs (glyph_row.h), loads the stored base number at its first frame, dresses the
// digit templates in the chosen skin, serves the home upgrade buttons for the base number, pays
// the rewarded grants that change the number or the fire rate, and decides the interstitial at
// the end of a level. Its track contacts (triggers, collisions, lane limits), the finale camera
// turn, the push-back, fail, revive and the level-end routines are in number_player_contacts.cpp;
// the state they share (the run flags below) lives here, because bullets, targets, the mover and
// the camera read it. A level end opens the complete panel once and advances "CurrentLevel" once
// (level_end_banking.h), whichever finale paths the player takes.
//
// One per gameplay scene: `Instance` is the first created. Values flow in through AddNum (merge
// boards, rewards, contacts, the needle panel) and out through `number` (bullets copy it when
// fired). Stored: "PlayerNumber", "SetnumFirst", "PlayerNumIncreasePrice", "advalue",
// "CurrentLevel" (through banking::advanceLevel), "InFiniteTrack". All cash
// sums, doublings and prices saturate at the 32-bit bounds (game/common/game_number.h).

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/ui/layout_group.h"
#include "game/common/ui_types.h"
#include "game/run/player/glyph_row.h"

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

/// The shop's price and free faces of the fire-range and fire-rate buttons, switched here after a
/// purchase; the same objects the shop's price handler switches.
struct ShopPriceFaces {
    engine::Ref<engine::Object> RangePriceBar, RangeFreeBar, FireRatePriceBar, FireRateFreeBar;
};

class NumberPlayer : public engine::Component {
public:
    static inline engine::Ref<NumberPlayer> Instance;  ///< first created wins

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

    // --- Run state (set by the track contacts; read by the mover, bullets and targets) ---
    float shiftAmount = 1.0f;      ///< world units of the centre-line side step
    bool Iscomplete = false;       ///< a finale was reached
    bool IsRevive = false;         ///< a revive is under way
    bool IsShootFalse = false;     ///< shooting suspended (bullets and targets hold back)
    bool IsCompleteFinal = false;  ///< the final state: bullets, walls and hexagons stop reacting
    bool IsFail = false;
    int ReviveCounter = 0;
    std::int32_t rewnum = 0;    ///< the rewarded track number last touched, paid by AddNumRew
    float currentfirerate = 0;  ///< fire rate of the last fire-rate gate, paid by IncreaseRangeOnRewarded
    float initialParentYPosition = 0;  ///< world y of the player at its first frame
    bool isHexaTrigger = false;        ///< the first blocking stop has happened (latches)
    bool isHexaTriggercom = false;     ///< the completing blocking stop has happened (latches)
    bool IscenterlineTrigger = false;  ///< the centre-line side step has happened (once per run)
    bool isFinish = false;             ///< the start of the finale tiles was passed
    int CutterTrigger = 0;             ///< cutter hits so far; the third fails the run
    bool IsMoveBack = false;           ///< a push-back (or revive step back) is under way
    glm::vec3 movebackpos{0};          ///< world target of the push-back
    int movevalue = 0;                 ///< world units of the last spike row's push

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

    // --- Skins: the ten digit templates, and each skin's meshes and material ---
    std::vector<engine::Ref<engine::Object>> digitPrefabs;  ///< templates 0-9 of NumbersList[0]
    DigitMeshes OrignalMesh, FlagMesh, RainbowMesh, GreenMesh, BlueMesh, WaterMelon, YellowMesh, PurpleMesh,
        GreenHeartSkinMesh;
    engine::render::Material OrignalMaterial, FlagMaterial, RainbowMaterial, GreenMaterial, BlueMaterial,
        WatermelonMaterial, YellowMaterial, PurpleMaterial, LastSkinMaterial;

    // --- The glyph display ---
    /// Makes `number` (its magnitude) the shown value; rebuilds the glyphs and the collider.
    void AddNum(std::int32_t number);
    void SetCollider();
    void ChangeCellSizeX(float newXSize);
    void changelayoutsetting(float newXSize, engine::ui::GridLayoutGroup& layoutGroup);
    void AddSpacing();
    void SetParentCollider(const std::vector<engine::Ref<engine::Object>>& objectList);
    engine::Routine SwapChildren(int index1, int index2);

    // --- Skins ---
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

    // --- Feedback and other number-model operations ---
    void RotateNumber();
    void GetGate();
    void RotateChildObject();
    /// The shared breaking effect at radius 60, force 60 and 30 fragments.
    void ChangeExploder();

    // --- Level end ---
    void ShowRevive();
    bool ShouldShowInterstitial(int level);
    bool HardcodedAdLogic(int level);
    void Timer_Ad();
    void ReloadScene();

    // --- Track contacts, fail, revive and level end (number_player_contacts.cpp) ---
    /// Level end: "CurrentLevel" advanced, finale pose, mover stopped, CompleteLevel started.
    void CompleteNew();
    /// The infinite track's end: as CompleteNew without advancing "CurrentLevel".
    void CompleteInFinite();
    /// One frame later: animator off, ReviveCounter at least 1, the complete panel shown once.
    engine::Routine CompleteLevel();
    /// Failed run: glyphs break after 0.1 s, "advalue" := 2 after 1 s more, reload `time` s later.
    engine::Routine ReplayGame(float time);
    /// After 2 s: the push-back ends and the mover runs again.
    engine::Routine StartMoving();
    void ReplaceMat();
    void BreakMesh();
    /// The "ReviePlayer" grant: the run resumes 2 s later, 50 units back.
    void RevivePlayer();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// Where "the player" is moved (push-backs, the finale settle, the revive, the centre-line
    /// step): the object of the body the number rides on, which its mover drives; the number's
    /// own object when it has no body above it.
    engine::Transform& playerTransform();
    void gainFeedback();
    void applySkin(const DigitMeshes& meshes, const engine::render::Material& material,
                   std::string_view outlineHex);
    void refreshHomeLabels();
    void showPriceFaces(bool affordable);

    // The trigger tests, in the order they are made.
    void touchPickup(engine::Collider& other);
    void touchBlock(NonPlayerNum& block);
    void touchMultiplyGate(engine::Collider& other);
    void touchFinaleEntry(float breakSize, float speed, bool stopShooting);
    void touchFinish();
    void touchCompleteObstacle(engine::Collider& other);
    void touchBricksWall();
    void touchFireRateGate(engine::Collider& other);
    void touchHexagon(engine::Collider& other);
    void touchCenterLine(engine::Collider& other);
    void blockingStop();
    void hitCutter(engine::Object& cutter);
    void stopMover();
    void stopShooting();

    bool completePanelShown_ = false;  ///< CompleteLevel has opened the complete panel
};

}  // namespace game
