#pragma once
// The numbers and numbered pieces of a runner level. Every track number and the runner carry a
// NumberValue (the logical value gates and track numbers compare against); the level object's
// LevelManager sorts the track numbers into collectable (value not above the runner's: a trigger)
// and solid (above it: meeting one fails the run), and runs the rewarded magnet, which gives the
// collectable ones a wide trigger sphere for five seconds. Gates, "-N" blocks and multiplier
// gates carry the small data components the trigger hub reads.
//
// Data flows from the trigger hub into NumberValue::Value, then LevelManager re-sorts and
// recolours. The level also lists its track digits and gates, which the numeral switch restyles
// (Number::ChangeModernNumber). Values are 32-bit; distances in world units, times in seconds of
// game time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/ui/world_label.h"

namespace game {

class NumberValue : public engine::Component {
public:
    static inline engine::Ref<NumberValue> Instacne;  ///< the runner's own (the one with IsPlayer)

    std::int32_t Value = 0;            ///< logical value
    engine::Ref<NumberValue> Player;   ///< on track numbers: the runner's value
    bool IsMagnetActive = false;       ///< being pulled to the runner
    bool isCollidingFromBack = false;  ///< pulled slowly (50 units/s) instead of snapping
    bool IsPlayer = false;             ///< true on the runner

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
};

/// The colour hooks of a track number: blue while collectable, red while solid. Each hook puts
/// the level's material on every digit the number shows.
class AssignParentMaterial : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> allnumbers;  ///< the digit objects to recolour

    void ChangeMaterialBlue();
    void ChangeMaterialRed();

private:
    void paint(const std::optional<engine::render::Material>& material);
};

/// On each track digit of a runner level: the digit it shows, and the hooks that put that digit's
/// mesh of a numeral style on its own renderer (the runner's tables, Number::TrackNumeralMeshes).
class NonPlayerMeshChange : public engine::Component {
public:
    int DigitId = 0;  ///< 0-9

    void ChangeMeshEnglish();
    void ChangeMeshArabic();
    void ChangeMeshHindi();

private:
    void wear(int style);
};

class GateController;

class LevelManager : public engine::Component {
public:
    static inline engine::Ref<LevelManager> Instance;  ///< first created wins

    std::vector<engine::Ref<NumberValue>> allNumbers;  ///< the level's track numbers
    engine::Ref<NumberValue> player;                   ///< the runner's value
    float Playerspeed = 13;                            ///< world units per second
    bool IsMagnet = false;                             ///< request: start the magnet
    bool IsMagnetIsMagnetCollect = false;              ///< the magnet runs
    std::optional<engine::render::Environment> newSkyboxMaterial;
    std::optional<engine::render::Material> red, Blue;  ///< solid and collectable number looks
    /// The level's track digits and gates, which follow the numeral style; every piece made with
    /// the shared digit and gate builders under the level joins them as it is built.
    std::vector<engine::Ref<NonPlayerMeshChange>> AllNOnPlayerMesh;
    std::vector<engine::Ref<GateController>> gateControllers;

    /// Re-sorts every track number after the runner's value changed.
    void UpdateNumberMaterials();
    void AddSphereCollider();
    void MagnetDisAble();

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
};

/// Red (solid) or blue (collectable) and the box kind for a track number of `value` against the
/// runner's `player` value; shared by the first frame of a track number and LevelManager.
void sortTrackNumber(NumberValue& number, std::int32_t player);

/// A +/- gate.
class GateController : public engine::Component {
public:
    std::int32_t Value = 0;
    engine::Ref<engine::ui::WorldLabel> Textvalue, ArabicText, HindiText, Amount2Text;
    bool IsRed = false, IsGreen = false;  ///< any gate without IsGreen subtracts
    bool IsDoubleSideGate = false;

    void ChangeModernNum();

protected:
    void onFirstFrame() override;
};

/// A "-N" block (tag "ReduceAble"), worn down by the runner.
class ReduceAbleObject : public engine::Component {
public:
    engine::Ref<engine::ui::WorldLabel> Text;
    std::int32_t Value = 0;

    /// One frame of wear at `speed` (the share of the block worn this frame).
    void UpdateValue(float speed);
    void oncomplete();
    void pausetween();
    void Awake1(float val);

protected:
    void onCreate() override;
};

/// On "2X" and rewarded gates.
class MuliplicationValue : public engine::Component {
public:
    std::int32_t MultiplierNumber = 0;   ///< the rewarded addition
    std::int32_t mulplicationValue = 0;  ///< the rewarded factor
    float valuemultiplierfloat = 2;      ///< the "2X" factor
    bool IsMultiply = false;             ///< the rewarded gate multiplies
};

/// An empty marker.
class multiplier : public engine::Component {};

}  // namespace game
