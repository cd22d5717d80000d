/*
 * Builds the full-screen panel that shows a new skin's progress bar and offers the skin once the
 * bar is full. NewSkinFiller holds the rules and receives the bars, the percent label, the rays
 * and the choice buttons built here. SkinBarLook reads the filler's state every late frame and
 * from it shows the right sample and the continue button. Button clicks go straight to the filler,
 * and the finished panel is handed to the hub, hidden.
 */
#include "content/panels/skin_unlock_bar.h"

#include <fmt/format.h>

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/ui/icons.h"
#include "game/progression/new_skin_filler.h"
#include "game/run/player/player_skins.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;
using game::NewSkinFiller;

namespace {

/// Shows the target skin's sample and bar only, and the continue button while the bar has
/// stopped short of full (the claim and decline buttons take over at a full bar).
struct SkinBarLook : engine::Component {
    Ref<NewSkinFiller> bar;
    std::vector<Ref<Object>> samples;  ///< skins 1 to 8
    Ref<Object> continueButton;
    // Polls the filler instead of being told of changes, so the look follows its state whichever
    // call altered it.
    void onLateFrame() override {
        if (!bar) return;
        // Skins count from 1 and the list from 0: a SkinUnlockIndex of 3 shows samples[2] and
        // hides the rest. An index outside 1 to 8 shows no sample.
        for (std::size_t k = 0; k < samples.size(); ++k)
            if (samples[k]) samples[k]->setActive(int(k) + 1 == bar->SkinUnlockIndex);
        // Needs the fill to have finished without unlocking the skin. While the bar is still
        // moving, or once the skin is unlocked, the button is switched off again each frame.
        if (continueButton) continueButton->setActive(bar->isFillComplete && !bar->IsCurrentSkinUnlock);
    }
};

// Each skin gets a group with its podium, digits and bar, so switching the group shows or hides
// them together. Bars and groups are pushed in the same order, and entry k - 1 of either list
// belongs to skin k.
void buildSamples(World& w, Object& card, NewSkinFiller& bar, SkinBarLook& look) {
    // One podium painted per process stands under every sample of every load of the scene.
    const float scale = pictureScale(w);
    const SharedPicture podiumLook = panelPodium({560, 190}, scale);
    for (int k = 1; k <= 8; ++k) {
        Object& group = ui::element(w, fmt::format("Skin{}", k), card, {0.5f, 0.5f}, {800, 620}, {0, 40});
        auto& podium =
            ui::element(w, "Podium", group, {0.5f, 0.5f}, {560, 190}, {0, 10}).addComponent<eui::Image>();
        podium.shape = eui::ShapeKind::Sprite;
        podium.raycastTarget = false;
        spriteWhenShown(podium, podiumLook);
        auto& digits =
            ui::element(w, "Digits", group, {0.5f, 0.5f}, {290, 290}, {0, 125}).addComponent<eui::Image>();
        digits.shape = eui::ShapeKind::Sprite;
        digits.raycastTarget = false;
        // The skin table is read at k itself, not k - 1, so its entry 0 is never sampled here and
        // it must reach index 8.
        spriteWhenShown(digits,
                        digitSampleJob("8", game::kPlayerSkins[std::size_t(k)].look, {290, 290}, scale));
        bar.allFillImages.push_back(&ui::progressBar(w, "Bar", group, {0.5f, 0.5f}, {640, 80}, {0, -170}, 0));
        group.setActive(false);
        look.samples.push_back(&group);
    }
}

// Claim and decline share one parent, which the filler gets as Select_btns and can show or hide as
// a pair. The continue button stays outside it because SkinBarLook controls that one.
void buildButtons(World& w, Object& panel, NewSkinFiller& bar, SkinBarLook& look) {
    Ref<NewSkinFiller> self(bar);
    Object& choice = ui::element(w, "Select_btns", panel, {0.5f, 0.5f}, {800, 400}, {0, -560});
    auto& claim = ui::button(w, "Claim_Btn", choice, {0.5f, 0.5f}, {0, 80}, {700, 190},
                             eui::ButtonColor::Green, "GET SKIN");
    claim.advert = true;
    claim.onClick.bind([self] {
        if (self) self->onclickrewGetskin();
    });
    auto& decline = ui::button(w, "NoThanks_Btn", choice, {0.5f, 0.5f}, {0, -120}, {440, 130},
                               eui::ButtonColor::Grey, "No thanks");
    decline.onClick.bind([self] {
        if (self) self->OnclickNoThanks();
    });
    choice.setActive(false);
    bar.Select_btns = &choice;
    auto& next = ui::button(w, "Continue_Btn", panel, {0.5f, 0.5f}, {0, -520}, {560, 170},
                            eui::ButtonColor::Blue, "CONTINUE");
    // Continuing takes the same way out as declining, so a change to OnclickNoThanks affects both
    // buttons.
    next.onClick.bind([self] {
        if (self) self->OnclickNoThanks();
    });
    next.object().setActive(false);
    look.continueButton = &next.object();
}

}  // namespace

Object& buildSkinUnlockBar(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "SkinFillenUnlockPannel", canvas);
    panel.setActive(false);  // before the bar joins: it starts when a won level shows it
    auto& dim = ui::backdrop(w, "Backdrop", panel);
    dim.color = palette::PrizeDimTop.withAlpha(0.93f);
    dim.colorBottom = palette::PrizeDimFoot.withAlpha(0.96f);
    auto& rays =
        ui::element(w, "Spiral", panel, {0.5f, 0.5f}, {1700, 1700}, {0, 260}).addComponent<eui::Image>();
    rays.shape = eui::ShapeKind::Sprite;
    rays.raycastTarget = false;
    spriteWhenShown(rays, panelRays(pictureScale(w)));
    // The rays start hidden and are handed to the filler below as its spiralImage.
    rays.object().setActive(false);
    auto& card =
        ui::titledCard(w, panel,
                       {.size = {880, 900}, .at = {0, 160}, .ribbon = palette::Purple, .title = "NEW SKIN"})
            .card.object();
    motion::exitBy(motion::popIn(card));
    auto& bar = panel.addComponent<NewSkinFiller>();
    bar.spiralImage = &rays.object();
    bar.startValue = 0;
    auto& look = panel.addComponent<SkinBarLook>();
    // Until this is set, SkinBarLook returns at once each frame and changes nothing.
    look.bar = &bar;
    buildSamples(w, card, bar, look);
    auto& counter = ui::label(w, "Percent", card, {0.5f, 0}, {0, 80}, {400, 120}, "0%", 100);
    counter.color = palette::Purple.bottom;
    counter.outlineColor = palette::Purple.lip;
    bar.text = &counter;
    buildButtons(w, panel, bar, look);
    // Without a cash label on the hub there is nothing to mirror, so the panel gets no cash pill.
    if (hub.TotalCash)
        cashPill(w, panel, {-200, -100}).object().addComponent<MirrorLabel>().source = hub.TotalCash;
    hub.SkinFillenUnlockPannel = &panel;
    return panel;
}

}  // namespace content
