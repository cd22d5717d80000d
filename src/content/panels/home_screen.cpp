#include "content/panels/home_screen.h"

#include <algorithm>

#include "content/art/palette.h"
#include "content/panels/numerals_panel.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/skins_panel.h"
#include "content/panels/ui_build.h"
#include "content/panels/upgrade_pop_up.h"
#include "content/panels/upgrade_shop.h"
#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/purchase_ladder.h"
#include "game/progression/skin_selecter.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_skins.h"
#include "game/shell/boot_scenes.h"
#include "game/shell/game_manager.h"
#include "game/shell/motion/attention_animations.h"
#include "game/shell/motion/transitions.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;
using game::GameManager;

/// The level label: large on the home screen, small in the top bar between the hearts and the
/// cash while the run is on, gliding between the two.
struct LevelLabelPlace : engine::Component {
    static constexpr float kHomeY = -260, kRunY = -58, kRunScale = 0.5f, kGlidePerSecond = 6;
    void onLateFrame() override {
        auto* hub = GameManager::Instance.get();
        bool running = hub && hub->IsPlayerRun;
        auto* rect = getComponent<eui::RectTransform>();
        float k = std::min(1.0f, kGlidePerSecond * world().time().unscaledDeltaTime());
        glm::vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({at.x, glm::mix(at.y, running ? kRunY : kHomeY, k)});
        float s = glm::mix(transform().localScale().x, running ? kRunScale : 1.0f, k);
        transform().setLocalScale({s, s, 1});
    }
};

/// The level bar under the level label: empty on the home screen, then how far the player has
/// come from where the run started to the finish line.
struct LevelProgress : engine::Component {
    Ref<eui::Image> fill;
    bool running = false;
    float startZ = 0;
    void onLateFrame() override {
        if (!fill) return;
        auto* hub = GameManager::Instance.get();
        game::NumberPlayer* player = game::NumberPlayer::Instance.get();
        Object* finish = world().findWithTag(game::tags::FinishLine);
        bool now = hub && hub->IsPlayerRun && player && finish;
        if (now && !running) startZ = player->transform().position().z;
        running = now;
        float amount = 0;
        if (running) {
            float length = finish->transform().position().z - startZ;
            float done = player->transform().position().z - startZ;
            amount = length > 0 ? std::clamp(done / length, 0.0f, 1.0f) : 1.0f;
        }
        fill->fill.amount = std::max(amount, 0.02f);
    }
};

/// The "!" on a side button stands only while the cash buys something new behind it.
struct BadgeWhenAffordable : engine::Component {
    Ref<Object> badge;
    bool (*affordable)(engine::Preferences&) = nullptr;
    void onLateFrame() override {
        if (!badge || !affordable) return;
        bool shown = affordable(engine::preferences(world()));
        if (badge->activeSelf() != shown) badge->setActive(shown);
    }
};

/// A skin not owned yet, and more cash than the shop's price.
bool newSkinAffordable(engine::Preferences& prefs) {
    if (prefs.getInt(game::prefs::TotalCash) <= game::kSkinPrice) return false;
    for (const game::PlayerSkin& skin : game::kPlayerSkins)
        if (&skin != &game::kDefaultPlayerSkin && prefs.getInt(skin.unlockKey) != 1) return true;
    return false;
}

/// The 3D board's next block, within the cash (the board's own rule and price).
bool newBlockAffordable(engine::Preferences& prefs) {
    const auto& keys = game::Merge3DControl::kLadderKeys;
    if (prefs.getInt(keys.counter) > game::ladder::kLastCounter) return false;
    std::int32_t price = prefs.getInt(keys.price);
    if (price == 0) price = game::ladder::kStartPrice;
    return game::ladder::canBuy(game::ladder::CashRule::PriceWithinCash, prefs.getInt(game::prefs::TotalCash),
                                price);
}

