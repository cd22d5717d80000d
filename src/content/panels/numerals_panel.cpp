#include "content/panels/numerals_panel.h"

#include "content/panels/ui_build.h"
#include "engine/render/color.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::World;
using engine::render::hexColor;
using game::ModernNumberSelecter;

namespace {

void styleCard(World& w, Object& card, ModernNumberSelecter& picker, int index) {
    static constexpr const char* kSamples[] = {"123", "\xD9\xA1\xD9\xA2\xD9\xA3", "\xE0\xA5\xA7\xE0\xA5\xA8\xE0\xA5\xA9"};
    static constexpr const char* kNames[] = {"ENGLISH", "ARABIC", "HINDI"};
    float x = float(index - 1) * 270.0f;
    auto& glow = ui::element(w, "CardImage", card, {0.5f, 0.5f}, {256, 336}, {x, 40}).addComponent<eui::Image>();
    glow.color = hexColor("7DF04F");
    glow.colorBottom = hexColor("22C03C");
    glow.cornerRadius = 44;
    glow.raycastTarget = false;
    auto& face = ui::element(w, "Face", card, {0.5f, 0.5f}, {226, 306}, {x, 40}).addComponent<eui::Image>();
    face.color = hexColor("E9EEFF");
    face.colorBottom = hexColor("CCD6F5");
    face.cornerRadius = 34;
    face.raycastTarget = false;
    // Devanagari digits are wider than the others: the sample shrinks to its card.
    auto& sample = ui::fitWidth(ui::label(w, "Sample", face.object(), {0.5f, 0.5f}, {0, 20}, {200, 140}, kSamples[index], 96));
    sample.color = hexColor("4FD2FF");
    sample.outlineColor = hexColor("0B2A78");
    sample.outlineWidth = 10;
    auto& pick = ui::button(w, kNames[index], card, {0.5f, 0.5f}, {x, -230}, {240, 130}, eui::ButtonColor::Blue, kNames[index]);
    pick.labelSize = 40;
    pick.onClick.bind([p = engine::Ref(picker), index] {
        if (p) p->OnClickSelectNumBtns(index);
    });
    Object& tick = ui::element(w, "SelectButtonTick", pick.object(), {1, 1}, {64, 64}, {14, 14});
    auto& disc = tick.addComponent<eui::Image>();
    disc.shape = eui::ShapeKind::Circle;
    disc.color = hexColor("7DF04F");
    disc.colorBottom = hexColor("22C03C");
    disc.raycastTarget = false;
    ui::label(w, "Check", tick, {0.5f, 0.5f}, {0, 0}, {60, 60}, eui::encodeUtf8(eui::icons::Check), 48).outlineWidth = 0;
    picker.modernNumberData[std::size_t(index)] = {&glow.object(), &tick};
}

}  // namespace

Object& buildNumeralsPanel(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::element(w, "ModernNumPannel", canvas, {0.5f, 0.5f}, {1080, 1920});
    panel.getComponent<eui::RectTransform>()->stretch();
    panel.setActive(false);
    ui::backdrop(w, "Backdrop", panel);
    auto& body = ui::card(w, "Card", panel, {900, 720}, {0, 160});
    Object& card = body.object();
    auto& ribbon = ui::element(w, "Ribbon", card, {0.5f, 1}, {960, 160}, {0, 40}).addComponent<eui::Image>();
    ribbon.color = hexColor("C58CFF");
    ribbon.colorBottom = hexColor("8A4DFF");
    ribbon.lipHeight = 16;
    ribbon.lipColor = hexColor("5A2BC0");
    ui::label(w, "Title", ribbon.object(), {0.5f, 0.5f}, {0, 8}, {700, 130}, "NUMERALS", 92);
    auto& picker = panel.addComponent<ModernNumberSelecter>();
    for (int i = 0; i < 3; ++i) styleCard(w, card, picker, i);
    auto& close = ui::button(w, "ModernNumBack", card, {1, 1}, {-40, -40}, {140, 140}, eui::ButtonColor::Pink, "");
    close.icon = eui::icons::Close;
    close.onClick.bind([p = engine::Ref(panel)] {
        if (p) p->setActive(false);
    });
    hub.ModernNumPannel = &panel;
    return panel;
}

}  // namespace content
