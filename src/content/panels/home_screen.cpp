#include "content/panels/home_screen.h"

#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/run/number_player.h"
#include "game/shell/game_manager.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;
using engine::render::hexColor;
using game::GameManager;

/// A square menu button with an icon over a small caption, as the home screen's side buttons.
eui::Button& sideButton(World& w, const char* name, Object& parent, glm::vec2 anchor, glm::vec2 at, eui::ButtonColor color,
                        char32_t icon, const char* caption) {
    auto& b = ui::button(w, name, parent, anchor, at, {170, 170}, color, caption);
    b.icon = icon;
    b.labelSize = 36;
    return b;
}

void buildMenu(World& w, Object& canvas, GameManager& hub) {
    Object& menu = ui::element(w, "MainMenu", canvas, {0.5f, 0.5f}, {1080, 1920});
    menu.getComponent<eui::RectTransform>()->stretch();
    hub.MainMenu = &menu;

    auto& settings = ui::button(w, "Setting_Btn", canvas, {0, 1}, {110, -120}, {150, 150}, eui::ButtonColor::Blue, "");
    settings.icon = eui::icons::Settings;
    settings.onClick.bind([&hub] { hub.OnClickSetting(); });

    auto& level = ui::label(w, "LevelNoText", canvas, {0.5f, 1}, {0, -260}, {800, 150}, "LEVEL 01", 110);
    hub.LevelNoText = &level;

    Object& cashPill = ui::element(w, "CashPill", canvas, {1, 1}, {360, 110}, {-210, -120});
    auto& pill = cashPill.addComponent<eui::Image>();
    pill.color = hexColor("1B2559");
    pill.cornerRadius = 55;
    auto& note = ui::label(w, "CashIcon", cashPill, {0, 0.5f}, {60, 0}, {110, 110}, "", 86);
    note.text = eui::encodeUtf8(eui::icons::Payments);
    note.color = hexColor("7DF04F");
    auto& cash = ui::label(w, "TotalCash", cashPill, {0.5f, 0.5f}, {55, 0}, {220, 100}, "0", 60);
    hub.TotalCash = &cash;

    auto& skins = sideButton(w, "SkinSelect_Btn", menu, {0, 1}, {110, -460}, eui::ButtonColor::Pink, eui::icons::Palette, "SKINS");
    skins.onClick.bind([&hub] { hub.OnclickSkinSelect_Btn(); });
    hub.SkinSelect_Btn = &skins.object();
    auto& infinite = sideButton(w, "Infinite_Btn", menu, {0, 1}, {110, -670}, eui::ButtonColor::Purple, eui::icons::AllInclusive,
                                "INFINITE");
    infinite.onClick.bind([&hub] { hub.OnclickInFinity(); });
    hub.Infinite_Btn = &infinite.object();
    auto& levels = sideButton(w, "LevelMode_Btn", canvas, {0, 1}, {110, -670}, eui::ButtonColor::Green, eui::icons::PlayArrow,
                              "LEVELS");
    levels.onClick.bind([&hub] { hub.OnClickLevelMode(); });
    levels.object().setActive(false);
    hub.LevelMode_Btn = &levels.object();
    auto& merge = sideButton(w, "MergeControl_Btn", menu, {1, 1}, {-110, -460}, eui::ButtonColor::Orange, eui::icons::Dashboard,
                             "MERGE");
    merge.onClick.bind([&hub] { hub.OnClickMerge(); });
    hub.MergeControl_Btn = &merge.object();
    hub.MainMenuAll_Btns = {Ref<game::Button>(settings), Ref<game::Button>(skins), Ref<game::Button>(infinite),
                            Ref<game::Button>(merge)};

    // The start hint: a swipe line with the hand moving along it.
    Object& swipe = ui::element(w, "SwipeImage", menu, {0.5f, 0.5f}, {760, 280}, {0, -60});
    hub.SwipeImage = &swipe;
    ui::label(w, "SwipeText", swipe, {0.5f, 1}, {0, -50}, {760, 100}, "SWIPE TO START", 68);
    auto& arrow = ui::label(w, "SwipeArrow", swipe, {0.5f, 0}, {0, 60}, {640, 90}, "", 80);
    arrow.text = "\xE2\x97\x80\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x96\xB6";  // ◀———▶
    Object& hand = ui::element(w, "Hand", canvas, {0.5f, 0.5f}, {130, 130}, {170, -230});
    auto& handIcon = hand.addComponent<eui::Text>();
    handIcon.text = eui::encodeUtf8(eui::icons::TouchApp);
    handIcon.fontSize = 120;
    handIcon.color = hexColor("FFFFFF");
    handIcon.outlineColor = hexColor("1B2559");
    handIcon.outlineWidth = 10;
    hub.Hand = &hand;

    auto& play = ui::button(w, "Play_btn", canvas, {0, 1}, {110, -120}, {150, 150}, eui::ButtonColor::Green, "");
    play.icon = eui::icons::PlayArrow;
    play.object().setActive(false);
    hub.Play_btn = &play.object();
}