void badgeWhen(World& w, Object& button, bool (*affordable)(engine::Preferences&)) {
    auto& rule = button.addComponent<BadgeWhenAffordable>();
    rule.badge = &motion::attentionBadge(w, button);
    rule.affordable = affordable;
}

/// A square menu button with an icon over a small caption, as the home screen's side buttons.
eui::Button& sideButton(World& w, const char* name, Object& parent, glm::vec2 anchor, glm::vec2 at,
                        eui::ButtonColor color, char32_t icon, const char* caption) {
    auto& b = ui::button(w, name, parent, anchor, at, {170, 170}, color, caption);
    b.icon = icon;
    b.labelSize = 36;
    return b;
}

void buildMenu(World& w, Object& canvas, GameManager& hub) {
    Object& menu = ui::fullScreen(w, "MainMenu", canvas);
    hub.MainMenu = &menu;

    // On the menu, so it leaves with it when the run starts and the hearts take the corner.
    auto& settings =
        ui::button(w, "Setting_Btn", menu, {0, 1}, {100, -100}, {140, 140}, eui::ButtonColor::Blue, "");
    settings.icon = eui::icons::Settings;
    settings.onClick.bind([&hub] { hub.OnClickSetting(); });
    auto& attention = menu.addComponent<game::TweenAnimation>();
    attention.SettingIcon = &settings.object();
    // The gear turns over as its panel opens.
    settings.onClick.bind([a = Ref<game::TweenAnimation>(attention)] {
        if (a) a->settingicon();
    });

    // "Infinite Track" is longer than a level's number: the label shrinks to fit.
    auto& level =
        ui::fitWidth(ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -260}, {800, 150}, "LEVEL 01", 110));
    level.object().addComponent<LevelLabelPlace>();
    hub.LevelNoText = &level;
    // The bar hangs under the caption and glides and shrinks with it.
    auto& progress =
        ui::progressBar(w, "LevelProgress", level.object(), {0.5f, 0.5f}, {560, 48}, {-20, -105}, 0);
    level.object().addComponent<LevelProgress>().fill = &progress;
    auto& flagDisc = ui::element(w, "Finish", *progress.object().parent(), {1, 0.5f}, {84, 84}, {10, 0})
                         .addComponent<eui::Image>();
    flagDisc.shape = eui::ShapeKind::Circle;
    flagDisc.color = palette::White;
    flagDisc.raycastTarget = false;
    auto& flag = ui::label(w, "Flag", flagDisc.object(), {0.5f, 0.5f}, {0, 0}, {84, 84},
                           eui::encodeUtf8(eui::icons::Flag), 60);
    flag.color = palette::Navy;
    flag.outlineWidth = 0;

    hub.TotalCash = &cashPill(w, canvas, {-200, -100});

    auto& skins = sideButton(w, "SkinSelect_Btn", menu, {0, 1}, {110, -460}, eui::ButtonColor::Pink,
                             eui::icons::Palette, "SKINS");
    skins.onClick.bind([&hub] { hub.OnclickSkinSelect_Btn(); });
    hub.SkinSelect_Btn = &skins.object();
    motion::swingIn(skins.object(), 0);
    badgeWhen(w, skins.object(), newSkinAffordable);
    // The shop's button wiggles now and then, once the buttons have swung in.
    attention.cart = &skins.object();
    attention.invoke(METHOD_OF(game::TweenAnimation, AnimateCartIcon), 2.0f);
    auto& infinite = sideButton(w, "Infinite_Btn", menu, {0, 1}, {110, -670}, eui::ButtonColor::Purple,
                                eui::icons::AllInclusive, "INFINITE");
    infinite.onClick.bind([&hub] { hub.OnclickInFinity(); });
    hub.Infinite_Btn = &infinite.object();
    motion::swingIn(infinite.object(), 0.1f);
    auto& levels = sideButton(w, "LevelMode_Btn", canvas, {0, 1}, {110, -670}, eui::ButtonColor::Green,
                              eui::icons::PlayArrow, "LEVELS");
    levels.onClick.bind([&hub] { hub.OnClickLevelMode(); });
    levels.object().setActive(false);
    hub.LevelMode_Btn = &levels.object();
    auto& merge = sideButton(w, "MergeControl_Btn", menu, {1, 1}, {-110, -460}, eui::ButtonColor::Orange,
                             eui::icons::Dashboard, "MERGE");
    merge.onClick.bind([&hub, menuRef = Ref<Object>(menu)] {
        hub.OnClickMerge();
        // The board keeps the menu up but needs its bottom for the buy and play buttons: the
        // upgrade cards step aside until the run (or the next load of the scene) hides the menu.
        if (menuRef)
            for (const char* card : {"BaseNum_Btn", "FireRate_Btn", "FireRange_Btn"})
                if (Object* o = menuRef->find(card)) o->setActive(false);
    });
    hub.MergeControl_Btn = &merge.object();
    motion::swingIn(merge.object(), 0.05f);
    badgeWhen(w, merge.object(), newBlockAffordable);
    hub.MainMenuAll_Btns = {Ref<game::Button>(settings), Ref<game::Button>(skins),
                            Ref<game::Button>(infinite), Ref<game::Button>(merge)};

    // The start hint: a swipe line with the hand moving along it.
    Object& swipe = ui::element(w, "SwipeImage", menu, {0.5f, 0.5f}, {760, 280}, {0, -60});
    hub.SwipeImage = &swipe;
    auto& swipeText = ui::label(w, "SwipeText", swipe, {0.5f, 1}, {0, -50}, {760, 100}, "SWIPE TO START", 68);
    attention.playBtn = &swipeText.object();
    attention.scaleAmount = 1.08f;
    attention.pulseTime = 0.8f;
    auto& arrow =
        ui::element(w, "SwipeArrow", swipe, {0.5f, 0}, {600, 112}, {0, 8}).addComponent<eui::Image>();
    arrow.shape = eui::ShapeKind::Sprite;
    arrow.raycastTarget = false;
    const float scale = pictureScale(w);
    spriteWhenShown(arrow,
                    paintOnWorker([width = scaledPixels(600, scale), height = scaledPixels(112, scale)] {
                        return swipeArrowPicture(width, height);
                    }));
    Object& hand = ui::element(w, "Hand", canvas, {0.5f, 0.5f}, {130, 130}, {170, -230});
    // A warm glow where the fingertip touches the screen, under the hand.
    auto& touch = ui::element(w, "Touch", hand, {0.5f, 0.5f}, {96, 96}, {-10, 34}).addComponent<eui::Image>();
    touch.shape = eui::ShapeKind::Circle;
    touch.color = palette::Yellow.top.withAlpha(0.6f);
    touch.raycastTarget = false;
    auto& handIcon =
        ui::element(w, "HandIcon", hand, {0.5f, 0.5f}, {130, 130}, {0, 0}).addComponent<eui::Text>();
    handIcon.text = eui::encodeUtf8(eui::icons::TouchApp);
    handIcon.fontSize = 120;
    handIcon.color = palette::White;
    handIcon.outlineColor = palette::Navy;
    handIcon.outlineWidth = 10;
    hub.Hand = &hand;
    // The hand swipes from one end of the line to the other and back.
    Object& handFrom = ui::element(w, "HandFrom", canvas, {0.5f, 0.5f}, {10, 10}, {-200, -230});
    Object& handTo = ui::element(w, "HandTo", canvas, {0.5f, 0.5f}, {10, 10}, {240, -230});
    auto& swipeHand = hand.addComponent<game::MoveToTargetAnimation>();
    swipeHand.startPos = &handFrom;
    swipeHand.target = &handTo;
    swipeHand.animationTime = 0.9f;

    // Shown by the hub when the run starts; it has no action, and the hearts take that corner
    // during the run, so it draws nothing.
    Object& play = ui::element(w, "Play_btn", canvas, {0, 1}, {140, 140}, {30, -30});
    play.setActive(false);
    hub.Play_btn = &play;
}

