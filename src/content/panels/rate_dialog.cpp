/*
 * Builds a five-star rating dialog in code and registers its builder under two resource names, so
 * nothing is made until one of them is asked for. One listener component on the dialog's root
 * receives the star taps and both button clicks, and the builder hands it pointers to the parts it
 * works on. The listener is added before the stars and buttons, since they keep references to it.
 */
#include "content/panels/rate_dialog.h"

#include <fmt/format.h>

#include "content/art/palette.h"
#include "content/panels/panel_kit.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/ui/icons.h"
#include "engine/ui/pointer_events.h"
#include "game/services/plugin_callbacks_manager.h"
#include "game/services/rate_dialog.h"

namespace content {
namespace {

namespace eui = engine::ui;
using engine::Object;
using engine::World;

/// A star that tells the dialog it was chosen; a plain image, so no button face covers it.
struct StarPress : engine::Component, eui::PointerHandler {
    engine::Ref<game::NativeAndroidRateDialogListener> dialog;
    void onPointerClick(const eui::PointerEvent&) override {
        // The star passes its own object instead of a number; the builder names the objects 0 to 4
        // and lists them in that order. A star with no dialog set ignores the tap.
        if (dialog) dialog->starsClicked(object());
    }
};

eui::Image& star(World& w, const std::string& name, Object& parent, glm::vec2 at, glm::vec4 color) {
    auto& image = ui::element(w, name, parent, {0.5f, 0.5f}, {130, 130}, at).addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Icon;
    image.icon = eui::icons::Star;
    image.color = color;
    return image;
}

Object& buildRateDialog(World& w) {
    // An object named Canvas is reused if the world has one; otherwise a new canvas is made to
    // hold the dialog.
    Object* canvas = w.find("Canvas");
    Object& root = canvas ? *canvas : ui::canvas(w);
    Object& dialog = ui::fullScreen(w, "NativeAndroidRateDialogMenu", root);
    ui::backdrop(w, "Backdrop", dialog);
    ui::TitledCard titled = ui::titledCard(w, dialog,
                                           {.size = {880, 760},
                                            .ribbon = palette::Gold,
                                            .title = "Enjoying Ardentfall?",
                                            .titleSize = {880, 120},
                                            .titleFont = 72});
    Object& card = titled.card.object();
    motion::exitBy(motion::popIn(card));
    auto& listener = dialog.addComponent<game::NativeAndroidRateDialogListener>();
    listener.title = &titled.title;
    // Hidden looks the stars copy: unlit and lit.
    Object& looks = w.createObject("Looks", &card);
    looks.setActive(false);
    listener.passiveStar = &star(w, "Passive", looks, {0, 0}, palette::StarUnlit);
    listener.activeStar = &star(w, "Active", looks, {0, 0}, palette::StarLit);
    for (int i = 0; i < 5; ++i) {
        // Centres fall at -280, -140, 0, 140 and 280, and stars 130 wide leave 10 units between
        // them. The start of -280 is half of the four steps, so another count of stars needs
        // another start.
        auto& s = star(w, fmt::format("{}", i), card, {-280.0f + 140.0f * float(i), 40}, palette::StarUnlit);
        listener.stars.push_back(&s);
        s.object().addComponent<StarPress>().dialog = &listener;
    }
    auto& rate =
        ui::button(w, "Rate", card, {0.5f, 0}, {-190, 130}, {340, 150}, eui::ButtonColor::Green, "RATE");
    // The click holds a reference it can test, and does nothing once that is empty.
    rate.onClick.bind([owner = engine::Ref(listener)] {
        if (owner) owner->rateInStoreClicked();
    });
    listener.rateButton = &rate;
    auto& later =
        ui::button(w, "Later", card, {0.5f, 0}, {190, 130}, {340, 150}, eui::ButtonColor::Blue, "LATER");
    later.onClick.bind([owner = engine::Ref(listener)] {
        if (owner) owner->laterBtnClicked();
    });
    Object& thanks = ui::element(w, "Thanks", card, {0.5f, 0.5f}, {800, 100}, {0, -90});
    auto& text = thanks.addComponent<eui::Text>();
    text.text = "Thank you! Rate us in the store";
    text.fontSize = 48;
    text.color = palette::Green.bottom;
    thanks.setActive(false);
    listener.finalPanel = &thanks;
    return dialog;
}

}  // namespace

// Stores the function under both keys and builds nothing yet; a second call writes the same two
// entries again.
void registerRateDialog() {
    game::PluginCallBacksManager::resources[std::string(game::PluginCallBacksManager::kRateDialogResource)] =
        buildRateDialog;
    // The test listener asks for the portrait form by its own name; this dialog fits both.
    game::PluginCallBacksManager::resources["PotraitNativeAndroidRateDialogMenu"] = buildRateDialog;
}

}  // namespace content
