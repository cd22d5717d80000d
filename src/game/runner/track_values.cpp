// The runner's track values: the logical values, the level's sorting of track numbers and its
// magnet, gate labels and the wear of "-N" blocks.

#include "game/runner/track_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "engine/render/render_system.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/numeral_style.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"

namespace game {

namespace {

// At 60 frames per second these come to about 11.7 and 0.8 units a frame.
constexpr float kPullFast = 700, kPullSlow = 50;  // world units per second
constexpr float kMagnetRadius = 7;                // object-local units
constexpr float kMagnetSeconds = 5;

}  // namespace

// --- NumberValue ---

void NumberValue::onCreate() {
    // The runner registers itself on creation so that track numbers and the level can find it on
    // their first frame.
    if (IsPlayer) Instacne = this;
}

void NumberValue::onFirstFrame() {
    if (IsPlayer) return;
    if (!Player) Player = Instacne;  // the runner's own, when the level names none
    FAIL_NULL(Player);
    // Sorts the number once against the runner's starting value; later changes arrive through
    // LevelManager::UpdateNumberMaterials.
    sortTrackNumber(*this, Player->Value);
}

void NumberValue::onFrame() {
    if (!IsMagnetActive || !Player) return;
    // Scaling by the frame time keeps the pull speed independent of the frame rate.
    float reach = (isCollidingFromBack ? kPullSlow : kPullFast) * world().time().deltaTime();
    glm::vec3 from = transform().position(), to = Player->transform().position();
    glm::vec3 gap = to - from;
    float distance = glm::length(gap);
    // The last step lands exactly on the runner instead of overshooting. It also covers a distance
    // of zero, so the division never sees it.
    transform().setPosition(distance <= reach ? to : from + gap * (reach / distance));
}

void sortTrackNumber(NumberValue& number, std::int32_t player) {
    // Equal values are collectable: against a runner at 5, a track 5 becomes a trigger and a track
    // 6 stays solid.
    bool solid = player < number.Value;
    auto* colours = number.getComponent<AssignParentMaterial>();
    // The box kind decides which contact the runner gets: a trigger reaches TriggerController's
    // tag table, a solid box reaches its onCollisionEnter, where a collectable tag can fail the
    // run. The box is set even when the number has no colour hooks.
    if (auto* box = number.getComponent<engine::BoxCollider>()) box->isTrigger = !solid;
    if (!colours) return;
    if (solid)
        colours->ChangeMaterialRed();
    else
        colours->ChangeMaterialBlue();
}

// --- AssignParentMaterial ---

void AssignParentMaterial::paint(const std::optional<engine::render::Material>& material) {
    // A level that sets no material for this state leaves the digits as they look now.
    if (!material) return;
    for (auto& digit : allnumbers)
        if (digit)
            for (auto* r : digit->getComponentsInChildren<engine::render::MeshRenderer>(true))
                r->material = *material;
}

// The level is looked up on each call, so the colours follow a change of LevelManager::Instance.
void AssignParentMaterial::ChangeMaterialBlue() {
    if (LevelManager* level = LevelManager::Instance.get()) paint(level->Blue);
}

void AssignParentMaterial::ChangeMaterialRed() {
    if (LevelManager* level = LevelManager::Instance.get()) paint(level->red);
}

// --- NonPlayerMeshChange ---

void NonPlayerMeshChange::ChangeMeshEnglish() { wear(kEnglishNumerals); }
void NonPlayerMeshChange::ChangeMeshArabic() { wear(kArabicNumerals); }
void NonPlayerMeshChange::ChangeMeshHindi() { wear(kHindiNumerals); }

void NonPlayerMeshChange::wear(int style) {
    Number* runner = Number::Instance.get();
    FAIL_NULL(runner);
    // The style constant picks the table and DigitId the mesh within it.
    const DigitMeshes& table = runner->TrackNumeralMeshes[std::size_t(style)];
    // The negative test comes first because casting a negative id to an unsigned size would turn
    // it into a huge index.
    FAIL_IF(DigitId < 0 || std::size_t(DigitId) >= table.size(),
            fmt::format("no mesh for digit {} among {}", DigitId, table.size()));
    auto* renderer = getComponent<engine::render::MeshRenderer>();
    FAIL_NULL(renderer);
    // An empty table entry keeps the current mesh, so the digit does not vanish.
    if (table[std::size_t(DigitId)]) renderer->mesh = table[std::size_t(DigitId)];
}

// --- LevelManager ---

void LevelManager::onCreate() {
    if (!Instance) Instance = this;
}

void LevelManager::onEnable() {
    // The level shown takes over from a level built and hidden again before it: the endless track
    // opened at start-up hides the stored level, whose manager woke first. Its numbers would
    // otherwise never change colour, nor solidity, with the runner's value.
    if (Instance && Instance.get() != this && !Instance->object().activeInHierarchy()) Instance = this;
}

void LevelManager::onFirstFrame() {
    if (!player) player = NumberValue::Instacne;  // the runner's own, when the level names none
    // With no skybox set, the renderer's current environment stays.
    if (!newSkyboxMaterial) return;
    auto* drawing = world().service<engine::render::RenderSystem>();
    FAIL_NULL(drawing);
    drawing->environment = *newSkyboxMaterial;
}

void LevelManager::onFrame() {
    if (!IsMagnet) return;
    // The request flag is cleared at once, so one request starts the magnet once and not on every
    // frame.
    IsMagnet = false;
    // While this flag is set, each re-sort also gives spheres to numbers that have just become
    // collectable.
    IsMagnetIsMagnetCollect = true;
    invoke(METHOD(MagnetDisAble), kMagnetSeconds);
    AddSphereCollider();
}

void LevelManager::UpdateNumberMaterials() {
    FAIL_NULL(player);
    // Sorting goes by the level's own player reference, so the runner's logical value must be
    // written before this is called.
    for (auto& n : allNumbers)
        if (n) sortTrackNumber(*n, player->Value);
    if (IsMagnetIsMagnetCollect) AddSphereCollider();
}

void LevelManager::AddSphereCollider() {
    FAIL_NULL(player);
    for (auto& n : allNumbers) {
        // Numbers above the runner's value get no sphere, and those that already have one are
        // skipped, so repeated calls during one magnet do not stack colliders.
        if (!n || n->Value > player->Value || n->getComponent<engine::SphereCollider>()) continue;
        auto& sphere = n->object().addComponent<engine::SphereCollider>();
        sphere.radius = kMagnetRadius;
        sphere.isTrigger = true;
    }
}

void LevelManager::MagnetDisAble() {
    IsMagnetIsMagnetCollect = false;
    // Every sphere the magnet added goes, whatever the values became meanwhile: a number that
    // turned solid keeps no field that would pull it in.
    for (auto& n : allNumbers) {
        if (!n) continue;
        // Ends a pull in progress: the number stops where it is, because onFrame moves it only
        // while this is set.
        n->IsMagnetActive = false;
        // This removes every sphere collider on a listed number, so a sphere placed there for
        // another purpose would go too.
        for (auto* sphere : n->object().getComponents<engine::SphereCollider>()) world().destroy(*sphere);
    }
}

// --- GateController ---

void GateController::onFirstFrame() {
    std::string sign;
    if (IsRed) sign = "-";
    // Green is tested after red and wins if both are set; a gate with neither flag shows the bare
    // value. A green gate of 5 reads "+5".
    if (IsGreen) sign = "+";
    std::string text = fmt::format("{}{}", sign, Value);
    if (Textvalue) Textvalue->text = text;
    if (ArabicText) ArabicText->text = text;
    // The Hindi label keeps the digits it was built with and only gains the sign. Running this
    // twice would add the sign twice.
    if (HindiText) HindiText->text = sign + HindiText->text;
    if (IsDoubleSideGate && Amount2Text) Amount2Text->text = text;
    ChangeModernNum();
}

void GateController::ChangeModernNum() {
    auto& prefs = engine::preferences(world());
    bool arabic = prefs.getInt(prefs::SelectArabicNum) == 1;
    // Arabic takes precedence when both preferences are 1, so exactly one style is chosen; with
    // neither, the plain label shows.
    bool hindi = !arabic && prefs.getInt(prefs::SelectHindiNum) == 1;
    auto show = [](engine::Ref<engine::ui::WorldLabel>& label, bool on) {
        if (label) label->object().setActive(on);
    };
    show(ArabicText, arabic);
    show(HindiText, hindi);
    show(Textvalue, !arabic && !hindi);
}

// --- ReduceAbleObject ---

void ReduceAbleObject::onCreate() {
    if (Text) Text->text = fmt::format("-{}", Value);
}

// Value is only read here, never lowered. The block is finished when the share left truncates to
// zero: with Value 5, a speed of 0.5 leaves 2 and it stays, while 0.9 leaves 0 and it goes.
void ReduceAbleObject::UpdateValue(float speed) {
    if (Value == 0) {
        oncomplete();
        return;
    }
    if (Text) Text->text = fmt::format("-{}", Value);
    if (int(float(Value) * (1.0f - std::clamp(speed, 0.0f, 1.0f))) == 0) oncomplete();
}

// Hides the block and silences the wear sound by switching off the sound's object, which the next
// block contact switches on again.
void ReduceAbleObject::oncomplete() {
    object().setActive(false);
    if (TriggerController* hub = TriggerController::Instance.get())
        if (hub->DecreaseNumAudio) hub->DecreaseNumAudio->object().setActive(false);
}

void ReduceAbleObject::pausetween() { engine::tween::motion(world()).pause(object()); }

// Rewrites only the label, cutting off the fraction (3.9 reads "-3"); Value is left as it is.
void ReduceAbleObject::Awake1(float val) {
    if (Text) Text->text = fmt::format("-{}", int(val));
}

}  // namespace game