/// One switch row of the settings: an "on" bar and an "off" bar; the button on the visible bar
/// carries the name the hub compares.
void switchRow(World& w, Object& card, const char* title, char32_t icon, float y, const char* onName, const char* offName,
               GameManager& hub, Ref<Object>& onBar, Ref<Object>& offBar) {
    auto& t = ui::label(w, std::string(title) + "Label", card, {0.5f, 0.5f}, {-170, y}, {360, 100}, title, 56);
    t.color = hexColor("1B2559");
    t.outlineWidth = 0;
    auto& on = ui::button(w, onName, card, {0.5f, 0.5f}, {210, y}, {280, 130}, eui::ButtonColor::Green, "ON");
    on.icon = icon;
    on.onClick.bind([&hub, onName] { hub.onClickSettingBtns(onName); });
    auto& off = ui::button(w, offName, card, {0.5f, 0.5f}, {210, y}, {280, 130}, eui::ButtonColor::Grey, "OFF");
    off.icon = icon;
    off.onClick.bind([&hub, offName] { hub.onClickSettingBtns(offName); });
    off.object().setActive(false);
    onBar = &on.object();
    offBar = &off.object();
}

void buildSettings(World& w, Object& canvas, GameManager& hub) {
    Object& panel = ui::element(w, "SettingPannel", canvas, {0.5f, 0.5f}, {1080, 1920});
    panel.getComponent<eui::RectTransform>()->stretch();
    ui::backdrop(w, "Backdrop", panel);
    auto& body = ui::card(w, "SettingList", panel, {900, 1000});
    Object& card = body.object();
    ui::label(w, "Title", card, {0.5f, 1}, {0, -100}, {800, 130}, "SETTINGS", 96);
    switchRow(w, card, "SOUND", engine::ui::icons::VolumeUp, 200, "SoundOn", "SoundBarOff", hub, hub.SoundBarOn, hub.SoundBarOff);
    switchRow(w, card, "MUSIC", engine::ui::icons::MusicNote, 40, "VFX", "VFXOff", hub, hub.VfxBarOn, hub.VfxBarOff);
    switchRow(w, card, "VIBRATION", engine::ui::icons::Vibration, -120, "VibrationOn", "VibrationOf", hub, hub.VibrationBaron,
              hub.Vibrationbaroff);
    auto& privacy = ui::button(w, "PrivacyPolicy", card, {0.5f, 0}, {0, 150}, {560, 130}, eui::ButtonColor::Blue, "PRIVACY");
    privacy.icon = eui::icons::Info;
    privacy.onClick.bind([&hub] { hub.OnClickPP(); });
    auto& close = ui::button(w, "SettingBack", card, {1, 1}, {-40, -40}, {140, 140}, eui::ButtonColor::Pink, "");
    close.icon = eui::icons::Close;
    close.onClick.bind([&hub] { hub.OnClickSettingBack(); });
    panel.setActive(false);
    hub.SettingPannel = &panel;
    hub.SettingList = &card;
}

void buildCountdown(World& w, Object& canvas, GameManager& hub) {
    Object& panel = ui::element(w, "timeradpanel", canvas, {0.5f, 0.5f}, {1080, 1920});
    panel.getComponent<eui::RectTransform>()->stretch();
    ui::backdrop(w, "Backdrop", panel);
    auto& body = ui::card(w, "Card", panel, {760, 640});
    ui::label(w, "Title", body.object(), {0.5f, 1}, {0, -100}, {700, 120}, "NEXT IN", 80);
    auto& count = ui::label(w, "timerText", body.object(), {0.5f, 0.5f}, {0, -20}, {400, 260}, "10", 220);
    hub.timerText = &count;
    panel.setActive(false);
    hub.timeradpanel = &panel;
}

