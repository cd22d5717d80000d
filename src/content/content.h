#pragma once
// What a designer would make: the scenes in build order, the pieces they are built from, and the
// art the game makes by code. The app calls registerScenes once, before the first load.

namespace engine {
class World;
class ScriptDriver;
}  // namespace engine

namespace content {

/// Registers every scene of the game in build order.
void registerScenes(engine::World& world);

/// Script-driver commands that need the content's knowledge (the interface, the store...).
void addScriptCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace content
