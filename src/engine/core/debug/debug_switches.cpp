/*
 * The switches live in one function-local deque, built on first use with the engine's three
 * entries. declare(), on() and set() look names up through find(), a linear scan for the exact
 * name.
 */
#include "engine/core/debug/debug_switches.h"

namespace engine::debug {
namespace {

std::deque<Switch>& registry() {
    static std::deque<Switch> switches = {
        {std::string(Colliders), "draw every collider's outline"},
        {std::string(Contacts), "draw the contact points of the last physics step"},
        {std::string(Bounds), "draw the bounds of drawn meshes"},
    };
    return switches;
}

}  // namespace

Switch& declare(std::string_view name, std::string_view help) {
    if (Switch* known = find(name)) return *known;
    // push_back on a deque leaves references to its elements valid, so a Switch& returned earlier
    // still points at its switch.
    registry().push_back({std::string(name), std::string(help)});
    return registry().back();
}

const std::deque<Switch>& all() { return registry(); }

Switch* find(std::string_view name) {
    for (Switch& s : registry())
        if (s.name == name) return &s;
    return nullptr;
}

bool on(std::string_view name) {
    const Switch* s = find(name);
    return s && s->on;
}

bool set(std::string_view name, bool on) {
    Switch* s = find(name);
    if (s) s->on = on;
    return s != nullptr;
}

}  // namespace engine::debug
