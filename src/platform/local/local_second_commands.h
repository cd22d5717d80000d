#pragma once
// Script-driver commands that steer and read the local consent service and second network:
//   consent next update error|allow|form [SECONDS]   how the next update answers, and when
//   consent next form accept|decline|error [SECONDS] the next form's answer, that long after it shows
//   consent accept|decline       press a button of the form on screen
//   consent reset                forget the stored answer, as a fresh install
//   consent state                answers the service's state line
//   second next start ok|fail    the next start-up
//   second next mrec|appopen fill|nofill   the next load of that format
//   second next show ok|failed   the next app-open show
//   second next paid MICROS CURRENCY PRECISION   the next paid impression (precision: Unknown,
//                                Estimated, PublisherProvided, Precise)
//   second tap                   tap the medium rectangle on screen
//   second close                 close the app-open advert on screen
//   second state                 answers the network's state line
//   window minimise|restore      the game goes to the background and comes back, as when the
//                                window is minimised and restored

namespace engine {
class ScriptDriver;
class World;
}  // namespace engine

namespace platform::local {

void addConsentAndSecondNetworkCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