/// One switch row of the settings: an "on" bar and an "off" bar; the button on the visible bar
/// carries the name the hub compares.
void switchRow(World& w, Object& card, const char* title, char32_t icon, float y, const char* onName,
               const char* offName, GameManager& hub, Ref<Object>& onBar, Ref<Object>& offBar) {
    auto& t =
        ui::label(w, std::string(title) + "Label", card, {0.5f, 0.5f}, {-170, y}, {360, 100}, title, 56);
    t.color = palette::Navy;
    t.outlineWidth = 0;
    auto& on = ui::button(w, onName, card, {0.5f, 0.5f}, {210, y}, {280, 130}, eui::ButtonColor::Green, "ON");
    on.icon = icon;
    on.onClick.bind([&hub, onName] { hub.onClickSettingBtns(onName); });
    auto& off =
        ui::button(w, offName, card, {0.5f, 0.5f}, {210, y}, {280, 130}, eui::ButtonColor::Grey, "OFF");
    off.icon = icon;
    off.onClick.bind([&hub, offName] { hub.onClickSettingBtns(offName); });
    off.object().setActive(false);
    onBar = &on.object();
    offBar = &off.object();
}

void buildSettings(World& w, Object& canvas, GameManager& hub) {
    Object& panel = ui::fullScreen(w, "SettingPannel", canvas);
    ui::backdrop(w, "Backdrop", panel);
    Object& card = ui::titledCard(w, panel,
                                  {.name = "SettingList",
                                   .size = {900, 1000},
                                   .ribbon = palette::Blue,
                                   // Narrower than the card: the close button stands clear of it.
                                   .ribbonSize = {620, 160},
                                   .title = "SETTINGS",
                                   .titleSize = {580, 130}})
                       .card.object();
    switchRow(w, card, "SOUND", engine::ui::icons::VolumeUp, 250, "SoundOn", "SoundBarOff", hub,
              hub.SoundBarOn, hub.SoundBarOff);
    switchRow(w, card, "MUSIC", engine::ui::icons::MusicNote, 105, "VFX", "VFXOff", hub, hub.VfxBarOn,
              hub.VfxBarOff);
    switchRow(w, card, "VIBRATION", engine::ui::icons::Vibration, -40, "VibrationOn", "VibrationOf", hub,
              hub.VibrationBaron, hub.Vibrationbaroff);
    auto& numerals =
        ui::label(w, "NUMERALSLabel", card, {0.5f, 0.5f}, {-170, -185}, {360, 100}, "NUMERALS", 56);
    numerals.color = palette::Navy;
    numerals.outlineWidth = 0;
    auto& pick = ui::button(w, "ModernNum_Btn", card, {0.5f, 0.5f}, {210, -185}, {280, 130},
                            eui::ButtonColor::Purple, "123");
    pick.onClick.bind([&hub] { hub.OnClickModernNumSelecter(); });
    // The rate-us button stands beside it (rate_panel.cpp).
    auto& privacy = ui::button(w, "PrivacyPolicy", card, {0.5f, 0}, {-210, 150}, {380, 130},
                               eui::ButtonColor::Blue, "PRIVACY");
    privacy.icon = eui::icons::Info;
    privacy.onClick.bind([&hub] { hub.OnClickPP(); });
    motion::closeBy(ui::closeButton(w, "SettingBack", card), motion::popIn(card),
                    [&hub] { hub.OnClickSettingBack(); });
    panel.setActive(false);
    hub.SettingPannel = &panel;
    hub.SettingList = &card;
}

