#pragma once
// The interface's script commands:
//   press NAME   clicks the interface element of the active object NAME (or path "Canvas/Panel");
//                an error when it is missing, inactive or can't be used.

namespace engine {
class ScriptDriver;
class World;
}  // namespace engine

namespace engine::ui {

void addUiCommands(ScriptDriver& driver, World& world);

}  // namespace engine::ui
