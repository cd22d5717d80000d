#include "content/panels/skins_panel.h"

#include <fmt/format.h>

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/render/color.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/pointer_events.h"
#include "game/common/cash_text.h"
#include "game/run/player/player_skins.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::World;
using game::kSkinPrice;
using game::SkinData;
using game::SkinSelecter;

// --- The panel ---

namespace {

/// A tap on a card chooses its skin; a plain image, so no button face covers the card's art.
struct SkinCardPress : engine::Component, eui::PointerHandler {
    engine::Ref<SkinSelecter> shop;
    int index = 0;
    void onPointerClick(const eui::PointerEvent&) override {
        if (shop) shop->OnClickSelection(index);
    }
};

/// A skin's 3D digits as its card or showcase shows them, painted on a worker thread: with the
/// scene, or (given `paintWith`) once that panel is first shown.
void skinSample(World& w, Object& parent, const std::string& text, glm::vec2 size, std::size_t skin,
                glm::vec2 at = {0, 0}, Object* paintWith = nullptr) {
    auto& image = ui::element(w, "Digits", parent, {0.5f, 0.5f}, size, at).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Sprite;
    image.raycastTarget = false;
    const float scale = pictureScale(w);
    const engine::render::GlyphSkin& look = game::kPlayerSkins[skin].look;
    if (paintWith)
        spriteWhenShown(
            image, [text, size, &look, scale] { return digitSampleJob(text, look, size, scale); },
            *paintWith);
    else
        spriteWhenShown(image, digitSampleJob(text, look, size, scale));
}

eui::Image& face(World& w, const std::string& name, Object& parent, glm::vec2 size, glm::vec2 at,
                 const palette::Face& colors, float radius) {
    auto& image = ui::element(w, name, parent, {0.5f, 0.5f}, size, at).addComponent<eui::Image>();
    image.color = colors.top;
    image.colorBottom = colors.bottom;
    image.lipColor = colors.lip;
    image.lipHeight = 12;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

/// One card of the grid and its pieces; `sample` is its big sample in the showcase.
void buildCard(World& w, Object& grid, SkinSelecter& shop, int index, Object& sample) {
    const glm::vec2 cardSize{270, 228};
    glm::vec2 at{float(index % 3 - 1) * 292.0f, float(1 - index / 3) * 246.0f};
    Object& slot = ui::element(w, fmt::format("Skin{}", index), grid, {0.5f, 0.5f}, cardSize, at);
    auto& hit = slot.addComponent<eui::Image>();
    hit.color = glm::vec4(0);
    auto& press = slot.addComponent<SkinCardPress>();
    press.shop = &shop;
    press.index = index;
    SkinData data;
    data.SkinHover =
        &face(w, "SkinHover", slot, cardSize + glm::vec2(26), {0, -4}, palette::Green, 44).object();
    // The roulette's highlight: a gold frame round the card, as the chosen one's green.
    Object& hover =
        face(w, "HoverImage", slot, cardSize + glm::vec2(34), {0, -4}, palette::BulletGold, 48).object();
    hover.setActive(false);
    face(w, "Card", slot, cardSize, {0, 0}, palette::Card, 36);
    skinSample(w, slot, "8", {200, 200}, std::size_t(index), {0, 6});
    Object& cover = face(w, "QuestionMark", slot, cardSize, {0, 0}, palette::LockedSkin, 36).object();
    auto& mark = ui::label(w, "Mark", cover, {0.5f, 0.5f}, {0, 8}, {160, 170}, "?", 160);
    mark.color = palette::LockedSkinMark;
    mark.outlineColor = palette::LockedSkin.lip;
    auto& lock =
        ui::label(w, "Lock", cover, {1, 0}, {-40, 40}, {60, 60}, eui::encodeUtf8(eui::icons::Lock), 46);
    lock.color = palette::LockedSkinMark;
    lock.outlineWidth = 0;
    data.QuestionMark = &cover;
    Object& tick = ui::element(w, "Tick", slot, {1, 1}, {76, 76}, {-10, -10});
    auto& disc = tick.addComponent<eui::Image>();
    disc.shape = eui::ShapeKind::Circle;
    disc.color = palette::Green.top;
    disc.colorBottom = palette::Green.bottom;
    disc.raycastTarget = false;
    auto& check =
        ui::label(w, "Check", tick, {0.5f, 0.5f}, {0, 0}, {70, 70}, eui::encodeUtf8(eui::icons::Check), 56);
    check.outlineWidth = 0;
    data.Tick = &tick;
    // Only the chosen card wears them: the shop shows them for it when it opens (a declined
    // card's opening switches its cover alone).
    tick.setActive(false);
    data.SkinHover->setActive(false);
    data.SkinNumberimage = &sample;
    shop.allskins.push_back(data);
    shop.HoverData.push_back({&hover, 0, &cover, index});
}

/// The big sample of the chosen skin on its podium, with the turning rays behind.
void buildShowcase(World& w, Object& panel, SkinSelecter& shop, std::vector<Object*>& samples) {
    Object& stage = ui::element(w, "Showcase", panel, {0.5f, 1}, {1000, 520}, {0, -210});
    auto& rays =
        ui::element(w, "Spiral", stage, {0.5f, 0.5f}, {1500, 1500}, {0, 40}).addComponent<eui::Image>();
    rays.shape = eui::ShapeKind::Sprite;
    rays.raycastTarget = false;
    spriteWhenShown(rays, panelRays(pictureScale(w)));
    shop.spiralImage = &rays.object();
    auto& podium =
        ui::element(w, "Podium", stage, {0.5f, 0.5f}, {760, 260}, {0, -150}).addComponent<eui::Image>();
    podium.shape = eui::ShapeKind::Sprite;
    podium.raycastTarget = false;
    // Painted once per process: every load of the scene shows the same podium.
    spriteWhenShown(podium, panelPodium({760, 260}, pictureScale(w)));
    // The showcase shows one sample at a time: the chosen skin's is painted with the scene, to be
    // there when the shop opens; the others (a few megabytes together) once the shop first opens.
    const int chosen = SkinSelecter::chosenSkin(w);
    for (int i = 0; i < int(game::kPlayerSkinCount); ++i) {
        Object& sample = ui::element(w, fmt::format("Sample{}", i), stage, {0.5f, 0.5f}, {700, 360}, {0, 50});
        skinSample(w, sample, "128", {640, 340}, std::size_t(i), {0, 0}, i == chosen ? nullptr : &panel);
        sample.setActive(false);
        samples.push_back(&sample);
    }
}

void buildTopBar(World& w, Object& panel, SkinSelecter& shop, game::GameManager& hub) {
    auto& back =
        ui::button(w, "SkinBack", panel, {0, 1}, {110, -110}, {140, 140}, eui::ButtonColor::Blue, "");
    back.icon = eui::icons::ArrowBack;
    ui::label(w, "Title", panel, {0.5f, 1}, {-40, -45}, {420, 130}, "SKINS", 100);
    shop.CashText = &cashPill(w, panel, {-200, -110});
}

/// The cards rise in under the showcase as it grows in; the way back sinks them, then the hub
/// closes the shop.
void buildMotion(Object& panel, game::GameManager& hub) {
    Object* showcase = panel.find("Showcase");
    Object* tray = panel.find("Grid");
    Object* buy = panel.find("PurchaseBtn");
    Object* back = panel.find("SkinBack");
    if (!showcase || !tray || !buy || !back) return;
    motion::growIn(*showcase, 0.85f, 0.35f);
    motion::riseIn(*buy, 700, 0.05f);
    motion::sinkBy(panel, *back->getComponent<eui::Button>(), motion::riseIn(*tray, 1300),
                   [&hub] { hub.OnclickSkinSelect_BtnBack(); });
}

void buildBuy(World& w, Object& panel, SkinSelecter& shop) {
    auto& buy =
        ui::button(w, "PurchaseBtn", panel, {0.5f, 0}, {0, 300}, {680, 170}, eui::ButtonColor::Green, "");
    ui::label(w, "Buy", buy.object(), {0.5f, 0.5f}, {-190, 4}, {200, 100}, "BUY", 76);
    auto& note = ui::label(w, "Cash", buy.object(), {0.5f, 0.5f}, {-20, 4}, {110, 110},
                           eui::encodeUtf8(eui::icons::Payments), 90);
    note.color = palette::Green.top;
    ui::label(w, "Price", buy.object(), {0.5f, 0.5f}, {160, 4}, {240, 100}, game::cashText(kSkinPrice), 76);
    buy.onClick.bind([s = engine::Ref(shop)] {
        if (s) s->OnClickPurchaseSkin();
    });
    shop.PurchaseBtn = &buy;
    Object& notice = ui::element(w, "NotEnCahs", panel, {0.5f, 0}, {640, 100}, {0, 450});
    auto& pill = notice.addComponent<eui::Image>();
    pill.color = palette::Pink.bottom;
    pill.cornerRadius = 50;
    ui::label(w, "Text", notice, {0.5f, 0.5f}, {0, 0}, {600, 80}, "NOT ENOUGH CASH", 54);
    notice.setActive(false);
    shop.NotEnCahs = &notice;
}

}  // namespace

Object& buildSkinsPanel(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "SkinPannel", canvas);
    panel.setActive(false);  // before the shop joins, so it first opens when the hub shows it
    auto& sky = panel.addComponent<eui::Image>();
    sky.shape = eui::ShapeKind::Rect;
    sky.color = palette::SkinSkyTop;
    sky.colorBottom = palette::SkinSkyFoot;
    auto& shop = panel.addComponent<SkinSelecter>();
    std::vector<Object*> samples;
    buildShowcase(w, panel, shop, samples);
    buildTopBar(w, panel, shop, hub);
    // Between the showcase and the buy button, clear of the banner.
    auto& tray = face(w, "Grid", panel, {930, 780}, {0, 0}, palette::SkinTray, 56);
    tray.object().getComponent<eui::RectTransform>()->place({0.5f, 0}, {930, 780}, {0, 420});
    for (int i = 0; i < int(game::kPlayerSkinCount); ++i)
        buildCard(w, tray.object(), shop, i, *samples[std::size_t(i)]);
    buildBuy(w, panel, shop);
    buildMotion(panel, hub);
    hub.SkinPannel = &panel;
    return panel;
}

}  // namespace content
