#pragma once
// Named debug switches with their help text, one registry for the process. The engine declares
// its own here (what the physics and the drawing can show); the game declares its own at start-up
// through declare(). The window's keys and the script driver turn them on and off by name, and
// the code that has something to show asks on(name) and draws it into the debug overlay.
//
// Main thread only. A declared switch stays for the life of the process, at the same address.

#include <deque>
#include <string>
#include <string_view>

namespace engine::debug {

struct Switch {
    std::string name;
    std::string help;  ///< one line: what turning it on shows
    bool on = false;
};

/// The engine's switches, declared by the registry itself.
inline constexpr std::string_view Colliders = "colliders";  ///< every collider's outline
inline constexpr std::string_view Contacts = "contacts";    ///< the last physics step's contact points
inline constexpr std::string_view Bounds = "bounds";        ///< the bounds of drawn meshes

/// Declares a switch, off. A name declared before keeps its first help text and state.
Switch& declare(std::string_view name, std::string_view help);

/// Every switch, in the order declared: the engine's first.
const std::deque<Switch>& all();

/// The switch of that name; null (and nothing to toggle) for an unknown one.
Switch* find(std::string_view name);

/// False for an unknown name.
bool on(std::string_view name);

/// Turns a switch on or off; false (and nothing changes) for an unknown name.
bool set(std::string_view name, bool on);

}  // namespace engine::debug
