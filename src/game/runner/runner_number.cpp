// Number: the digit display, the start-up seeding, the skins, the runner's own contacts with the
// shooting pieces, the blocking-number finish and the finish settle.

#include "game/runner/runner_number.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/cash_text.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/numeral_style.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/level_end/level_end_banking.h"
#include "game/run/player/glyph_row.h"
#include "game/run/player/player_skins.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/non_player_num.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/stage/camera_rig.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/object_mover.h"
#include "game/stage/scene_loads.h"

namespace game {

float runnerScaleFor(std::int32_t value) {
    if (value >= 1 && value <= 9) return 1.4f;
    if (value >= 10 && value <= 99) return 1.6f;
    if (value >= 100 && value <= 998) return 1.8f;  // 999 falls to the widest case, as designed
    return 2.1f;
}

void Number::onCreate() {
    if (!Instance) Instance = this;
}

// --- The digit display ---

void Number::cloneDigit(int digit) {
    FAIL_IF(NumbersList.empty(), "Number: no digit templates");
    engine::Object* t = NumbersList.front().AllDigits[std::size_t(digit)].get();
    FAIL_NULL(t);
    engine::Object& clone =
        world().clone(*t, t->transform().position(), t->transform().rotation(), t->parent());
    // The clone is switched on explicitly, so an inactive template still gives a visible digit.
    clone.setActive(true);
    clone.setAsLastSibling();  // the row lays its children out in the order they came
    SpwaningList.emplace_back(clone);
}

// Sets the shown value to n; despite the name it adds nothing to the old one. The whole row is
// destroyed and rebuilt from the templates, so changes made to single clones are lost. For 47 it
// clones 4 then 7 and scales the runner to 1.6.
void Number::AddNum(std::int32_t n) {
    for (auto& clone : SpwaningList)
        if (clone) world().destroy(*clone);
    SpwaningList.clear();
    number = n;
    digits = decimalDigits(n);  // none for 0 and below
    for (int d : digits) cloneDigit(d);
    // Zero yields no digits, so its 0 is cloned by hand before the run is failed. A negative value
    // shows an empty row and does not take this path.
    if (number == 0) {
        cloneDigit(0);
        if (auto* hub = getComponent<TriggerController>()) hub->FailOnZero();
    }
    SetCollider();
    float scale = runnerScaleFor(number);
    // The exact float comparison holds because runnerScaleFor returns this same literal.
    if (scale == 2.1f) engine::log::debug("GreaterNumberScale");
    transform().setLocalScale(glm::vec3(scale));
}

void Number::SetCollider() {
    FAIL_NULL(AllNumberCollider);
    // The box is picked from number, so this must run after number is assigned.
    applyColliderBand(*AllNumberCollider, kRunnerColliderBands, number);
}

// Levels only the local height of the shown digits; their x and z, and so their spacing, stay.
void Number::ResetPosition() {
    for (auto& clone : SpwaningList) {
        if (!clone) continue;
        glm::vec3 p = clone->transform().localPosition();
        clone->transform().setLocalPosition({p.x, 0.6079999f, p.z});
    }
}

// --- Start-up ---

bool Number::seedSavedValues() {
    // The runner's own flag: the shop's first-run flag "StartGame" says nothing of these keys, so
    // the runner never starts at 0 (a zero fails at once, and the reload would loop).
    auto& prefs = engine::preferences(world());
    if (prefs.getInt(prefs::RunnerSeeded) != 0) return false;
    prefs.setInt(prefs::RunnerSeeded, 1);
    // Each default fills in only a value that is zero or negative, so a saved base number of 7 is
    // kept while 0 becomes 2.
    if (prefs.getInt(prefs::PlayerNumValue) <= 0) prefs.setInt(prefs::PlayerNumValue, 2);
    if (prefs.getInt(prefs::IncreaseNumPrice) <= 0) prefs.setInt(prefs::IncreaseNumPrice, 100);
    if (prefs.getInt(prefs::IncomePrice) <= 0) prefs.setInt(prefs::IncomePrice, 500);
    if (prefs.getFloat(prefs::CurrentIncome) <= 0) prefs.setFloat(prefs::CurrentIncome, 1.0f);
    return true;
}

void Number::onFirstFrame() {
    // Seeded and loaded before the skin rebuilds the digits: a build of 0 would fail the run.
    bool firstRun = seedSavedValues();
    auto& prefs = engine::preferences(world());
    // The floor of 1 applies on every start, not just the first, because AddNum(0) fails the run.
    number = std::max(prefs.getInt(prefs::PlayerNumValue), 1);
    // The logical value starts equal to the shown one; later changes must update both.
    if (auto* value = getComponent<NumberValue>()) value->Value = number;
    IncreaseNumPrice = prefs.getInt(prefs::IncreaseNumPrice);
    IncreaseIncome = prefs.getInt(prefs::IncomePrice);
    if (IncreseNumberPriceText) setLabel(*IncreseNumberPriceText, cashText(IncreaseNumPrice));
    if (IncreseIncomePriceText) setLabel(*IncreseIncomePriceText, cashText(IncreaseIncome));
    // A number of two or more digits starts at x 0.5; a single digit keeps its placed position.
    if (number > 9) {
        glm::vec3 p = transform().position();
        transform().setPosition({0.5f, p.y, p.z});
    }
    // A numeral style wears the style's meshes with the default material, and no skin.
    if (prefs.getInt(prefs::ChangeModernNum) == 1)
        ChangeModernNumber(savedNumeralStyle(prefs));
    else
        SkinController();  // wears the skin, then AddNum(number)
    showUpgradeLabels(firstRun);
    invoke(METHOD(SetMeshes), 1.5f);
}

// --- Numeral styles ---

const DigitMeshes& Number::numeralTable(int index) const {
    if (index == kEnglishNumerals) return OrignalMesh;
    if (index == kArabicNumerals) return ArabicNumber;
    return HindiNumber;
}

void Number::ChangeModernNumber(int index) {
    // The templates are dressed first because AddNum, at the end, clones from them; clones already
    // on show keep the old meshes until then.
    dressDigitTemplates(digitPrefabs, SkinDress{numeralTable(index), OrignalMaterial}, "");
    LevelManager* level = LevelManager::Instance.get();
    if (index != kArabicNumerals)
        engine::log::info("AssignNonPlayer{}", level ? level->AllNOnPlayerMesh.size() : 0);
    if (level) {
        for (auto& digit : level->AllNOnPlayerMesh) {
            if (!digit) continue;
            if (index == kEnglishNumerals)
                digit->ChangeMeshEnglish();
            else if (index == kArabicNumerals)
                digit->ChangeMeshArabic();
            else
                digit->ChangeMeshHindi();
        }
        // Gates take no index and read the saved keys, so the style must be saved before this call
        // for gates and digits to agree.
        for (auto& gate : level->gateControllers)
            if (gate) gate->ChangeModernNum();
    }
    AddNum(number);
}

// Reads the saved style itself and leaves the runner's templates and the gates alone. An unknown
// style falls to English here, while ChangeModernNumber treats it as Hindi.
void Number::SetMeshes() {
    LevelManager* level = LevelManager::Instance.get();
    if (!level) return;
    int style = savedNumeralStyle(engine::preferences(world()));
    for (auto& digit : level->AllNOnPlayerMesh) {
        if (!digit) continue;
        if (style == kArabicNumerals)
            digit->ChangeMeshArabic();
        else if (style == kHindiNumerals)
            digit->ChangeMeshHindi();
        else
            digit->ChangeMeshEnglish();
    }
}

// --- Skins ---

void Number::SkinController() {
    auto& prefs = engine::preferences(world());
    std::optional<std::size_t> row = selectedPlayerSkin(prefs);
    const PlayerSkin& skin = row ? kPlayerSkins[*row] : kDefaultPlayerSkin;
    // With no skin selected the default is worn and also stored as the choice, which ReplaceMat
    // later checks.
    if (!row) prefs.setInt(prefs::OrignalSkinSelect, 1);
    // The dress is looked up by the skin's own index, not by its row in the skin table.
    dressDigitTemplates(digitPrefabs, skinDresses[std::size_t(skin.index)], skin.outlineHex);
    AddNum(number);
}

// Changes the clones on show, not the templates, so the next AddNum brings the normal material
// back. Skins other than the original keep their look.
void Number::ReplaceMat() {
    if (!DestroyMat || engine::preferences(world()).getInt(prefs::OrignalSkinSelect) != 1) return;
    for (auto& clone : SpwaningList)
        if (engine::Object* mesh = clone ? clone->child(0) : nullptr)
            if (auto* r = mesh->getComponent<engine::render::MeshRenderer>()) r->material = *DestroyMat;
}

void Number::BreakMesh() {
    for (auto& clone : SpwaningList)
        if (engine::Object* mesh = clone ? clone->child(0) : nullptr) breakObject(*mesh);
}

// --- The runner's own contacts ---

void Number::gain(std::int32_t value, engine::Object& piece) {
    // The value is the new total, not the increase; callers have already added or multiplied.
    AddNum(value);
    // Switching the piece off keeps it from being collected a second time.
    piece.setActive(false);
    if (AllNumber) {
        auto& motion = engine::tween::motion(world());
        // The model is held by a Ref and tested in the callback, since it may be destroyed before
        // the 0.2 s spin ends.
        engine::Ref<engine::Object> model(*AllNumber);
        motion.rotateLocal(*AllNumber, {-30, 360, 0}, 0.2f, engine::tween::RotateMode::FullWay)
            .ease(engine::tween::Ease::Linear)
            .onComplete([model, &motion] {
                if (model) motion.rotateLocal(*model, {0, 0, 0}, 0.1f);
            });
    }
    SoundManager::play(&SoundManager::NumAddsound);
}

void Number::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(tags::NonPlayerNum)) {
        if (auto* piece = other.object().getComponentInParent<NonPlayerNum>()) {
            // The blocking flag is tested first, so a piece that carries both flags ends the
            // level.
            if (piece->IsCompNum) {
                CompleteNew();
                IsShootFalse = true;
                // The level and its cash are counted in the frame of the contact, before the
                // panel's delay, using the number as it stands; the blocking piece does not alter
                // it.
                countLevelEnd();
            } else if (piece->IsNegativeNum) {
                // A negative piece just disappears; the runner's number is not reduced.
                piece->object().setActive(false);
            } else {
                // A runner at 12 that touches a 5 goes to 17.
                gain(number::add(number, piece->number), piece->object());
                if (playersmokeparticle) playersmokeparticle->play();
            }
        }
    }
    if (other.compareTag(tags::MultiplyGate))
        if (auto* gate = other.object().getComponentInParent<GateMultiplier>())
            gain(gate->applyTo(number), gate->object());
    if (other.compareTag(tags::Complete)) {
        // Starts the settle in onFrame; unlike a blocking number, this contact does not itself
        // count the level end.
        Iscomplete = true;
        SoundManager::play(&SoundManager::WinSound);
        if (Hub* hub = Hub::Instance.get()) setShown(hub->SkinSelect_Btn, false);
    }
}

