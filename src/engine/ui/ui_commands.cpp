/*
 * Registers the "press" command, which finds an object by name and acts on it as a tap would. A
 * Button is clicked directly and a locked Slider is refused; other objects, and usable sliders,
 * get pointer events at their centre through their active handlers.
 */
#include "engine/ui/ui_commands.h"

#include "engine/core/debug/script_driver.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine::ui {

namespace {

std::string press(World& world, const std::string& name) {
    Object* o = world.find(name);
    // find has already missed here; the second lookup only picks the message.
    if (!o)
        return ScriptDriver::fail(world.findIncludingInactive(name) ? name + " is inactive"
                                                                    : name + " is missing");
    if (auto* button = o->getComponent<Button>()) {
        if (!button->click()) return ScriptDriver::fail(name + " is not interactable");
        return "";
    }
    // A locked slider drops the press silently in follow, so it is caught here to report an error.
    // A usable one goes on and lands mid-track: 0.5 for limits 0 and 1.
    if (auto* slider = o->getComponent<Slider>(); slider && !slider->isInteractable())
        return ScriptDriver::fail(name + " is not interactable");
    // Any other element hears a press, a release and a click, as from the finger.
    std::vector<PointerHandler*> handlers;
    for (auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
            handlers.push_back(h);
    if (handlers.empty()) return ScriptDriver::fail(name + " is not an interface element");
    // As from a finger at the element's centre.
    ElementFrame f = frameOf(*o);
    // center() is in local units from the pivot, so it has to go through toScreen before it can
    // serve as a pointer position.
    glm::vec2 center = glm::vec2(f.toScreen * glm::vec4(f.center(), 0, 1));
    PointerEvent e{center, {}, center, o};
    for (auto* h : handlers) h->onPointerDown(e);
    for (auto* h : handlers) h->onPointerUp(e);
    for (auto* h : handlers) h->onPointerClick(e);
    return "";
}

}  // namespace

void addUiCommands(ScriptDriver& driver, World& world) {
    // The command holds the world by reference, so the world must outlive its use.
    driver.addCommand("press", "NAME", 1,
                      [&world](const ScriptDriver::Args& args) { return press(world, args[0]); });
}

}  // namespace engine::ui
