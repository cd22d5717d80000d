// The prototypes: the movers and trials that no play scene uses, laid out on one yard where each
// can be seen at work. The first-person walker (arrows or WASD, Space jumps, Left Shift sprints,
// Left Ctrl crouches or slides) stands in the middle; round it a bobbing ball, cubes to drag, a
// block that a click cuts up, a crate that burst into cubes, a body riding a curve up a ramp, a
// ball pushed along a ramp, a runner going round in circles, the touch and mouse steering trials,
// a row of lock/unlock list items, and the endless-track spawner laying segments as the walker
// goes. Overhead, rings, a flock and a spiral from the generators.

#include <memory>

#include "content/art/art.h"
#include "content/art/palette.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/render/primitives.h"
#include "game/props/generators.h"
#include "game/props/material_effects.h"
#include "game/props/prototypes/body_trials.h"
#include "game/props/prototypes/first_person_mover.h"
#include "game/props/prototypes/mesh_destroy.h"
#include "game/props/prototypes/steering_trials.h"
#include "game/props/spinners.h"
#include "game/props/track_manager.h"
#include "game/props/travellers.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

constexpr int kGround = 3;  ///< the yard's layer: what the walker stands on
/// The yard's surface. The spawner lays its segments at its own fixed height, just above it; the
/// generators ring the world's origin, overhead.
constexpr float kYardY = -9.06f;

Object& shape(World& w, const char* name, MeshPtr mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color,
              Object* parent = nullptr) {
    return shadedShape(w, name, std::move(mesh), parent ? at : at + glm::vec3(0, kYardY, 0), size, color,
                       parent);
}

Object& body(World& w, const char* name, MeshPtr mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    Object& o = shape(w, name, std::move(mesh), at, size, color);
    o.addComponent<engine::BoxCollider>();
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.neverSleep = true;
    return o;
}

void buildYard(World& w) {
    Art& art = Art::get();
    Object& yard = shape(w, "Floor", art.cube, {0, -0.5f, 10}, {60, 1, 80}, palette::Frost);
    yard.addComponent<engine::BoxCollider>();
    yard.setLayer(kGround);
    Object& ramp = shape(w, "Ramp", art.cube, {-14, 1, 4}, {6, 0.5f, 12}, palette::Gold.bottom);
    ramp.transform().setEulerAngles({-15, 0, 0});
    ramp.addComponent<engine::BoxCollider>();
    ramp.setLayer(kGround);
}

Object& buildWalker(World& w) {
    Object& walker = shape(w, "Walker", Art::get().cube, {0, 1, -6}, {1, 2, 1}, palette::Blue.bottom);
    auto& capsule = walker.addComponent<engine::CapsuleCollider>();
    capsule.height = 1;  // object units: the object is scaled 2 tall
    capsule.radius = 0.5f;
    auto& rb = walker.addComponent<engine::Rigidbody>();
    rb.neverSleep = true;
    auto& pm = walker.addComponent<game::PlayerMovementAdvanced>();
    pm.whatIsGround = 1u << kGround;
    pm.orientation = walker;
    auto& slide = walker.addComponent<game::Sliding>();
    slide.orientation = walker;
    slide.playerObj = walker;
    return walker;
}

void buildBodyTrials(World& w) {
    Art& art = Art::get();
    // The bobbing test ball.
    shape(w, "Bobber", art.sphere, {4, 0, -6}, glm::vec3(1), palette::Pink.bottom)
        .addComponent<game::example>();
    // Cubes to drag with one finger.
    for (int i = 0; i < 3; ++i) {
        Object& cube = shape(w, "Drag Cube", art.cube, {11.0f + float(i) * 2, 0.5f, 2}, glm::vec3(1),
                             palette::Teal.bottom);
        cube.setTag("cube");
        cube.addComponent<engine::BoxCollider>();
    }
    w.createObject("Dragging").addComponent<game::Dragging>();
    // A block that every click cuts into pieces.
    Object& block = body(w, "Cut Block", art.cube, {-6, 1, 10}, {3, 2, 2}, palette::Purple.bottom);
    block.getComponent<engine::BoxCollider>()->isTrigger = false;
    block.addComponent<game::MeshDestroy>().CutCascades = 1;
    // A crate that bursts into 125 cubes as the scene starts.
    shape(w, "Crate", art.cube, {12, 3, 12}, glm::vec3(1), palette::Orange.bottom)
        .addComponent<game::Explosion>();
    // A body riding up the ramp and back on its curve.
    Object& rider = body(w, "Rider", art.sphere, {-14, 1.5f, -1}, glm::vec3(1), palette::Red.bottom);
    rider.getComponent<engine::Rigidbody>()->isKinematic = true;
    auto& curve = rider.addComponent<game::MoveOnCurve>();
    for (int i = 0; i <= 60; ++i)
        curve.curve.push_back({float(i) * 2, i % 2 ? 9.0f : 0.0f, engine::tween::Ease::InOutSine});
    // A ball pushed along the ramp's surface.
    Object& roller = body(w, "Roller", art.sphere, {-10, 1.5f, 0}, glm::vec3(1), palette::Yellow.bottom);
    roller.addComponent<game::MoveOnRamp>().raycastDistance = 1.5f;
    // A runner on a turntable of its own: it runs forward as it turns, so it runs in circles.
    Object& runner = body(w, "Runner", art.cube, {14, 0.5f, -4}, glm::vec3(1), palette::Green.bottom);
    runner.addComponent<game::PlayerController>().moveSpeed = 3;
    auto& turn = runner.addComponent<game::Rotate>();
    turn.rotationSpeed = 60;
    turn.IsIsDriller = true;
}