void buildCountdown(World& w, Object& canvas, GameManager& hub) {
    Object& panel = ui::fullScreen(w, "timeradpanel", canvas);
    ui::backdrop(w, "Backdrop", panel);
    auto& body = ui::titledCard(w, panel,
                                {.size = {760, 640},
                                 .at = {0, 120},
                                 .ribbon = palette::Gold,
                                 .ribbonSize = {820, 150},
                                 .ribbonLip = 14,
                                 .title = "NEXT IN",
                                 .titleSize = {700, 120},
                                 .titleFont = 84})
                     .card;
    motion::exitBy(motion::popIn(body.object()));
    auto& count = ui::label(w, "timerText", body.object(), {0.5f, 0.5f}, {0, -40}, {400, 260}, "10", 220);
    hub.timerText = &count;
    // While it counts, a video pays free cash (the video mark: it plays an advert).
    auto& freeCash = ui::button(w, "FreeCash_Btn", panel, {0.5f, 0.5f}, {0, -330}, {640, 170},
                                eui::ButtonColor::Green, "+200 CASH");
    freeCash.advert = true;
    freeCash.labelSize = 64;
    freeCash.onClick.bind([&hub] { hub.OnClickFreeCash(); });
    // The way out skips the wait: the countdown's own end action then runs at once.
    auto& skip = ui::button(w, "SkipTimer_Btn", panel, {0.5f, 0.5f}, {0, -530}, {400, 130},
                            eui::ButtonColor::Grey, "SKIP");
    skip.onClick.bind([&hub] { hub.currentTime = std::min(hub.currentTime, 1.0f); });
    panel.setActive(false);
    hub.timeradpanel = &panel;
}

