#pragma once
// The interface pieces the game's rules touch, behind one header: labels, fill images, buttons
// and the interface's current selection. The rules only write a label's text, an image's fill
// amount and a button's interactable flag, and ask whether a press belongs to the interface;
// everything about looks stays with content and the engine's interface module.

#include <glm/vec2.hpp>
#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace game {

using Label = engine::ui::Text;       ///< a text on screen
using FillImage = engine::ui::Image;  ///< an image that shows a share of itself (progress bars)
using Button = engine::ui::Button;    ///< a pressable element; content binds onClick

void setLabel(Label& label, std::string_view text);
/// Sets the share shown, 0 to 1 (content chooses the fill method).
void setFill(FillImage& image, float amount);
float fillOf(const FillImage& image);

/// Turns `object` about its own z axis by `degreesPerSecond` for `seconds`, while it is shown:
/// the decorative spirals behind the panels' prizes.
void turnWhileShown(const engine::Ref<engine::Object>& object, float degreesPerSecond, float seconds);

/// The scene has an event system (the interface service) to ask about presses.
bool hasEventSystem(const engine::World& world);
/// The element the last press selected, or null (a press on free screen clears it).
engine::Object* currentSelection(const engine::World& world);
/// An interface element that takes presses lies under `point` (screen units).
bool pointerOverUi(const engine::World& world, glm::vec2 point);

}  // namespace game