void buildSteeringTrials(World& w) {
    Art& art = Art::get();
    Object& cube = body(w, "Move Cube", art.cube, {-4, 0.5f, -12}, glm::vec3(1), palette::Blue.top);
    cube.getComponent<engine::Rigidbody>()->isKinematic = true;
    auto& mc = cube.addComponent<game::MoveCube>();
    mc.movementSpeed = 0.01f;
    mc.forwardSpeed = 0.5f;
    shape(w, "Swipe Control", art.cube, {4, 0.5f, -12}, glm::vec3(1), palette::Green.top)
        .addComponent<game::SwipeControl>();
    Object& flick = body(w, "Swipe Object", art.sphere, {11, 0.5f, -10}, glm::vec3(1), palette::Pink.top);
    flick.getComponent<engine::Rigidbody>()->linearDamping = 0.8f;
    flick.addComponent<game::SwipeObject>();
    auto& mouse = shape(w, "Mouse Movement", art.cube, {-8, 0.5f, -12}, glm::vec3(1), palette::Gold.top)
                      .addComponent<game::MouseMovement>();
    mouse.speed = 0.02f;
    mouse.farwardspeed = 0.2f;
    Object& detector =
        shape(w, "Drag Detector", art.cube, {0, 0.5f, 16}, glm::vec3(1.5f), palette::Purple.top);
    detector.addComponent<engine::BoxCollider>();
    detector.addComponent<game::MouseDragDetector>();
}

void buildListItems(World& w) {
    Art& art = Art::get();
    const char* ids[] = {"PlaneBlue", "PlaneGold", "PlanePink"};
    for (int i = 0; i < 3; ++i) {
        Object& item = shape(w, "Plane Item", art.cube, {-6.0f + float(i) * 3, 0.25f, 22}, {2.4f, 0.5f, 2.4f},
                             palette::White);
        item.transform().setLocalScale(glm::vec3(1));
        Object& lock = shape(w, "Lock", art.cube, {0, 0.6f, 0}, glm::vec3(0.8f), palette::Navy, &item);
        Object& unlock =
            shape(w, "Unlock", art.sphere, {0, 0.6f, 0}, glm::vec3(0.8f), palette::Green.bottom, &item);
        Object& selected =
            shape(w, "Selected", art.sphere, {0, 0.9f, 0}, glm::vec3(1.2f), palette::Gold.top, &item);
        unlock.setActive(false);
        selected.setActive(false);
        auto& details = item.addComponent<game::planeDetails>();
        details._default = i == 0;
        details.id = ids[i];
        details._lock = lock;
        details._unlock = unlock;
        details._selected = selected;
    }
}

/// Lays the next segment whenever the walker comes within two segments of the end, and takes the
/// oldest away behind it: the scene's choice of when the spawner's placements run.
struct SegmentConveyor : engine::Component {
    engine::Ref<game::TrackManager> tracks;
    engine::Ref<engine::Object> walker;
    void onFrame() override {
        if (!tracks || !walker) return;
        game::TrackManager& t = *tracks;
        float z = walker->transform().position().z;
        while (t.spawnZPosition < z + 3 * t.trackLength) t.SpawnTrack();
        while (t.activeTracks.size() > 6) t.RemoveOldTrack();
    }
};

