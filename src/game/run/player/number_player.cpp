#include "game/run/player/number_player.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "engine/tween/tweens.h"
#include "game/common/game_number.h"
#include "game/common/hub.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/common/tags.h"
#include "game/run/level_end/interstitial_rule.h"
#include "game/run/player/collider_bands.h"
#include "game/run/player/player_skins.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/advert_requests.h"
#include "game/stage/destroy_mesh.h"
#include "game/stage/scene_loads.h"

namespace game {

namespace {

using engine::render::Material;

/// Each skin row's meshes and material, in the order of kPlayerSkinRows.
constexpr std::array<DigitMeshes NumberPlayer::*, 8> kSkinMeshes{
    &NumberPlayer::FlagMesh,   &NumberPlayer::RainbowMesh,       &NumberPlayer::GreenMesh,
    &NumberPlayer::BlueMesh,   &NumberPlayer::WaterMelon,        &NumberPlayer::YellowMesh,
    &NumberPlayer::PurpleMesh, &NumberPlayer::GreenHeartSkinMesh};
constexpr std::array<Material NumberPlayer::*, 8> kSkinMaterials{
    &NumberPlayer::FlagMaterial,   &NumberPlayer::RainbowMaterial,    &NumberPlayer::GreenMaterial,
    &NumberPlayer::BlueMaterial,   &NumberPlayer::WatermelonMaterial, &NumberPlayer::YellowMaterial,
    &NumberPlayer::PurpleMaterial, &NumberPlayer::LastSkinMaterial};

/// Values whose glyph shapes sit tighter and take the wider gap in AddSpacing.
constexpr std::array<int, 25> kWideSpacedValues{22,  24,  28,  32,   36,   38,   65,  133, 135,
                                                165, 220, 232, 258,  273,  289,  561, 562, 587,
                                                640, 669, 809, 1002, 1049, 1094, 1382};

void show(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

/// The before-dot sub-row moves left as the compact text grows: k digits before the point.
std::optional<float> leftInsetFor(std::size_t k) {
    switch (k) {
        case 2:
            return 0.0f;
        case 3:
            return -1.0f;
        case 4:
            return -2.0f;
        case 5:
            return -3.0f;
        default:
            return std::nullopt;
    }
}

engine::render::MeshRenderer* rendererOf(engine::Object& o) {
    if (auto* r = o.getComponent<engine::render::MeshRenderer>()) return r;
    return o.getComponentInChildren<engine::render::MeshRenderer>(true);
}

}  // namespace

void NumberPlayer::onCreate() {
    if (!Instance) Instance = this;
}

void NumberPlayer::onFirstFrame() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::AdValue, 1);
    SkinController();
    if (prefs.getInt(prefs::SetnumFirst) != 0) {
        number = prefs.getInt(prefs::PlayerNumber);
    } else {
        prefs.setInt(prefs::SetnumFirst, 1);
        prefs.setInt(prefs::PlayerNumber, 1);
        number = prefs.getInt(prefs::PlayerNumber);
        prefs.setInt(prefs::PlayerNumIncreasePrice, 1000);
    }
    refreshHomeLabels();
    showPriceFaces(prefs.getInt(prefs::TotalCash) >= prefs.getInt(prefs::PlayerNumIncreasePrice));
    AddNum(number);
    initialParentYPosition = transform().position().y;
}

// --- The glyph display ---

void NumberPlayer::AddNum(std::int32_t value) {
    // The most negative value has no magnitude in range: it stays negative and shows no glyph.
    if (value < 0 && value != number::kMin) value = -value;
    number = value;
    GlyphRowParts parts = glyphRowParts(*this, nullptr);
    GlyphRowResult built =
        buildGlyphRow(world(), parts, number, {.zeroShowsGlyph = false, .hideSubRowsOnPlain = true});
    if (built.compact && LayoutBeforeDotParent)
        if (auto inset = leftInsetFor(built.dotIndex)) LayoutBeforeDotParent->padding.left = *inset;
    if (!built.complete) return;
    if (built.compact) {
        if (!isDot) show(AfterDotParent, true);
        if (LayoutAfterDotParent) LayoutAfterDotParent->cellSize.x = isDot ? 1.0f : 1.5f;
    }
    IsSpacing = true;
    ChangeCellSizeX(0);
    SetCollider();
}

void NumberPlayer::SetCollider() {
    FAIL_NULL(AllNumberCollider);
    applyColliderBand(*AllNumberCollider, kPlayerColliderBands, number);
}

void NumberPlayer::ChangeCellSizeX(float newXSize) {
    FAIL_NULL(Layout);
    if (IsSpacing) {
        Layout->spacing.x = newXSize;
        IsSpacing = false;
    } else {
        Layout->cellSize.x = newXSize;
    }
}

void NumberPlayer::changelayoutsetting(float newXSize, engine::ui::GridLayoutGroup& layoutGroup) {
    layoutGroup.cellSize.x = newXSize;
}

