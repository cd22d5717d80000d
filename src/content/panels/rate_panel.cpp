/*
 * Builds two separate pieces of interface: a hidden rating panel with the settings button that
 * opens it, and a promotion slot that plays trailers on the menu. In both, small press components
 * and button callbacks only pass taps on to a game component, RateScript or
 * CrossPromotionVideoController, which holds the rules. The builders create that component, fill
 * its fields with the parts it works on, and give each callback a reference that is tested at the
 * tap. Star pictures are painted on a worker and shared along the row.
 */
#include "content/panels/rate_panel.h"

#include <memory>
#include <string>

#include "content/art/palette.h"
#include "content/panels/panel_art.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/core/workers.h"
#include "engine/core/world.h"
#include "engine/ui/icons.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/video_player.h"
#include "game/services/cross_promotion.h"
#include "game/shell/game_manager.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::Ref;
using engine::World;

constexpr int kStars = 5;
// Centres are 146 apart and stars 132 wide, so neighbours have 14 units between them.
constexpr float kStarSide = 132, kStarGap = 146;

/// A star slot or its lit star: tells the panel which star was tapped.
struct RateStarPress : engine::Component, eui::PointerHandler {
    Ref<game::RateScript> panel;
    // Counts from 0, so the fifth star sends 4.
    int star = 0;
    bool lit = false;  ///< the lit star over the slot
    void onPointerClick(const eui::PointerEvent&) override {
        if (!panel) return;
        // The slot and its lit star carry this same component with the same index; the flag alone
        // decides which of the script's two handlers hears the tap.
        if (lit)
            panel->OnClickYellowStar(star);
        else
            panel->OnclickStar(star);
    }
};

/// The promotion slot takes the tap wherever it lands on its frame.
struct PromotionPress : engine::Component, eui::PointerHandler {
    Ref<game::CrossPromotionVideoController> controller;
    void onPointerClick(const eui::PointerEvent&) override {
        if (controller) controller->OnClickCrossPromotion();
    }
};

/// A star picture at this screen's scale, painted at once on a worker; every star of the row
/// shows the same one (one texture).
SharedPicture paintStar(World& w, bool lit) {
    // The scale is read from the world in the capture, before the job starts, so the worker holds
    // just a size and a flag and never touches the world. share() lets several images hold the one
    // result.
    return engine::Workers::shared()
        .run([side = scaledPixels(256, pictureScale(w)), lit] {
            // Const because all the stars of one kind read this same picture.
            return std::make_shared<const engine::render::Image>(starPicture(side, lit));
        })
        .share();
}

eui::Image& starImage(World& w, const std::string& name, Object& parent, glm::vec2 at,
                      const SharedPicture& picture) {
    auto& image =
        ui::element(w, name, parent, {0.5f, 0.5f}, {kStarSide, kStarSide}, at).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Sprite;
    // The picture may still be in the making here, so the image gets the shared result to wait on
    // instead of a finished sprite.
    spriteWhenShown(image, picture);
    return image;
}

}  // namespace