void buildSpawner(World& w, Object& walker) {
    Art& art = Art::get();
    Object& holder = w.createObject("Track Manager");
    auto& tracks = holder.addComponent<game::TrackManager>();
    tracks.player = walker;
    auto& list = holder.addComponent<game::InifiniteControl>();
    for (int i = 0; i < 9; ++i) {
        Object& segment = shape(w, "Segment", art.cube, {0, 0, 0}, {3, 0.3f, 9.6f},
                                i % 2 ? palette::Blue.top : palette::Green.top);
        segment.setActive(false);
        shape(w, "Marker", art.cube, {0, 1.5f, 0.3f}, {0.3f, 3, 0.03f}, palette::Navy, &segment);
        list.Tracks.push_back(segment);
        tracks.trackPrefabs.push_back(segment);
    }
    auto& conveyor = w.createObject("Conveyor").addComponent<SegmentConveyor>();
    conveyor.tracks = tracks;
    conveyor.walker = walker;
}

void buildGenerators(World& w) {
    Art& art = Art::get();
    Object& dot = shape(w, "Dot", art.sphere, {0, 0, 0}, glm::vec3(0.4f), palette::Teal.top);
    dot.setActive(false);
    auto& rings = w.createObject("Rings").addComponent<game::NumberCircleGenerator>();
    rings.objectToCopy = dot;
    rings.armLength = 3;
    Object& bird = shape(w, "Bird", art.cube, {0, 0, 0}, {0.6f, 0.2f, 0.6f}, palette::Navy);
    bird.setActive(false);
    auto& flock = w.createObject("Flock").addComponent<game::SparrowShapeSpawn>();
    flock.objectPrefab = bird;
    flock.spawnCount = 12;
    flock.radius = 7;
    auto& spiral = w.createObject("Spiral").addComponent<game::SpiralGenerator>();
    spiral.objectToClone = dot;
    spiral.numCopies = 60;
    spiral.radiusIncrement = 0.08f;
    spiral.rotationSpeed = 18;
}

/// Props that need a stage of their own: a dashed rope that creeps toward the bobbing ball, a cart
/// that loops round four posts, a kite that flies its path once, and a gull that follows the walker.
void buildTravellers(World& w, Object& walker) {
    Art& art = Art::get();
    Object& rope = shape(w, "Rope", art.sphere, {-2, 0.5f, 16}, glm::vec3(0.5f), palette::Navy);
    auto& line = rope.addComponent<r::LineRenderer>();
    line.width = 0.15f;
    line.dashLength = 0.5f;
    line.color = line.endColor = palette::Navy;
    auto& pull = rope.addComponent<game::TargetLineRenderer>();
    pull.target = *w.findIncludingInactive("Bobber");
    Object& cart = shape(w, "Cart", art.cube, {-20, 0.4f, 20}, {1.2f, 0.8f, 1.6f}, palette::Red.top);
    auto& loop = cart.addComponent<game::CurvedRampMovement>();
    loop.moveSpeed = 4;
    const glm::vec3 posts[] = {{-20, 0.4f, 28}, {-12, 0.4f, 28}, {-12, 0.4f, 20}, {-20, 0.4f, 20}};
    for (glm::vec3 p : posts) {
        Object& post = shape(w, "Post", art.cylinder, p, {0.3f, 0.8f, 0.3f}, palette::Navy);
        loop.rampCenterPoints.push_back(post);
    }
    Object& kite = shape(w, "Kite", art.cube, {-6, 4, -14}, {1.2f, 1.2f, 0.1f}, palette::Yellow.top);
    auto& path = kite.addComponent<game::FollowPath>();
    path.duration = 4;
    path.pathPoints = {&w.createObject("Up"), &w.createObject("Across"), &w.createObject("Down")};
    path.pathPoints[0]->transform().setPosition({-6, 8 + kYardY, -4});
    path.pathPoints[1]->transform().setPosition({6, 8 + kYardY, -4});
    path.pathPoints[2]->transform().setPosition({6, 3 + kYardY, -14});
    Object& gull = shape(w, "Gull", art.cube, {-10, 4, -6}, {1.4f, 0.2f, 0.6f}, palette::White);
    auto& follow = gull.addComponent<game::FollowPlayer>();
    follow.player = walker;
    follow.offset = {-4, 3, 0};
}

void buildPrototypes(World& w) {
    buildYard(w);
    Object& walker = buildWalker(w);
    buildBodyTrials(w);
    buildSteeringTrials(w);
    buildListItems(w);
    buildSpawner(w, walker);
    buildGenerators(w);
    buildTravellers(w, walker);
    fixedCamera(w, {0, 21, -30}, {45, 0, 0}, 62);
}

}  // namespace

void registerPrototypesScene(World& world) { world.registerScene("Prototypes", buildPrototypes); }

}  // namespace content
