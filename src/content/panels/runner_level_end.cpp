// The runner's level-complete panel: the multiplier slider and the circle needle.

#include "content/panels/runner_level_end.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/render/image.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/slider.h"
#include "game/common/hub.h"
#include "game/runner/level_end_multipliers.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;

/// The slider's slots, from the 0 end to the 1 end.
constexpr int kSlots[] = {2, 3, 4, 5, 4, 3, 2};
// The bar's 770 units split into seven slots of 110. The dial's 440 also sets the needle's length
// and how far the highlights stand from the centre.
constexpr float kBarWidth = 770, kDial = 440;

// Shared by the slider's cells and the dial's wedges, so a multiplier has the same colour on both
// panels. The default case takes x5 and any value without a case of its own.
glm::vec4 multiplierColour(int multi) {
    switch (multi) {
        case 2:
            return palette::Blue.bottom;
        case 3:
            return palette::Gold.bottom;
        case 4:
            return palette::Green.bottom;
        default:
            return palette::Pink.bottom;
    }
}

/// Shows one of the two multipliers each time the panel opens: the slider on even levels.
class RunnerLevelEndChoice : public engine::Component {
public:
    // Filled by buildRunnerLevelEnd after the component is added, since the two panels are built
    // later than it.
    Ref<Object> slider, needle;

protected:
    // The choice is made afresh on every enable from the hub's current level: level 6 shows the
    // slider, level 7 the needle. Without a hub the level counts as even, so the slider still
    // appears.
    void onEnable() override {
        game::Hub* hub = game::Hub::Instance.get();
        bool even = !hub || hub->LevelNo % 2 == 0;
        game::setShown(slider, even);
        game::setShown(needle, !even);
    }
    // Leaves both panels off, as they were built, so the next opening switches its chosen one on
    // from an inactive state.
    void onDisable() override {
        game::setShown(slider, false);
        game::setShown(needle, false);
    }
};

/// Turns the dial's needle while the panel waits for the player, reading it every frame.
class NeedleTurn : public engine::Component {
public:
    Ref<game::SpinPrize> prize;
    // At 220 degrees a second a full turn takes about 1.6 seconds.
    float degreesPerSecond = 220;
    // Cleared by the claim button's handler in buildNeedlePanel; from then on onFrame leaves the
    // needle where it stands.
    bool turning = true;

protected:
    // A claim leaves the flag false, so each new showing has to set it again or the needle would
    // stay still.
    void onEnable() override { turning = true; }
    void onFrame() override {
        if (!turning || !prize || !prize->CircleImageNeedle) return;
        engine::Transform& t = prize->CircleImageNeedle->transform();
        glm::vec3 e = t.localEulerAngles();
        // Only z changes. The step is scaled by the frame's time, so the speed doesn't depend on
        // the frame rate: at 60 frames a second it is about 3.7 degrees. A growing z turns the
        // needle to the left, the same sense in which dialPicture lays out its bands.
        t.setLocalEulerAngles(
            {e.x, e.y, game::dialDegrees(e.z + degreesPerSecond * world().time().deltaTime())});
        // Called after the new angle is stored, so the prize reads the band the needle points at
        // now and not the one from the frame before.
        prize->CircleNeedleRotate();
    }
};

// The image has no picture yet; the caller attaches one with spriteWhenShown. It takes no
// raycasts, so it can't catch a press meant for a control.
eui::Image& spriteImage(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 size,
                        glm::vec2 at) {
    auto& image = ui::element(w, name, parent, anchor, size, at).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Sprite;
    image.raycastTarget = false;
    return image;
}

// Draws the icon as a one-character text in a square box 1.2 times its size, so a 56 unit icon
// gets about 67 units each way and has room around the glyph.
eui::Text& iconLabel(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 at,
                     char32_t icon, float size, glm::vec4 color) {
    auto& t = ui::label(w, name, parent, anchor, at, {size * 1.2f, size * 1.2f}, eui::encodeUtf8(icon), size);
    t.color = color;
    return t;
}