void buildLoading(World& w, Object& canvas, GameManager& hub) {
    Object& overlay = ui::fullScreen(w, "LoadingBar", canvas);
    auto& dim = ui::backdrop(w, "Backdrop", overlay);
    dim.color = {0.11f, 0.15f, 0.35f, 0.92f};
    auto& loading = ui::label(w, "Loading", overlay, {0.5f, 0.5f}, {0, 80}, {800, 140}, "LOADING", 96);
    // The word breathes while the overlay is up.
    auto& breathe = loading.object().addComponent<game::TransitionAlpha>();
    breathe.from = 1;
    breathe.to = 0.35f;
    breathe.duration = 0.6f;
    breathe.easing = game::EaseType::InOutSine;
    breathe.type = game::TweenType::PingPong;
    breathe.oneTime = false;
    // The splash's bar, filling over the same 3 s each time the overlay shows.
    auto& fill = ui::progressBar(w, "Bar", overlay, {0.5f, 0.5f}, {720, 64}, {0, -80}, 0.0f);
    overlay.addComponent<game::LoadingBar>().ProgressBar = &fill;
    overlay.setActive(false);
    hub.LoadingBar = &overlay;
}

}  // namespace

void buildNumberUpgrade(World& w, GameManager& hub, game::NumberPlayer& player) {
    if (!hub.MainMenu) return;
    buildUpgradeRow(w, hub, player);
    // The doubling is paid by an advert: the side button carries the video mark as its icon.
    auto& twice = sideButton(w, "BaseNumber2X", *hub.MainMenu, {1, 1}, {-110, -670}, eui::ButtonColor::Green,
                             eui::icons::Videocam, "DOUBLE");
    twice.onClick.bind([p = engine::Ref(player)] {
        if (p) p->OnClick2Xnumber();
    });
    hub.MainMenuAll_Btns.push_back(engine::Ref<game::Button>(twice));
    motion::swingIn(twice.object(), 0.15f);
}

Object& buildMainScreens(World& world, GameManager& hub) {
    Object& canvas = ui::canvas(world);
    buildMenu(world, canvas, hub);
    buildCountdown(world, canvas, hub);
    buildLoading(world, canvas, hub);
    buildSettings(world, canvas, hub);
    buildSkinsPanel(world, canvas, hub);
    buildNumeralsPanel(world, canvas, hub);
    buildUpgradePopUp(world, canvas, hub);
    return canvas;
}

}  // namespace content
