/*
 * Builds a hidden panel that offers to continue a run, and wires it to the panel it covers. A
 * ReviveOffer on the panel receives both button clicks and holds the ring and the count label,
 * while a ReviveGate on the complete panel holds this panel. The offer must exist before the ring
 * and the buttons, which are tied to it as they are made.
 */
#include "content/panels/revive_panel.h"

#include "content/art/palette.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/shell/motion/panel_tweens.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;
using game::ReviveOffer;

namespace {

// Each disc is centred in its parent, so discs of different sides form rings. Equal top and bottom
// colours give a flat disc.
eui::Image& disc(World& w, const char* name, Object& parent, float side, glm::vec4 top, glm::vec4 bottom) {
    auto& image = ui::element(w, name, parent, {0.5f, 0.5f}, {side, side}).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Circle;
    image.color = top;
    image.colorBottom = bottom;
    image.raycastTarget = false;
    return image;
}

/// The ring: a navy disc, the time left as a green sweep, a navy centre with the seconds.
void buildRing(World& w, Object& card, ReviveOffer& offer) {
    // The discs are made from back to front, each later one covering the middle of the last. Sides
    // of 360, 330 and 250 leave a navy rim of 15 units and a green band of 40.
    Object& clock = ui::element(w, "Ring", card, {0.5f, 0.5f}, {360, 360}, {0, 40});
    disc(w, "Back", clock, 360, palette::Navy, palette::Navy);
    auto& sweep = disc(w, "Time", clock, 330, palette::Green.top, palette::Green.bottom);
    sweep.fill = {eui::FillMethod::Radial, 1, 0, false};
    // The offer holds this disc alone of the three; the other two stay as built.
    offer.ring = &sweep;
    disc(w, "Centre", clock, 250, palette::NavyLight, palette::Navy);
    auto& heart = ui::label(w, "Heart", clock, {0.5f, 0.5f}, {0, 70}, {90, 90},
                            eui::encodeUtf8(eui::icons::Favorite), 70);
    heart.color = palette::Pink.bottom;
    heart.outlineWidth = 0;
    offer.count = &ui::label(w, "Count", clock, {0.5f, 0.5f}, {0, -20}, {220, 150}, "10", 130);
}

}  // namespace

Object& buildRevivePanel(World& w, Object& canvas, Object& completePanel) {
    Object& panel = ui::fullScreen(w, "RevivePannel", canvas);
    // Hidden before its parts are added, so the panel is not shown half built.
    panel.setActive(false);
    ui::backdrop(w, "Backdrop", panel).color = {0.05f, 0.07f, 0.2f, 0.8f};
    auto& card =
        ui::titledCard(w, panel, {.at = {0, 180}, .ribbon = palette::Blue, .title = "CONTINUE?"}).card;
    // Both buttons hang on the panel and not on the card, so the card's pop and shrink do not
    // scale them.
    motion::exitBy(motion::popIn(card.object()));
    auto& offer = panel.addComponent<ReviveOffer>();
    buildRing(w, card.object(), offer);
    auto& hint =
        ui::label(w, "Hint", card.object(), {0.5f, 0}, {0, 70}, {780, 70}, "WATCH A VIDEO TO GO ON", 48);
    hint.color = palette::Slate;
    hint.outlineWidth = 0;
    auto& control = panel.addComponent<game::RevivePannelControl>();
    offer.control = &control;
    offer.completePanel = &completePanel;
    Ref<ReviveOffer> self(offer);
    auto& revive = ui::button(w, "Revive_Btn", panel, {0.5f, 0.5f}, {0, -420}, {720, 200},
                              eui::ButtonColor::Green, "REVIVE");
    revive.advert = true;
    revive.labelSize = 84;
    // A punch as it appears, to say that this is the button.
    auto& punch = revive.object().addComponent<game::TweenRotation>();
    // Only z is set, so the button tilts in the plane of the screen.
    punch._toRotation = {0, 0, 7};
    punch.speed = 0.7f;
    punch.vibrato = 7;
    punch.elasticity = 0.6f;
    revive.onClick.bind([self] {
        if (self) self->onRevive();
    });
    // At y -640 and 130 high it begins 55 units below the REVIVE button, which ends at -520.
    auto& decline = ui::button(w, "ReviveNoThanks_Btn", panel, {0.5f, 0.5f}, {0, -640}, {480, 130},
                               eui::ButtonColor::Grey, "NO THANKS");
    decline.labelSize = 52;
    decline.onClick.bind([self] {
        if (self) self->onDecline();
    });
    control.NoThanks_Btn = &decline;
    // The gate sits on the complete panel because this one is still hidden when that opens. Each
    // call adds another gate, so build once for each complete panel.
    completePanel.addComponent<game::ReviveGate>().revivePanel = &panel;
    return panel;
}

}  // namespace content