void NumberPlayer::AddSpacing() {
    bool wide =
        std::find(kWideSpacedValues.begin(), kWideSpacedValues.end(), number) != kWideSpacedValues.end();
    spacingDistance = wide ? 1.2f : 1.0f;
    spaceGlyphsAlongX(SpwaningList, transform().position(), spacingDistance);
}

void NumberPlayer::SetParentCollider(const std::vector<engine::Ref<engine::Object>>& objectList) {
    if (objectList.empty() || !AllNumberCollider) return;
    float width = 0;
    for (auto& o : objectList)
        if (auto* r = o ? o->getComponent<engine::render::MeshRenderer>() : nullptr) {
            auto [lo, hi] = r->worldBounds();
            width += hi.x - lo.x;
        }
    AllNumberCollider->size.x = width;
}

engine::Routine NumberPlayer::SwapChildren(int index1, int index2) {
    return swapChildrenAfterPause(numbersparent, index1, index2);
}

// --- Skins ---

void NumberPlayer::applySkin(const DigitMeshes& meshes, const Material& material,
                             std::string_view outlineHex) {
    for (std::size_t i = 0; i < digitPrefabs.size(); ++i) {
        engine::render::MeshRenderer* renderer = digitPrefabs[i] ? rendererOf(*digitPrefabs[i]) : nullptr;
        if (!renderer) {
            engine::log::error("NumberPlayer: digit template {} has no mesh renderer", i);
            continue;
        }
        if (i < meshes.size() && meshes[i]) renderer->mesh = meshes[i];
        renderer->material = material;
        if (!outlineHex.empty()) renderer->outlineColor = std::string(outlineHex);
    }
}

void NumberPlayer::SkinController() {
    auto& prefs = engine::preferences(world());
    if (auto row = selectedPlayerSkin(prefs)) {
        applySkin(this->*kSkinMeshes[*row], this->*kSkinMaterials[*row], kPlayerSkinRows[*row].outlineHex);
    } else {
        applySkin(OrignalMesh, OrignalMaterial, kDefaultPlayerSkin.outlineHex);
        prefs.setInt(kDefaultPlayerSkin.selectKey, 1);
    }
    AddNum(number);
}

void NumberPlayer::OrignalNum() {
    // The track digits' switch to plain numerals comes with the numeral styles of the runner mode.
    applySkin(OrignalMesh, OrignalMaterial, {});
}

// --- Home buttons ---

void NumberPlayer::refreshHomeLabels() {
    auto& prefs = engine::preferences(world());
    if (PlayerValueText) setLabel(*PlayerValueText, fmt::format("{}", prefs.getInt(prefs::PlayerNumber)));
    if (PlayerNumPriceText)
        setLabel(*PlayerNumPriceText, fmt::format("{}", prefs.getInt(prefs::PlayerNumIncreasePrice)));
}

void NumberPlayer::showPriceFaces(bool affordable) {
    show(PriceBar, affordable);
    show(FreeBar, !affordable);
}

void NumberPlayer::OnClickNumberIncrease() {
    auto& prefs = engine::preferences(world());
    std::int32_t cash = prefs.getInt(prefs::TotalCash);
    std::int32_t price = prefs.getInt(prefs::PlayerNumIncreasePrice);
    if (cash < price) {
        showPriceFaces(false);
        adverts::requestRewarded(rewards::PlayerNumIncrease, "OnClickNumberIncrease");
        hub::sendPaddedEvent("Rewarded_BaseNumberIncrease_Home_Click_");
    } else {
        cash = number::subtract(cash, price);
        std::int32_t nextPrice = number::multiply(price, 2);  // stops at the largest value, never wraps
        prefs.setInt(prefs::TotalCash, cash);
        prefs.setInt(prefs::PlayerNumIncreasePrice, nextPrice);
        if (Hub* hub = Hub::Instance.get()) hub->RefreshCashText();
        prefs.setInt(prefs::PlayerNumber, number::add(prefs.getInt(prefs::PlayerNumber), 1));
        AddNum(number::add(number, 1));
        gainFeedback();
        refreshHomeLabels();
        if (cash < nextPrice) showPriceFaces(false);
        if (cash < prefs.getInt(prefs::IncreaseFireRange)) {
            show(Prices.RangePriceBar, false);
            show(Prices.RangeFreeBar, true);
        }
        if (cash < prefs.getInt(prefs::IncreaseFireRate)) {
            show(Prices.FireRatePriceBar, false);
            show(Prices.FireRateFreeBar, true);
        }
        hub::sendLevelEvent("OnClick_NumberIncrease_Btn_PurchaseWithCurrency");
    }
    SoundManager::play(&SoundManager::NumAddsound);
    Hub* hub = Hub::Instance.get();
    if (hub && hub->IsTutorial) {
        hub->IsTutorial = false;
        show(hub->BaseNum_Btn_Tutorial, false);
        hub->EnAble_Btns();
    }
}

