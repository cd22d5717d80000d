#pragma once
// Script-driver commands that steer and read the local advert network:
//   advert next interstitial|rewarded|banner earned|closed|failed|nofill|fill
//                                the next show (earned, closed early, failed) or load (nofill, fill)
//   advert next start ok|fail    the next start-up
//   advert next impression norevenue
//   advert fill RATE [UNIT]      the fill rate (0 to 1) of every unit, or of one
//   advert close                 press the close button of the advert on screen
//   advert back                  leave the advert on screen early (earns nothing)
//   advert state                 answers the network's state line (see LocalAdNetwork::stateLine)
// Every command answers an error while the world has no local advert network.

namespace engine {
class ScriptDriver;
class World;
}  // namespace engine

namespace platform::local {

void addAdvertCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
