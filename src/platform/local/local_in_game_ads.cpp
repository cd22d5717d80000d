/*
 * Puts placeholder posters on advert surfaces and counts the first time each is seen. start()
 * queues the switch to started; after that a Layout hook goes over the surfaces the world finds,
 * fills the empty ones and tests the unseen ones against the camera. The marks for both steps live
 * on the surface itself, so one that turns up later is handled by the same pass.
 */
#include "platform/local/local_in_game_ads.h"

#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "engine/ui/world_label.h"
#include "platform/clock.h"
#include "platform/local/local_ad_colors.h"

namespace platform::local {

namespace {

/// Our placeholder posters: a headline over a line of small print, on a two-colour face.
struct Poster {
    // Must not be empty: it becomes the surface's filledWith, and tick() would fill a surface with
    // an empty mark again on every pass.
    const char* name;
    const char* headline;
    const char* small;
    glm::vec4 top, foot;
};
constexpr Poster kPosters[] = {
    {"ardent_ads", "YOUR AD HERE", "ardent ads", ad_colors::CardTop, ad_colors::CardFoot},
    {"sponsored", "SPONSORED", "in-game advert", ad_colors::BadgeTop, ad_colors::BadgeFoot},
    {"brand", "BIG BRAND", "placeholder advert", ad_colors::BannerTop, ad_colors::BannerFoot},
};

engine::ui::WorldLabel& faceText(engine::World& w, const char* name, engine::Object& parent, glm::vec3 at,
                                 const std::string& text, float size, glm::vec4 color) {
    engine::Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& label = o.addComponent<engine::ui::WorldLabel>();
    label.text = text;
    label.size = size;
    label.color = color;
    // The outline grows with the text: size 0.3 gives 0.024.
    label.outlineWidth = size * 0.08f;
    // Keeps the text flat on the poster instead of turning to the camera.
    label.billboard = false;
    return label;
}

}  // namespace

LocalInGameAds::LocalInGameAds(engine::World& world, const std::filesystem::path& logFolder)
    : world_(world), log_(logFolder.empty() ? std::filesystem::path() : logFolder / kLogFile), queue_(world) {
    hook_ = world_.addHook(engine::Phase::Layout, [this] { tick(); });
}

// The hook captures this, so it has to go first.
LocalInGameAds::~LocalInGameAds() { world_.removeHook(hook_); }

LocalInGameAds& LocalInGameAds::install(engine::World& world, const std::filesystem::path& logFolder) {
    return static_cast<LocalInGameAds&>(
        InGameAdService::install(world, std::make_unique<LocalInGameAds>(world, logFolder)));
}

LocalInGameAds* LocalInGameAds::of(const engine::World& world) {
    return dynamic_cast<LocalInGameAds*>(InGameAdService::of(world));
}

void LocalInGameAds::record(std::string_view kind, std::string_view op, nlohmann::json detail) {
    log_.append(callLine(queue_.frame(), MonotonicClock::of(world_).seconds(),
                         {{"service", "ingame"}, {"kind", kind}, {"op", op}}, detail));
    engine::log::debug("in-game advert {} {}", kind, op);
}

// Null is accepted and logged with an empty name. Surfaces are still filled then, but no
// impression is counted.
void LocalInGameAds::setCamera(engine::render::Camera* camera) {
    record("request", "set_camera", {{"camera", camera ? camera->object().name() : std::string()}});
    camera_ = camera;
}

void LocalInGameAds::start() {
    record("request", "start");
    // Repeated requests are logged but start nothing. starting_ covers the wait for the queued
    // answer, so two calls in one frame give one "started".
    if (started_ || starting_) return;
    starting_ = true;
    queue_.later([this] {
        starting_ = false;
        started_ = true;
        record("callback", "started");
    });
}

// Tests the surface's centre against a round cone around the camera's forward direction, half the
// vertical field of view wide. At 60 degrees the limit is cos 30 = 0.866, so a centre 35 degrees
// off the axis (0.819) is out, whatever the screen's width.
bool LocalInGameAds::inView(const InGameAdSurface& surface) const {
    const engine::render::Camera* camera = camera_.get();
    if (!camera || !camera->object().activeInHierarchy()) return false;
    const engine::Transform& eye = camera->object().transform();
    glm::vec3 to = surface.object().transform().position() - eye.position();
    float distance = glm::length(to);
    // The lower bound also keeps the division below away from zero.
    if (distance < 1e-3f || distance > camera->farPlane) return false;
    float halfFov = glm::radians(camera->fovYDegrees * 0.5f);
    return glm::dot(to / distance, eye.forward()) > std::cos(halfFov);
}

void LocalInGameAds::fill(InGameAdSurface& surface) {
    // The count before this fill picks the poster, so fills 0, 1, 2 and 3 use ardent_ads,
    // sponsored, brand and ardent_ads again.
    const Poster& poster = kPosters[size_t(filled_) % std::size(kPosters)];
    ++filled_;
    surface.filledWith = poster.name;
    engine::Object& advert = world_.createObject("Advert", &surface.object());
    // A surface with no size still gets a poster of 0.5 by 0.3.
    float w = std::max(surface.width, 0.5f), h = std::max(surface.height, 0.3f);
    auto& face = advert.addComponent<engine::render::MeshRenderer>();
    face.mesh = std::make_shared<engine::render::MeshData>(engine::render::primitives::cube({w, h, 0.06f}));
    face.material.gradient = engine::render::GradientSpace::Object;
    face.material.gradientTop = poster.top;
    face.material.gradientBottom = poster.foot;
    // The gradient spans the face's own height: h = 2 runs from -1 to 1.
    face.material.gradientMinY = -h * 0.5f;
    face.material.gradientMaxY = h * 0.5f;
    face.material.lit = false;
    // The face's front is its -z side; the texts float a hair in front of it.
    faceText(world_, "Headline", advert, {0, h * 0.08f, -0.06f}, poster.headline, h * 0.3f, glm::vec4(1.0f));
    faceText(world_, "Small", advert, {0, -h * 0.3f, -0.06f}, poster.small, h * 0.14f, ad_colors::Ink)
        .outlineWidth = 0;
    // Set in from the upper corner on the +x side: w = 2 and h = 1 put it at (0.84, 0.37).
    faceText(world_, "Tag", advert, {w * 0.5f - h * 0.16f, h * 0.5f - h * 0.13f, -0.06f}, "AD", h * 0.14f,
             ad_colors::BadgeTop);
    record("callback", "filled", {{"surface", surface.object().name()}, {"advert", poster.name}});
}

void LocalInGameAds::tick() {
    if (!started_) return;
    for (InGameAdSurface* surface : world_.findObjectsOfType<InGameAdSurface>()) {
        // Filling comes first, so an impression in the same pass can name its advert.
        if (surface->filledWith.empty()) fill(*surface);
        if (!surface->seen && inView(*surface)) {
            surface->seen = true;
            ++impressions_;
            record("callback", "impression",
                   {{"surface", surface->object().name()}, {"advert", surface->filledWith}});
        }
    }
}

}  // namespace platform::local
