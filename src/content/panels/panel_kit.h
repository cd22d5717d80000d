#pragma once
// The pieces most panels are made of, built one way: the rounded white card with a coloured
// ribbon across its top edge and the title on the ribbon, and the close button in the card's
// corner. Object names ("Ribbon", "Title") are what the game and the tests find them by.
// Screen units (1080 wide, y up).

#include <glm/vec2.hpp>
#include <string>

#include "content/art/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content::ui {

/// How a titled card looks. The defaults are the usual dialog's.
struct TitledCardLook {
    std::string name = "Card";             ///< the card's object
    glm::vec2 size{860, 760};              ///< the card
    glm::vec2 at{0, 0};                    ///< the card's centre from its parent's
    palette::Face ribbon = palette::Blue;  ///< the panel's accent
    glm::vec2 ribbonSize{940, 160};        ///< wider than the card: it overhangs both sides
    float ribbonRise = 40;                 ///< the ribbon's top above the card's
    float ribbonLip = 16;                  ///< the ribbon's darker lip under its face
    std::string title;
    glm::vec2 titleSize{880, 130};  ///< the title's rect on the ribbon
    float titleFont = 92;           ///< screen units per em
    float titleRaise = 8;           ///< the title's centre above the ribbon's, clear of the lip
};

/// The parts of a titled card, for the panel to fill and bind.
struct TitledCard {
    engine::ui::Image& card;
    engine::ui::Image& ribbon;
    engine::ui::Text& title;
};

/// A card under `parent`, its "Ribbon" and the ribbon's "Title" label, in that order.
TitledCard titledCard(engine::World& world, engine::Object& parent, const TitledCardLook& look);

/// The card of both level-complete panels (the shooting run's needle and the runner's
/// multipliers), under the pink "LEVEL COMPLETE!" ribbon.
TitledCard levelCompleteCard(engine::World& world, engine::Object& panel);

/// The pink close button (a cross) in the top right corner of `card`; unbound.
engine::ui::Button& closeButton(engine::World& world, const std::string& name, engine::Object& card);

}  // namespace content::ui
