/*
 * Builds the hidden free-upgrade panel with its two alternative cards and hands their labels,
 * bodies and buttons to one PopUpPannels component, which the click handlers call. The cards share
 * the backdrop, the rays and the decline button. A small component on the canvas decides on its
 * first frame whether the panel opens, from the stored run mode and level. The hub receives the
 * panel as well.
 */
#include "content/panels/upgrade_pop_up.h"

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/common/pref_keys.h"
#include "game/progression/pop_up_pannels.h"
#include "game/shell/game_manager.h"
#include "game/shell/run_mode.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::World;
using game::PopUpPannels;

namespace {

/// Shows the pop-up as the home screen comes up, once the first level has been won: the very
/// first start goes straight to the run, and every later load brings the next offer. Its offers
/// are the shooting run's upgrades: the runner's home screen goes without it.
struct PopUpAtHome : engine::Component {
    engine::Ref<Object> popUp;
    void onFirstFrame() override {
        if (!popUp || game::storedRunMode(world()) != game::RunMode::Shooting) return;
        // A stored level of 0 leaves the pop-up hidden; from 1 on it opens.
        if (engine::preferences(world()).getInt(game::prefs::CurrentLevel) >= 1) popUp->setActive(true);
    }
};

/// The big round icon of an offer, in the offer's colour.
void offerIcon(World& w, Object& parent, char32_t icon, const palette::Face& look, glm::vec2 at) {
    auto& disc = ui::element(w, "IconDisc", parent, {0.5f, 0.5f}, {230, 230}, at).addComponent<eui::Image>();
    disc.shape = eui::ShapeKind::Circle;
    disc.color = look.top;
    disc.colorBottom = look.bottom;
    disc.raycastTarget = false;
    auto& mark =
        ui::label(w, "Icon", disc.object(), {0.5f, 0.5f}, {0, 0}, {200, 200}, eui::encodeUtf8(icon), 150);
    mark.outlineWidth = 10;
}

/// "before -> after" on a pale pill; returns the two labels.
std::pair<eui::Text*, eui::Text*> beforeAfter(World& w, Object& parent, glm::vec2 at) {
    // The three pieces stay clear of each other on the 640 wide pill: the figures are 240 wide at
    // -170 and 170, so they cover -290 to -50 and 50 to 290, and the arrow covers -45 to 45.
    auto& pill = ui::element(w, "Figures", parent, {0.5f, 0.5f}, {640, 130}, at).addComponent<eui::Image>();
    pill.color = palette::Frost;
    pill.cornerRadius = 55;
    pill.raycastTarget = false;
    // Both figures start as "0" and pass through fitWidth, so a long number shrinks within its 240
    // instead of running into the arrow. The sizes given here, 76 and 84, are the largest they
    // reach.
    auto& before =
        ui::fitWidth(ui::label(w, "Before", pill.object(), {0.5f, 0.5f}, {-170, 0}, {240, 100}, "0", 76));
    before.color = palette::Slate;
    before.outlineWidth = 0;
    auto& arrow = ui::label(w, "Arrow", pill.object(), {0.5f, 0.5f}, {0, 0}, {90, 100}, "\xE2\x96\xB6", 60);
    arrow.color = palette::Green.bottom;
    arrow.outlineWidth = 0;
    auto& after =
        ui::fitWidth(ui::label(w, "After", pill.object(), {0.5f, 0.5f}, {170, 0}, {240, 100}, "0", 84));
    after.color = palette::Green.top;
    after.outlineColor = palette::Green.lip;
    return {&before, &after};
}

// The upper part common to the three single offers: icon, then caption, with room left below.
// Measured from the body's middle, the icon covers 285 to 55 and the caption 50 to -40, so callers
// put their own row at -120, where a pill 130 high covers -55 to -185.
Object& offerBody(World& w, Object& card, const char* name, char32_t icon, const palette::Face& look,
                  const char* caption) {
    Object& body = ui::element(w, name, card, {0.5f, 0.5f}, {860, 620}, {0, 20});
    offerIcon(w, body, icon, look, {0, 170});
    auto& title = ui::label(w, "Caption", body, {0.5f, 0.5f}, {0, 5}, {800, 90}, caption, 64);
    title.color = palette::Navy;
    title.outlineWidth = 0;
    return body;
}

// The green button that marks itself as an advert. `y` is its centre above the card's foot: 120
// with a height of 170 spans 35 to 205. The caller binds the click, since each card calls a
// different method.
eui::Button& upgradeButton(World& w, Object& parent, float y, const char* text) {
    auto& b =
        ui::button(w, "Upgrade_Btn", parent, {0.5f, 0}, {0, y}, {600, 170}, eui::ButtonColor::Green, text);
    b.advert = true;
    return b;
}

/// The single offer: three bodies, one shown at a time.
void buildSingle(World& w, Object& panel, PopUpPannels& popUp) {
    auto& card = ui::titledCard(w, panel,
                                {.name = "PopUp1",
                                 .size = {880, 900},
                                 .at = {0, 80},
                                 .ribbon = palette::Purple,
                                 .title = "FREE UPGRADE"})
                     .card.object();
    popUp.PopUp1 = &card;
    motion::exitBy(motion::popIn(card));
    Object& range =
        offerBody(w, card, "FireRangeupgradedata", eui::icons::GpsFixed, palette::Purple, "FIRE RANGE");
    // Only the range and the base number have figures to compare; the fire rate's body carries a
    // line of text in the same place.
    auto [rangeFrom, rangeTo] = beforeAfter(w, range, {0, -120});
    popUp.StartFireRange = rangeFrom;
    popUp.UpgradeFireRange = rangeTo;
    Object& number =
        offerBody(w, card, "basebumberupgradedata", eui::icons::Add, palette::Blue, "BASE NUMBER");
    auto [numberFrom, numberTo] = beforeAfter(w, number, {0, -120});
    popUp.BaseStartNumber = numberFrom;
    popUp.UpgradeNumber = numberTo;
    Object& rate = offerBody(w, card, "FireRateupgradedata", eui::icons::Bolt, palette::Gold, "FIRE RATE");
    auto& faster = ui::label(w, "Faster", rate, {0.5f, 0.5f}, {0, -120}, {700, 90}, "SHOOT FASTER", 60);
    faster.color = palette::Gold.bottom;
    faster.outlineColor = palette::Gold.lip;
    popUp.basebumberupgradedata = &number;
    popUp.FireRangeupgradedata = &range;
    popUp.FireRateupgradedata = &rate;
    // All three bodies start hidden while the card itself stays active, so the card has no offer
    // on it until one body is switched on. Two active bodies would overlap, as they share one
    // position.
    for (Object* body : {&range, &number, &rate}) body->setActive(false);
    // The handler keeps a Ref and tests it on each click, so a click does nothing when the pop-up
    // is gone. The other buttons of this panel do the same.
    upgradeButton(w, card, 120, "UPGRADE").onClick.bind([p = engine::Ref(popUp)] {
        if (p) p->OnClickUpgrade();
    });
}

/// The combined offer: the base number and the fire rate side by side, on a taller card.
void buildCombined(World& w, Object& panel, PopUpPannels& popUp) {
    auto& card = ui::titledCard(w, panel,
                                {.name = "PopUp2",
                                 .size = {900, 1060},
                                 .at = {0, 60},
                                 .ribbon = palette::Pink,
                                 .title = "DOUBLE UPGRADE"})
                     .card.object();
    popUp.PopUp2 = &card;
    motion::exitBy(motion::popIn(card));
    // Two discs 230 wide at -170 and 170 leave a gap of 110 between them. They sit directly on the
    // card, since this offer has a single fixed content and needs no bodies to switch.
    offerIcon(w, card, eui::icons::Add, palette::Blue, {-170, 270});
    offerIcon(w, card, eui::icons::Bolt, palette::Gold, {170, 270});
    auto& caption =
        ui::label(w, "Caption", card, {0.5f, 0.5f}, {0, 100}, {840, 90}, "BASE NUMBER + FIRE RATE", 56);
    caption.color = palette::Navy;
    caption.outlineWidth = 0;
    auto [from, to] = beforeAfter(w, card, {0, -30});
    // These are separate fields from the single offer's, so both cards keep their own pair of
    // labels for the base number.
    popUp.Pop2BaseStartNumber = from;
    popUp.Pop2UpgradeNumber = to;
    auto& faster = ui::label(w, "Faster", card, {0.5f, 0.5f}, {0, -160}, {700, 80}, "AND SHOOT FASTER", 54);
    faster.color = palette::Gold.bottom;
    faster.outlineColor = palette::Gold.lip;
    upgradeButton(w, card, 120, "GET BOTH").onClick.bind([p = engine::Ref(popUp)] {
        if (p) p->OnClickUpgradePop2();
    });
    // Hidden at the start, unlike the first card: the two cards lie in the same part of the panel,
    // and only one may show at a time.
    card.setActive(false);
}

}  // namespace

