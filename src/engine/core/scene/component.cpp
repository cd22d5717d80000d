/*
 * Forwards a component's requests to the object it sits on and to that object's world. Routines
 * and delayed calls are handed over with the component itself, so they can be cancelled per
 * component. Calls that go through object_ need the component to be attached first; setEnabled and
 * isActiveAndEnabled check for that themselves.
 */
#include "engine/core/scene/component.h"

#include "engine/core/world.h"

namespace engine {

// A copy is a fresh component: it has no object yet and has run none of its moments.
Component::Component(const Component& other)
    : HandleTarget(other), enabled_(other.enabled_), order_(other.order_) {}

Component::~Component() = default;

World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }
bool Component::compareTag(std::string_view tag) const { return object_->compareTag(tag); }

// Setting the same value again does nothing, so the world hears of real changes only; before
// attachment just the flag changes.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) world().componentEnabledChanged(*this);
}

// Also false once destroying_ is set, even while the object is still active.
bool Component::isActiveAndEnabled() const {
    return object_ && enabled_ && object_->activeInHierarchy() && !destroying_;
}

RoutineId Component::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopAllRoutines() { world().stopRoutines(*this); }

void Component::addDelayedCall(std::string_view name, std::function<void()> call, float delay, float repeat) {
    world().addDelayedCall(*this, name, std::move(call), delay, repeat);
}
void Component::cancelInvoke() { world().cancelDelayedCalls(*this, {}); }
void Component::cancelInvoke(std::string_view name) { world().cancelDelayedCalls(*this, name); }
bool Component::isInvoking() const { return world().hasDelayedCall(*this, {}); }
bool Component::isInvoking(std::string_view name) const { return world().hasDelayedCall(*this, name); }

}  // namespace engine
