/*
 * Connects the game's rules to the interface: writes labels and fills, turns decorations and
 * answers questions about presses, reporting nothing selected or hit when the world has no
 * UiSystem.
 */
#include "game/common/ui_types.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/ui/ui_system.h"

namespace game {

void setLabel(Label& label, std::string_view text) { label.text = std::string(text); }

// Shares outside the range are clamped, so 1.3 is stored as 1 and -0.2 as 0.
void setFill(FillImage& image, float amount) { image.fill.amount = std::clamp(amount, 0.0f, 1.0f); }

float fillOf(const FillImage& image) { return image.fill.amount; }

void turnWhileShown(const engine::Ref<engine::Object>& object, float degreesPerSecond, float seconds) {
    if (!object || !object->activeInHierarchy()) return;
    engine::Transform& t = object->transform();
    // Multiplying on the right turns about the object's own z axis; 90 degrees per second for 0.5
    // seconds adds 45 degrees.
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degreesPerSecond * seconds), glm::vec3(0, 0, 1)));
}

bool hasEventSystem(const engine::World& world) { return engine::ui::UiSystem::of(world) != nullptr; }

engine::Object* currentSelection(const engine::World& world) {
    auto* ui = engine::ui::UiSystem::of(world);
    return ui ? ui->selected() : nullptr;
}

bool pointerOverUi(const engine::World& world, glm::vec2 point) {
    auto* ui = engine::ui::UiSystem::of(world);
    return ui && ui->raycast(point) != nullptr;
}

}  // namespace game