Object& buildUpgradePopUp(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "UpgradeBaseNumberPopUp", canvas);
    // Hidden before any component joins, so that nothing in the panel opens while it is still
    // being built.
    panel.setActive(false);
    // The parts are created from back to front: the dim layer, the rays, the cards, and the
    // decline button last.
    ui::backdrop(w, "Backdrop", panel);
    auto& rays =
        ui::element(w, "Spiral", panel, {0.5f, 0.5f}, {1600, 1600}, {0, 420}).addComponent<eui::Image>();
    rays.shape = eui::ShapeKind::Sprite;
    rays.raycastTarget = false;
    spriteWhenShown(rays, panelRays(pictureScale(w)));
    auto& popUp = panel.addComponent<PopUpPannels>();
    popUp.spiralImage = &rays.object();
    buildSingle(w, panel, popUp);
    buildCombined(w, panel, popUp);
    // The combined offer lowers the decline button to a local height of -753: measured from a
    // row 200 above the middle, that stays clear of the banner on the shortest screen.
    Object& row = ui::element(w, "NoThanksRow", panel, {0.5f, 0.5f}, {0, 0}, {0, 200});
    // The row has no size and serves only as an origin. At -720 the button's centre is 520 below
    // the panel's middle; at -753 it is 553 below, and its foot, with a height of 130, 618 below.
    auto& decline = ui::button(w, "NoThanks_Btn", row, {0.5f, 0.5f}, {0, -720}, {440, 130},
                               eui::ButtonColor::Grey, "No thanks");
    decline.onClick.bind([p = engine::Ref(popUp)] {
        if (p) p->OnClickNoThanks();
    });
    decline.object().setActive(false);
    // PopUpPannels gets the object and not the Button, as it is the whole object that is switched
    // on later.
    popUp.NoThanks_Btn = &decline.object();
    hub.UpgradeBaseNumberPopUp = &panel;
    // The opener sits on the canvas because the panel starts hidden and is the very thing it has
    // to switch on.
    canvas.addComponent<PopUpAtHome>().popUp = &panel;
    return panel;
}

}  // namespace content
