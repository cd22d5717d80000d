/*
 * Builds the hidden panel where the player picks a numeral style, as three cards on a titled card.
 * One index ties everything together: it selects a card's sample and name, its place in the row,
 * the value its button sends to the picker and the picker's entry for its highlight. Reordering
 * the styles therefore means changing both text tables together and checking what the picker does
 * with each index.
 */
#include "content/panels/numerals_panel.h"

#include "content/art/palette.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::World;
using game::ModernNumberSelecter;

namespace {

void styleCard(World& w, Object& card, ModernNumberSelecter& picker, int index) {
    static constexpr const char* kSamples[] = {"123", "\xD9\xA1\xD9\xA2\xD9\xA3",
                                               "\xE0\xA5\xA7\xE0\xA5\xA8\xE0\xA5\xA9"};
    static constexpr const char* kNames[] = {"ENGLISH", "ARABIC", "HINDI"};
    // Centres the row on the middle card: indices 0, 1 and 2 land at -270, 0 and 270, which leaves
    // 14 units between the 256-wide glows.
    float x = float(index - 1) * 270.0f;
    // Created before the face so that it lies behind it. It is 30 units larger each way, so a
    // 15-unit border shows around the card.
    auto& glow =
        ui::element(w, "CardImage", card, {0.5f, 0.5f}, {256, 336}, {x, 40}).addComponent<eui::Image>();
    glow.color = palette::Green.top;
    glow.colorBottom = palette::Green.bottom;
    glow.cornerRadius = 44;
    glow.raycastTarget = false;
    auto& face = ui::element(w, "Face", card, {0.5f, 0.5f}, {226, 306}, {x, 40}).addComponent<eui::Image>();
    face.color = palette::NumeralCardTop;
    face.colorBottom = palette::NumeralCardFoot;
    face.cornerRadius = 34;
    face.raycastTarget = false;
    // Devanagari digits are wider than the others: the sample shrinks to its card.
    auto& sample = ui::fitWidth(
        ui::label(w, "Sample", face.object(), {0.5f, 0.5f}, {0, 20}, {200, 140}, kSamples[index], 96));
    sample.color = palette::NumeralSample;
    sample.outlineColor = palette::NumeralSampleOutline;
    sample.outlineWidth = 10;
    auto& pick = ui::button(w, kNames[index], card, {0.5f, 0.5f}, {x, -230}, {240, 130},
                            eui::ButtonColor::Blue, kNames[index]);
    pick.labelSize = 40;
    // The button holds a checked reference, so a click does nothing once the picker is gone.
    pick.onClick.bind([p = engine::Ref(picker), index] {
        if (p) p->OnClickSelectNumBtns(index);
    });
    Object& tick = ui::element(w, "SelectButtonTick", pick.object(), {1, 1}, {64, 64}, {14, 14});
    auto& disc = tick.addComponent<eui::Image>();
    disc.shape = eui::ShapeKind::Circle;
    disc.color = palette::Green.top;
    disc.colorBottom = palette::Green.bottom;
    disc.raycastTarget = false;
    ui::label(w, "Check", tick, {0.5f, 0.5f}, {0, 0}, {60, 60}, eui::encodeUtf8(eui::icons::Check), 48)
        .outlineWidth = 0;
    // Stored by index, not appended, so the entry matches the number the button sends.
    picker.modernNumberData[std::size_t(index)] = {&glow.object(), &tick};
}

}  // namespace

Object& buildNumeralsPanel(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "ModernNumPannel", canvas);
    // Switched off before the picker is added, so the picker is not enabled while its cards are
    // still missing.
    panel.setActive(false);
    ui::backdrop(w, "Backdrop", panel);
    Object& card = ui::titledCard(w, panel,
                                  {.size = {900, 720},
                                   .at = {0, 160},
                                   .ribbon = palette::Purple,
                                   .ribbonSize = {960, 160},
                                   .title = "NUMERALS",
                                   .titleSize = {700, 130}})
                       .card.object();
    auto& picker = panel.addComponent<ModernNumberSelecter>();
    // The count must match the sample and name tables, which are read without a bounds check.
    for (int i = 0; i < 3; ++i) styleCard(w, card, picker, i);
    // The card's exit hides the panel.
    motion::closeBy(ui::closeButton(w, "ModernNumBack", card), motion::popIn(card), {});
    hub.ModernNumPannel = &panel;
    return panel;
}

}  // namespace content