// The hub's SettingList must be set before this call, since the opening button is built on it.
Object& buildRatePanel(World& w, Object& canvas, game::GameManager& hub) {
    Object& panel = ui::fullScreen(w, "RatePannel", canvas);
    ui::backdrop(w, "Backdrop", panel);
    ui::TitledCard titled = ui::titledCard(w, panel,
                                           {.name = "RateCard",
                                            .size = {900, 860},
                                            .ribbon = palette::Gold,
                                            .ribbonSize = {820, 160},
                                            .title = "RATE US",
                                            .titleSize = {760, 130}});
    Object& card = titled.card.object();
    motion::exitBy(motion::popIn(card));
    auto& rate = panel.addComponent<game::RateScript>();

    auto& ask =
        ui::label(w, "Question", card, {0.5f, 1}, {0, -190}, {820, 90}, "How do you like Ardentfall?", 54);
    ask.color = palette::Navy;
    ask.outlineWidth = 0;

    // Both paintings start once, ahead of the loop: five slots share one and five lit stars the
    // other, so two pictures serve ten images.
    const SharedPicture unlit = paintStar(w, false), lit = paintStar(w, true);
    Object& row = ui::element(w, "Stars", card, {0.5f, 0.5f}, {kStarGap * kStars, kStarSide}, {0, 60});
    for (int i = 0; i < kStars; ++i) {
        // With five stars this is (i - 2) * 146, giving -292, -146, 0, 146 and 292. The row stays
        // centred for another kStars too: four would start at -219.
        glm::vec2 at{(float(i) - float(kStars - 1) * 0.5f) * kStarGap, 0};
        eui::Image& slot = starImage(w, "RateStar" + std::to_string(i), row, at, unlit);
        auto& press = slot.object().addComponent<RateStarPress>();
        press.panel = &rate;
        press.star = i;
        // A child at the slot's centre and of the same size, so it covers the slot exactly and
        // moves with it.
        eui::Image& yellow = starImage(w, "YellowStar", slot.object(), {0, 0}, lit);
        auto& litPress = yellow.object().addComponent<RateStarPress>();
        litPress.panel = &rate;
        litPress.star = i;
        litPress.lit = true;
        yellow.object().setActive(false);
        // Added in index order, so entry i is the lit star over slot i, the same number both
        // presses send. The slots themselves are not in this list.
        rate.allStars.emplace_back(&yellow);
    }

    // THANKS and the RATE button below have the same place and size, so they would cover each
    // other if shown together. The script receives both objects to switch between them.
    auto& thanks =
        ui::button(w, "ThanksBtn", card, {0.5f, 0}, {0, 270}, {500, 150}, eui::ButtonColor::Green, "THANKS");
    thanks.onClick.bind([r = Ref(rate)] {
        if (r) r->OnClickThanksBtn();
    });
    auto& store =
        ui::button(w, "RateBtn", card, {0.5f, 0}, {0, 270}, {500, 150}, eui::ButtonColor::Green, "RATE");
    store.icon = eui::icons::Star;
    store.onClick.bind([r = Ref(rate)] {
        if (r) r->OnClickRate();
    });
    auto& noThanks = ui::button(w, "NothanksBtn", card, {0.5f, 0}, {0, 100}, {400, 130},
                                eui::ButtonColor::Grey, "NO THANKS");
    noThanks.labelSize = 44;
    noThanks.onClick.bind([r = Ref(rate)] {
        if (r) r->OnClickNoThanks();
    });
    // The script gets whole objects, not Button components, so switching one off takes its face
    // and label along.
    rate.ThanksBtn = &thanks.object();
    rate.RateBtn = &store.object();
    rate.NothanksBtn = &noThanks.object();
    panel.setActive(false);

    // Beside the privacy button at the foot of the settings card. The settings hold the game
    // still; they close first, so the panel's moment to show its way out runs.
    auto& open = ui::button(w, "RateUs_Btn", *hub.SettingList, {0.5f, 0}, {210, 150}, {380, 130},
                            eui::ButtonColor::Orange, "RATE US");
    open.icon = eui::icons::Star;
    // This button lives on the settings card, outside the panel, so it tests the hub and the panel
    // separately at each click.
    open.onClick.bind([p = Ref<Object>(panel), h = Ref<game::GameManager>(hub)] {
        if (h) h->OnClickSettingBack();
        if (p) p->setActive(true);
    });
    return panel;
}

Object& buildCrossPromotion(World& w, Object& menu) {
    // In line with the side buttons above it: a phone-shaped frame, the trailer on its screen
    // and a caption strip under it.
    Object& slot = ui::element(w, "CrossPromotion", menu, {0, 1}, {194, 400}, {110, -995});
    // With the pivot in the middle, the position is the frame's centre: 194 wide at x 110, it
    // spans 13 to 207 from the menu's left edge.
    slot.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& frame = slot.addComponent<eui::Image>();
    frame.color = palette::Navy;
    frame.cornerRadius = 26;
    frame.lipHeight = 10;
    frame.lipColor = palette::NavyLight;
    frame.shadow = 12;
    // The screen is 18 units narrower than the frame, which leaves a 9 unit border at each side.
    auto& screen = ui::element(w, "Trailer", slot, {0.5f, 1}, {176, 313}, {0, -9}).addComponent<eui::Image>();
    screen.shape = eui::ShapeKind::Sprite;
    screen.color = palette::White;
    // The picture lets taps through to the frame behind it, whose object carries PromotionPress.
    screen.raycastTarget = false;
    auto& player = screen.object().addComponent<eui::VideoPlayer>();
    auto& caption = ui::label(w, "Caption", slot, {0.5f, 0}, {0, 16}, {186, 56}, "NEW GAME", 30);
    caption.color = palette::Yellow.top;

    auto& controller = slot.addComponent<game::CrossPromotionVideoController>();
    controller.player = &player;
    // The trailers keep the order of kSiblings, so a position in videos names the same game in
    // both lists.
    for (const game::SiblingGame& sibling : game::CrossPromotionVideoController::kSiblings)
        controller.videos.emplace_back(sibling.trailer);
    slot.addComponent<PromotionPress>().controller = &controller;
    motion::swingIn(slot, 0.15f);
    return slot;
}

}  // namespace content
