#pragma once
// The in-game advertising service: adverts drawn on surfaces inside the 3D scene (billboards beside
// the track). The scene marks each surface with an InGameAdSurface; the game hands the service the
// camera it looks through and starts it; from then on the service fills the surfaces it finds and
// counts an impression when a filled surface comes into the camera's view.
//
// One implementation is installed in the world as a service (platform::InGameAdService::of). Here
// that is the local stand-in (platform/local/local_in_game_ads.h).

#include <memory>
#include <string>

#include "engine/core/scene/component.h"
#include "engine/core/world.h"

namespace engine::render {
class Camera;
}

namespace platform {

/// A face in the scene that the service may draw an advert on: the x-y plane of its object, read
/// from its -z side, `width` by `height` world units around the object's origin.
class InGameAdSurface : public engine::Component {
public:
    float width = 4.0f, height = 2.0f;
    /// Set by the service: the advert drawn here, empty while none is.
    std::string filledWith;
    bool seen = false;  ///< set by the service once its impression was counted
};

class InGameAdService : public engine::Service {
public:
    static InGameAdService& install(engine::World& world, std::unique_ptr<InGameAdService> service);
    static InGameAdService* of(const engine::World& world) { return world.service<InGameAdService>(); }

    virtual void setCamera(engine::render::Camera* camera) = 0;
    virtual void start() = 0;
    virtual bool started() const = 0;
};

}  // namespace platform