// --- The finish ---

void Number::CompleteNew() {
    if (ChildAnim) {
        // The animator is enabled before its flag is set, and CompleteLevel disables it again once
        // the pose has had 2 s to play.
        ChildAnim->setEnabled(true);
        ChildAnim->setBool("Complete", true);
    }
    // Without this the mover would go on driving the runner during the finish.
    if (auto* mover = getComponent<ObjectMover>()) mover->setEnabled(false);
    if (CameraFollow* camera = CameraFollow::instance.get()) camera->zOffset = -30;
    startRoutine(CompleteLevel());
    startRoutine(hub::prepareLevelEndAfter(1.0f));  // halfway to the panel, while the number settles
}

engine::Routine Number::CompleteLevel() {
    co_await engine::seconds(2.0f);
    if (ChildAnim) ChildAnim->setEnabled(false);
    if (Hub* hub = Hub::Instance.get()) hub->ShowCompletePannel();
}

// --- Banking ---

bool Number::countLevelEnd() { return banking::advanceLevel(world(), *this, cashWorth()); }

// If the level end was counted at 12 and a claim then made the number 36, the difference of 24 is
// added.
void Number::settleCash() { banking::settleCash(*this, cashWorth()); }

void Number::ReduceNum() {
    // Both level-end panels can lead here, so a repeat call must neither bank again nor schedule a
    // second reload.
    if (banked_) {
        engine::log::debug("runner number already banked");
        return;
    }
    banked_ = true;
    banking::coinsArrive(*this, cashWorth());
    if (Hub* hub = Hub::Instance.get()) {
        hub->RefreshCashText();
        setShown(hub->CoinAnim, false);
    }
    // The 1.5 s wait leaves time for the coin flight, which SpinPrize::StartAnim shows right after
    // this method returns.
    invoke(METHOD(ReloadScene), 1.5f);
    if (auto* body = getComponent<engine::Rigidbody>()) body->useGravity = false;
}

void Number::ReloadScene() { scenes::load(world(), scenes::Load::RunnerReload); }

void Number::onFrame() {
    if (!Iscomplete) return;
    float dt = world().time().deltaTime();
    // The camera turns only when both objects are set; the runner below settles either way.
    if (MainCamera && CompleteCameraAngle) {
        engine::Transform& camera = MainCamera->transform();
        camera.setRotation(glm::slerp(camera.rotation(), CompleteCameraAngle->transform().rotation(),
                                      std::clamp(2 * dt, 0.0f, 1.0f)));
    }
    glm::vec3 p = transform().position();
    // Each frame covers a share 2 * dt of the remaining way, about 4% at 0.02 s, so the motion
    // slows as it nears x 0 and y -7.9. The clamp stops a long frame from overshooting, and z is
    // kept.
    transform().setPosition(glm::mix(p, glm::vec3(0, -7.9f, p.z), std::clamp(2 * dt, 0.0f, 1.0f)));
}

}  // namespace game