// Writes one pixel as four bytes, red first. Each channel is clamped to 0..1 and rounded to the
// nearest byte, so 0.5 becomes 128. The caller keeps x and y inside the image, as dialPicture's
// loops do.
void put(engine::render::Image& img, int x, int y, glm::vec4 c) {
    auto* p = &img.rgba[size_t(y * img.width + x) * 4];
    for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// The dial: each band's wedge in its multiplier's colour on a navy disc, the gaps between
/// bands navy, a gold rim; painted at `scale` (pictureScale).
engine::render::Image dialPicture(float scale) {
    const int side = scaledPixels(512, scale);
    // Measured on a 512 unit square whatever the scale. The rim ends at 236 + 14 = 250, which
    // leaves 6 units clear before the picture's edge.
    const float c = 256, outer = 236, inner = 70, rim = 14;
    engine::render::Image img{side, side, std::vector<uint8_t>(size_t(side * side * 4), 0)};
    for (int py = 0; py < side; ++py)
        for (int px = 0; px < side; ++px) {
            // Pixels are brought back to the 512 unit square before measuring, so the proportions
            // hold at any scale. Rows count downwards, hence the flipped dy. A point straight left
            // of the centre has a negative dx and a dy of 0, which atan2(-dx, dy) turns into 90
            // degrees.
            float dx = unscaledPixel(px, scale) - c, dy = c - unscaledPixel(py, scale),
                  r = std::sqrt(dx * dx + dy * dy);
            // Pixels past the rim keep the zeros the image was filled with and stay transparent.
            if (r > outer + rim) continue;
            glm::vec4 colour = r > outer ? glm::vec4(palette::Gold.top) : glm::vec4(palette::Navy);
            // Wedges run from 70 to 232, which leaves a navy hub in the middle and a thin navy
            // ring inside the gold rim.
            if (r > inner && r < outer - 4) {
                // Angles as the needle turns: 0 up, growing to the left.
                const game::DialBand* band = game::dialBand(glm::degrees(std::atan2(-dx, dy)));
                // No band means the angle falls in a gap, and the navy stays. Inside a band the
                // colour brightens outwards, from almost no white at the hub to about 17% at r =
                // 232 (0.25 * 162 / 236).
                if (band)
                    colour =
                        glm::mix(multiplierColour(band->multi), glm::vec4(1.0f), 0.25f * (r - inner) / outer);
            }
            put(img, px, py, colour);
        }
    return img;
}

/// The claim button with the video mark: "CLAIM" and the reward under it.
eui::Button& claimButton(World& w, Object& panel, eui::Text*& reward) {
    // The button's own text is empty because its caption, icon and reward are separate children,
    // which take no raycasts so that a press lands on the button. The reward label goes back
    // through `reward`, and the caller binds the click, as each multiplier claims in its own way.
    auto& claim =
        ui::button(w, "Claim_Btn", panel, {0.5f, 0.5f}, {0, -520}, {760, 200}, eui::ButtonColor::Green, "");
    claim.advert = true;
    ui::label(w, "Claim", claim.object(), {0.5f, 0.5f}, {40, 40}, {400, 90}, "CLAIM", 72).raycastTarget =
        false;
    iconLabel(w, "CashIcon", claim.object(), {0.5f, 0.5f}, {-60, -45}, eui::icons::Payments, 56,
              palette::Green.top)
        .raycastTarget = false;
    reward = &ui::fitWidth(
        ui::label(w, "RewardText", claim.object(), {0.5f, 0.5f}, {90, -45}, {260, 70}, "0", 56));
    reward->color = palette::Yellow.top;
    reward->raycastTarget = false;
    return claim;
}

/// The card both multipliers stand on, with the runner's number as "YOU EARNED".
ui::TitledCard prizeCard(World& w, Object& panel, eui::Text*& earned) {
    // Used by both multiplier panels. The number's label comes back through `earned`, and each
    // panel hands it to its own rule component, which gives it its text; until then it reads "0".
    ui::TitledCard titled = ui::levelCompleteCard(w, panel);
    Object& card = titled.card.object();
    motion::growIn(card, 0.85f, 0.3f);
    auto& caption = ui::label(w, "YouEarned", card, {0.5f, 1}, {0, -200}, {600, 60}, "YOU EARNED", 44);
    caption.color = palette::Slate;
    caption.outlineWidth = 0;
    auto& row = ui::element(w, "CashRow", card, {0.5f, 1}, {620, 150}, {0, -280}).addComponent<eui::Image>();
    row.color = palette::Frost;
    row.cornerRadius = 40;
    iconLabel(w, "CashIcon", row.object(), {0, 0.5f}, {100, 0}, eui::icons::Payments, 110,
              palette::Green.bottom);
    earned = &ui::fitWidth(ui::label(w, "Earned", row.object(), {0.5f, 0.5f}, {60, 0}, {380, 130}, "0", 104));
    earned->color = palette::Green.top;
    return titled;
}

// Lays out the slots and the handle, then passes each label to horizontalSpiner, which holds the
// rules. Clicks travel from the buttons to the spinner, and the spinner's startAnim leads on to
// the runner's banking.
Object& buildSliderPanel(World& w, Object& root, game::TriggerController& runner) {
    Object& panel = ui::fullScreen(w, "SliderPanel", root);
    auto& spin = panel.addComponent<game::horizontalSpiner>();
    eui::Text* earned = nullptr;
    ui::TitledCard titled = prizeCard(w, panel, earned);
    spin.CoinText = earned;
    Object& card = titled.card.object();
    // The slots as coloured cells, each with its label, and the slider over them.
    Object& bar = ui::element(w, "Bar", card, {0.5f, 0.5f}, {kBarWidth, 150}, {0, -170});
    // 770 / 7 = 110, so the slot centres run from -330 to 330 around the bar's middle, and a cell
    // drawn 104 wide leaves a gap of 6 to the next.
    const float cell = kBarWidth / float(std::size(kSlots));
    for (size_t i = 0; i < std::size(kSlots); ++i) {
        float x = -kBarWidth * 0.5f + cell * (float(i) + 0.5f);
        auto& slot = ui::element(w, fmt::format("Slot{}", i), bar, {0.5f, 0.5f}, {cell - 6, 110}, {x, 20})
                         .addComponent<eui::Image>();
        slot.color = multiplierColour(kSlots[i]);
        slot.colorBottom = glm::mix(multiplierColour(kSlots[i]), glm::vec4(0, 0, 0, 1), 0.2f);
        slot.cornerRadius = 18;
        slot.raycastTarget = false;
        auto& text = ui::label(w, "Text", slot.object(), {0.5f, 0.5f}, {0, 0}, {cell, 100},
                               fmt::format("x{}", kSlots[i]), 40);
        text.raycastTarget = false;
        // Labels and multipliers are pushed in the same pass, so one index names the same slot in
        // both lists. Keep the two lines together.
        spin.allText.emplace_back(text);
        spin.RewardMulti.push_back(kSlots[i]);
    }
    auto& slider =
        ui::element(w, "Slider", bar, {0.5f, 0.5f}, {kBarWidth, 60}, {0, -70}).addComponent<eui::Slider>();
    slider.interactable = false;  // the sweep moves it, the finger does not
    slider.color = eui::ButtonColor::Orange;
    // The handle starts in the middle of the bar, over the fourth slot, x5.
    slider.setValue(0.5f);
    spin._slider = &slider;
    auto& after = ui::label(w, "AfterAd", card, {0.5f, 0}, {0, 90}, {600, 80}, "0", 60);
    after.color = palette::Navy;
    after.outlineWidth = 0;
    spin.AfterAd = &after;
    eui::Text* reward = nullptr;
    auto& claim = claimButton(w, panel, reward);
    spin.RewardText = reward;
    Ref<game::horizontalSpiner> self(spin);
    // NoThanks is part of claiming here, in spite of its name; the decline button calls
    // OnClickNoThanks instead. The handlers hold a Ref and test it, so a click after the component
    // has gone does nothing.
    claim.onClick.bind([self] {
        if (!self) return;
        self->NoThanks();  // the handle stops where the player claimed
        self->StoptoGiveReward();
    });
    auto& decline = ui::button(w, "NoThanks_Btn", panel, {0.5f, 0.5f}, {0, -720}, {440, 130},
                               eui::ButtonColor::Grey, "No thanks");
    decline.onClick.bind([self] {
        if (self) self->OnClickNoThanks();
    });
    Ref<game::TriggerController> bank(runner);
    spin.startAnim.bind([bank] {
        if (bank) bank->adanim();
    });
    panel.setActive(false);
    return panel;
}

// Builds the dial from back to front: picture, highlights with their labels, needle, cap.
// SpinPrize holds the rules, and NeedleTurn on the same object moves the needle, so the turning
// depends on this panel being active.
Object& buildNeedlePanel(World& w, Object& root) {
    Object& panel = ui::fullScreen(w, "NeedlePanel", root);
    auto& prize = panel.addComponent<game::SpinPrize>();
    eui::Text* earned = nullptr;
    ui::TitledCard titled = prizeCard(w, panel, earned);
    prize.coin_text_earned = earned;
    Object& card = titled.card.object();
    auto& dial =
        ui::element(w, "Dial", card, {0.5f, 0.5f}, {kDial, kDial}, {0, -205}).addComponent<eui::Image>();
    dial.shape = eui::ShapeKind::Sprite;
    dial.raycastTarget = false;
    // The lambda captures just the scale, by value, so the painting needs nothing from the world
    // or this function when it runs.
    spriteWhenShown(dial, paintWhenIdle([scale = pictureScale(w)] { return dialPicture(scale); }));
    // One highlight and label per band, in the order the bands name their highlights.
    const float ring = kDial * 0.335f;
    // Slots are indexed by a band's highlight number, which must stay below 8. They start empty,
    // and the loop relies on that to notice a highlight it has already made.
    prize.highlighterImage.resize(8);
    for (const game::DialBand& band : game::kDialBands) {
        if (prize.highlighterImage[size_t(band.highlight)]) continue;  // the x5 band has two halves
        // A band that starts at 0 gets its mark at 0, straight up, where it can serve both halves
        // of a split band. When two bands share a highlight, the first in kDialBands decides the
        // place, so their order matters.
        float mid = band.from == 0 ? 0 : (band.from + band.to) * 0.5f, a = glm::radians(mid);
        // The angle runs as in dialPicture, 0 up and growing to the left: 90 degrees gives about
        // (-147, 0).
        glm::vec2 at{-std::sin(a) * ring, std::cos(a) * ring};
        auto& glow = ui::element(w, fmt::format("Highlight{}", band.highlight), dial.object(), {0.5f, 0.5f},
                                 {100, 100}, at)
                         .addComponent<eui::Image>();
        glow.shape = eui::ShapeKind::Circle;
        glow.color = palette::Yellow.top.withAlpha(0.85f);
        glow.raycastTarget = false;
        glow.object().setActive(false);
        prize.highlighterImage[size_t(band.highlight)] = glow.object();
        // The label is a sibling of the glow and not its child, so it still shows while the glow
        // is inactive.
        auto& text = ui::label(w, fmt::format("Band{}", band.highlight), dial.object(), {0.5f, 0.5f}, at,
                               {120, 90}, fmt::format("x{}", band.multi), 44);
        text.raycastTarget = false;
    }
    Object& needle = ui::element(w, "Needle", dial.object(), {0.5f, 0.5f}, {34, kDial * 0.42f}, {0, 0});
    // With its pivot at the foot, the needle stands on the dial's centre and turns about it; a
    // pivot in the middle would make it spin like a propeller.
    needle.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.0f};
    auto& blade = needle.addComponent<eui::Image>();
    blade.color = palette::White;
    blade.colorBottom = palette::Frost;
    blade.cornerRadius = 16;
    blade.raycastTarget = false;
    // Made after the needle, to cover its foot at the centre.
    auto& cap =
        ui::element(w, "Cap", dial.object(), {0.5f, 0.5f}, {90, 90}, {0, 0}).addComponent<eui::Image>();
    cap.shape = eui::ShapeKind::Circle;
    cap.color = palette::Gold.top;
    cap.colorBottom = palette::Gold.bottom;
    cap.raycastTarget = false;
    prize.CircleImageNeedle = needle;
    auto& turn = panel.addComponent<NeedleTurn>();
    turn.prize = &prize;
    eui::Text* reward = nullptr;
    auto& claim = claimButton(w, panel, reward);
    prize.CashMultyPlyText = reward;
    Ref<game::SpinPrize> self(prize);
    Ref<NeedleTurn> turning(turn);
    // The turning is stopped before the reward is asked for, so no later frame moves the needle or
    // reads another band during the claim.
    claim.onClick.bind([self, turning] {
        if (turning) turning->turning = false;  // the needle stops on the band claimed
        if (self) self->StopToGiveReward();
    });
    auto& decline = ui::button(w, "NoThanks_Btn", panel, {0.5f, 0.5f}, {0, -720}, {440, 130},
                               eui::ButtonColor::Grey, "No thanks");
    decline.onClick.bind([self] {
        if (self) self->OnClickNoThanks();
    });
    // Unlike the slider's, this decline button starts hidden and is handed to SpinPrize as
    // no_thanks_btn.
    decline.object().setActive(false);
    prize.no_thanks_btn = decline.object();
    panel.setActive(false);
    return panel;
}

}  // namespace