void buildLoading(World& w, Object& canvas, GameManager& hub) {
    Object& overlay = ui::element(w, "LoadingBar", canvas, {0.5f, 0.5f}, {1080, 1920});
    overlay.getComponent<eui::RectTransform>()->stretch();
    auto& dim = ui::backdrop(w, "Backdrop", overlay);
    dim.color = {0.11f, 0.15f, 0.35f, 0.92f};
    ui::label(w, "Loading", overlay, {0.5f, 0.5f}, {0, 80}, {800, 140}, "LOADING", 96);
    overlay.setActive(false);
    hub.LoadingBar = &overlay;
}

}  // namespace

void buildNumberUpgrade(World& w, GameManager& hub, game::NumberPlayer& player) {
    if (!hub.MainMenu) return;
    Object& menu = *hub.MainMenu;
    // Above the banner: the card-like upgrade button of the home screen.
    auto& upgrade = ui::button(w, "BaseNum_Btn", menu, {0, 0}, {200, 300}, {300, 260}, eui::ButtonColor::Blue, "");
    upgrade.onClick.bind([p = engine::Ref(player)] {
        if (p) p->OnClickNumberIncrease();
    });
    ui::label(w, "Title", upgrade.object(), {0.5f, 1}, {0, -38}, {280, 60}, "NUMBER", 42);
    auto& value = ui::label(w, "PlayerValueText", upgrade.object(), {0.5f, 0.5f}, {0, 4}, {280, 70}, "+1", 58);
    player.PlayerValueText = &value;
    // Two faces of the price: cash when it can be paid, the advert mark when it cannot.
    Object& priceBar = ui::element(w, "PriceBar", upgrade.object(), {0.5f, 0}, {240, 70}, {0, 60});
    auto& pill = priceBar.addComponent<eui::Image>();
    pill.color = hexColor("FFFFFF");
    pill.cornerRadius = 35;
    auto& price = ui::label(w, "PlayerNumPriceText", priceBar, {0.5f, 0.5f}, {20, 0}, {180, 60}, "10", 46);
    price.color = hexColor("1B2559");
    price.outlineWidth = 0;
    auto& note = ui::label(w, "Cash", priceBar, {0, 0.5f}, {40, 0}, {60, 60}, eui::encodeUtf8(eui::icons::Payments), 48);
    note.color = hexColor("22C03C");
    note.outlineWidth = 0;
    player.PlayerNumPriceText = &price;
    player.PriceBar = &priceBar;
    Object& freeBar = ui::element(w, "FreeBar", upgrade.object(), {0.5f, 0}, {240, 70}, {0, 60});
    auto& free = freeBar.addComponent<eui::Image>();
    free.color = hexColor("7DF04F");
    free.colorBottom = hexColor("22C03C");
    free.cornerRadius = 35;
    ui::label(w, "Video", freeBar, {0.5f, 0.5f}, {0, 0}, {200, 60}, eui::encodeUtf8(eui::icons::Videocam) + " FREE", 44);
    freeBar.setActive(false);
    player.FreeBar = &freeBar;
    hub.MainMenuAll_Btns.push_back(engine::Ref<game::Button>(upgrade));

    auto& twice = ui::button(w, "BaseNumber2X", menu, {1, 0}, {-200, 300}, {300, 260}, eui::ButtonColor::Purple, "");
    twice.advert = true;
    twice.onClick.bind([p = engine::Ref(player)] {
        if (p) p->OnClick2Xnumber();
    });
    ui::label(w, "Title", twice.object(), {0.5f, 1}, {0, -38}, {280, 60}, "NUMBER", 42);
    ui::label(w, "Times", twice.object(), {0.5f, 0.5f}, {20, -20}, {200, 100}, "x2", 84);
    hub.MainMenuAll_Btns.push_back(engine::Ref<game::Button>(twice));
}

Object& buildMainScreens(World& world, GameManager& hub) {
    Object& canvas = ui::canvas(world);
    buildMenu(world, canvas, hub);
    buildCountdown(world, canvas, hub);
    buildLoading(world, canvas, hub);
    buildSettings(world, canvas, hub);
    return canvas;
}

}  // namespace content
