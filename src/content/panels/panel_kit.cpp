/*
 * Builds a panel's card as a nested stack: the ribbon is a child of the card and the title a child
 * of the ribbon, so moving or scaling the card carries all three. The general builder takes its
 * sizes, colours and text from one look struct, and the level-complete card is that same call with
 * its own values.
 */
#include "content/panels/panel_kit.h"

#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/ui/icons.h"

namespace content::ui {

namespace eui = engine::ui;

// Fields not named here keep the struct's defaults, such as the 16-unit lip. The ribbon, 980 wide
// on a 900 card, sticks out 40 at both sides.
TitledCard levelCompleteCard(engine::World& world, engine::Object& panel) {
    return titledCard(world, panel,
                      {.size = {900, 860},
                       .at = {0, 100},
                       .ribbon = palette::Pink,
                       .ribbonSize = {980, 170},
                       .ribbonRise = 10,
                       .title = "LEVEL COMPLETE!",
                       .titleSize = {940, 140},
                       .titleFont = 86,
                       .titleRaise = 6});
}

TitledCard titledCard(engine::World& world, engine::Object& parent, const TitledCardLook& look) {
    auto& body = card(world, look.name, parent, look.size, look.at);
    auto& ribbon = element(world, "Ribbon", body.object(), {0.5f, 1}, look.ribbonSize, {0, look.ribbonRise})
                       .addComponent<eui::Image>();
    ribbon.color = look.ribbon.top;
    ribbon.colorBottom = look.ribbon.bottom;
    ribbon.lipHeight = look.ribbonLip;
    ribbon.lipColor = look.ribbon.lip;
    auto& title = label(world, "Title", ribbon.object(), {0.5f, 0.5f}, {0, look.titleRaise}, look.titleSize,
                        look.title, look.titleFont);
    return {body, ribbon, title};
}

eui::Button& closeButton(engine::World& world, const std::string& name, engine::Object& card) {
    auto& close = button(world, name, card, {1, 1}, {-40, -40}, {140, 140}, eui::ButtonColor::Pink, "");
    close.icon = eui::icons::Close;
    return close;
}

}  // namespace content::ui