// Puts the backdrop, rays and cash at the back, then both multiplier panels under one root.
// Activating the root lets RunnerLevelEndChoice pick which of them shows.
Object& buildRunnerLevelEnd(World& w, Object& canvas, game::TriggerController& runner) {
    Object& root = ui::fullScreen(w, "RunnerCompletePanel", canvas);
    auto& dim = ui::backdrop(w, "Backdrop", root);
    dim.color = palette::PrizeDimTop.withAlpha(0.93f);
    dim.colorBottom = palette::PrizeDimFoot.withAlpha(0.96f);
    auto& rays = spriteImage(w, "Rays", root, {0.5f, 1}, {1700, 1700}, {0, 250});
    // The rays hang from the top edge by their anchor, but the pivot has to be their own centre
    // for keepTurning to spin them in place.
    rays.object().getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    spriteWhenShown(rays, panelRays(pictureScale(w)));
    motion::keepTurning(rays.object(), 24);
    // The cash stays bright over the backdrop, where the banking coins fly to.
    if (auto* hub = w.findObjectOfType<game::GameManager>(true); hub && hub->TotalCash)
        cashPill(w, root, {-200, -100}).object().addComponent<MirrorLabel>().source = hub->TotalCash;
    // Added before its two panels exist. The root is switched off at the end, so the next enabling
    // finds both references set.
    auto& choice = root.addComponent<RunnerLevelEndChoice>();
    choice.slider = buildSliderPanel(w, root, runner);
    choice.needle = buildNeedlePanel(w, root);
    // The income multiplier the bank shows beside the cash, over the coins' flight.
    auto& multiplier = ui::label(w, "MultiplierText", canvas, {0.5f, 1}, {0, -300}, {400, 120}, "x1.0", 90);
    // This label hangs on the canvas and not on the root, so hiding the panel doesn't hide it. It
    // starts inactive and is handed to the runner.
    multiplier.color = palette::Gold.top;
    multiplier.raycastTarget = false;
    multiplier.object().setActive(false);
    runner.MultiplierText = &multiplier;
    root.setActive(false);
    return root;
}

}  // namespace content
