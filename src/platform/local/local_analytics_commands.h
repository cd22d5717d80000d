#pragma once
// Script-driver commands that steer the local analytics and remote configuration services:
//   analytics deps ok|fail           what the next dependency checks answer
//   analytics refuse cloud|attribution|game on|off
//                                    the service refuses every event (as a failing SDK would)
//   remote next completed|cancelled|faulted|pending   how the next fetch ends
//   remote next throttled SECONDS    the next fetch is throttled for that long
//   remote set JSON...               writes the override file beside the store (the words joined)
//   remote clear                     removes the override file
// Each answers an error while its service is not the local one.

namespace engine {
class ScriptDriver;
class World;
}  // namespace engine

namespace platform::local {

void addAnalyticsCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
