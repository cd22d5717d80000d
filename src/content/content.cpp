#include "content/content.h"

#include "content/scenes/scenes.h"
#include "engine/core/script_driver.h"
#include "engine/core/world.h"
#include "engine/ui/ui_commands.h"

namespace content {

void registerScenes(engine::World& world) { registerDemoScene(world); }

void addScriptCommands(engine::ScriptDriver& driver, engine::World& world) { engine::ui::addUiCommands(driver, world); }

}  // namespace content
