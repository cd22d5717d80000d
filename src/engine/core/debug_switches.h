#pragma once
// Named debug switches, declared in one place with their help text. The window's debug keys and
// the script driver turn them on and off; the debug overlay draws what is on.

#include <string_view>

namespace engine::debug {

struct Switch {
    const char* name;
    const char* help;
    bool on;
};

/// Every switch of the engine and the game.
inline Switch switches[] = {
    {"colliders", "draw every collider's outline", false},
    {"contacts", "draw the contact points of the last physics step", false},
    {"lanes", "draw the lane limits of the player", false},
    {"bounds", "draw the bounds of drawn meshes", false},
    {"adverts", "show the advert network's state in a corner", false},
    {"offline", "the device reports no internet", false},
};

/// The switch of that name; null (and nothing to toggle) for an unknown one.
inline Switch* find(std::string_view name) {
    for (Switch& s : switches)
        if (name == s.name) return &s;
    return nullptr;
}

inline bool on(std::string_view name) {
    Switch* s = find(name);
    return s && s->on;
}

}  // namespace engine::debug