void NumberPlayer::OnClick2Xnumber() {
    adverts::requestRewarded(rewards::BaseNumber2X, "OnClick2Xnumber");
    hub::sendPaddedEvent("Rewarded_BaseNumber_2X_Click_");
}

void NumberPlayer::OnClickFireRaetRew() {
    adverts::requestRewarded(rewards::FireRate2X, "OnClickFireRaetRew");
    hub::sendPaddedEvent("Rewarded_FireRate_2X_Click_");
}

// --- Reward grants ---

void NumberPlayer::IncreasePlayerNum() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::PlayerNumber, number::add(prefs.getInt(prefs::PlayerNumber), 1));
    AddNum(number::add(number, 1));
    gainFeedback();
}

void NumberPlayer::BaseNumber2X() {
    AddNum(number::multiply(number, 2));
    gainFeedback();
    hub::sendPaddedEvent("Rewarded_BaseNumber_2X_Closed_");
}

void NumberPlayer::AddNumRew() { AddNum(number::add(number, rewnum)); }

void NumberPlayer::IncreaseRangeOnRewarded() {
    FAIL_NULL(shootController);
    shootController->_fireRate = currentfirerate;
}

void NumberPlayer::AudioMobReward() {
    AddNum(number::add(number, rewnum));
    if (hub::levelNumber() >= 100)
        hub::sendLevelEvent("Rewarded_TTrigger_GetGreaterNumber_Track_Closed_");
    else
        hub::sendPaddedEvent("Rewarded_Trigger_GetGreaterNumber_Track_Closed_");
}

// --- Feedback ---

void NumberPlayer::RotateNumber() {
    FAIL_NULL(AllNumber);
    auto& motion = engine::tween::motion(world());
    engine::Ref<engine::Object> model = AllNumber;
    motion.rotate(*AllNumber, {0.0f, 360.0f, 0.0f}, 0.2f, engine::tween::RotateMode::FullWay)
        .ease(engine::tween::Ease::Linear)
        .onComplete([model, &motion] {
            if (model) motion.rotate(*model, {0.0f, 0.0f, 0.0f}, 0.1f);
        });
}

void NumberPlayer::gainFeedback() {
    RotateNumber();
    SoundManager::play(&SoundManager::NumberCollect);
    if (playersmokeparticle) playersmokeparticle->play();
}

void NumberPlayer::GetGate() { gainFeedback(); }

void NumberPlayer::RotateChildObject() {
    FAIL_NULL(AllNumber);
    auto& motion = engine::tween::motion(world());
    engine::Ref<engine::Object> model = AllNumber;
    engine::Ref<NumberPlayer> self(this);
    motion.rotateLocal(*AllNumber, {-30.0f, 360.0f, 0.0f}, 0.2f, engine::tween::RotateMode::FullWay)
        .ease(engine::tween::Ease::Linear)
        .onComplete([model, self, &motion] {
            if (!model) return;
            motion.rotateLocal(*model, {0.0f, 0.0f, 0.0f}, 0.1f).onComplete([self] {
                if (!self) return;
                glm::vec3 p = self->transform().position();
                if (p.y != self->initialParentYPosition)
                    self->transform().setPosition({p.x, self->initialParentYPosition, p.z});
            });
        });
}

void NumberPlayer::ChangeExploder() {
    DestroyMesh::Effect().radius = 60;
    DestroyMesh::Effect().force = 60;
    DestroyMesh::Effect().fragments = 30;
}

// --- Level end ---

void NumberPlayer::ShowRevive() {
    auto& prefs = engine::preferences(world());
    prefs.setInt(prefs::AdValue, 1);
    if (Hub* hub = Hub::Instance.get())
        show(hub->CompletePannel, true);
    else
        engine::log::error("ShowRevive: no game manager, the complete panel stays hidden");
    std::int32_t level = prefs.getInt(prefs::CurrentLevel);
    RemoteAdSettings* remote = remoteAdSettings(world());
    if (remote && remote->Time_Based_Ad_Check)
        Timer_Ad();
    else if (ShouldShowInterstitial(level))
        adverts::requestInterstitial("ShowRevive");
    // The game-analytics level event goes out with the game-analytics wrapper; logged until then.
    engine::log::info("level event Completed {}", number::add(level, 1));
}

bool NumberPlayer::ShouldShowInterstitial(int level) {
    return shouldShowInterstitial(level, remoteAdSettings(world()));
}

bool NumberPlayer::HardcodedAdLogic(int level) { return hardcodedInterstitial(level); }

void NumberPlayer::Timer_Ad() {
    RemoteAdSettings* remote = remoteAdSettings(world());
    FAIL_NULL(remote);
    if (timeBasedInterstitialDue(*remote)) adverts::requestInterstitial("Timer_Ad");
}

void NumberPlayer::ReloadScene() { scenes::load(world(), scenes::Load::AfterBanking); }

}  // namespace game
