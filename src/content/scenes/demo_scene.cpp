// The engine's demo scene: a stretch of track over the sea, a number of 3D digits, a few blocks
// and a camera that follows the number down the track. It stands in for the game's scenes until
// they exist, and shows the drawing, the physics and the tweens at work.

#include <string>

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/art/scenery.h"
#include "content/scenes/scenes.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/render/glyph/glyph_skins.h"
#include "engine/tween/tweens.h"
#include "game/common/glyph_looks.h"

namespace content {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

constexpr float kTrackY = -8.0f;      // the track's surface
constexpr float kTrackWidth = 17.0f;  // units

Object& meshObject(World& w, const std::string& name, MeshPtr mesh, glm::vec4 color,
                   Object* parent = nullptr) {
    Object& o = w.createObject(name, parent);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.material.color = color;
    return o;
}

Object& digitRow(World& w, const std::string& text, const r::GlyphSkin& skin, float scale) {
    return makeDigitRow(w, std::u32string(text.begin(), text.end()), skin, {.scale = scale});
}

void buildDemo(World& w) {
    Art& art = Art::get();
    // Sea and islands, off the track.
    Object& sea =
        meshObject(w, "Sea", std::make_shared<r::MeshData>(scenery::sea({600, 600}, 40)), glm::vec4(1));
    sea.transform().setPosition({0, kTrackY - 3.0f, 150});
    for (int i = 0; i < 8; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        auto island = std::make_shared<r::MeshData>(scenery::island(uint32_t(11 + i), 5.0f + float(i % 3)));
        Object& o = meshObject(w, "Island", island, glm::vec4(1));
        o.transform().setPosition(
            {side * (26.0f + float(i % 3) * 9.0f), kTrackY - 2.6f, 25.0f + float(i) * 34.0f});
    }
    for (int i = 0; i < 6; ++i) {
        Object& c = meshObject(w, "Cloud", std::make_shared<r::MeshData>(scenery::cloud(uint32_t(3 + i))),
                               glm::vec4(1));
        c.transform().setPosition({(i % 2 ? 40.0f : -45.0f) + float(i) * 3.0f, 22.0f + float(i % 3) * 4.0f,
                                   80.0f + float(i) * 40.0f});
    }

    // The track: a long slab with a stripe every few units and orange rails.
    Object& track = meshObject(w, "Track", art.cube, glm::vec4(0.961f, 0.973f, 1.0f, 1.0f));
    track.transform().setPosition({0, kTrackY - 0.5f, 140});
    track.transform().setLocalScale({kTrackWidth, 1.0f, 320.0f});
    for (int i = 0; i < 40; ++i) {
        Object& stripe = meshObject(w, "Stripe", art.cube, glm::vec4(0.886f, 0.914f, 0.988f, 1.0f));
        stripe.transform().setPosition({0, kTrackY + 0.005f, float(i) * 8.0f});
        stripe.transform().setLocalScale({kTrackWidth, 0.02f, 4.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
        Object& rail = meshObject(w, "Rail", art.cube, glm::vec4(1.0f, 0.541f, 0.169f, 1.0f));
        rail.transform().setPosition({side * (kTrackWidth * 0.5f + 0.3f), kTrackY + 0.2f, 140});
        rail.transform().setLocalScale({0.6f, 1.4f, 320.0f});
    }

    // Blocks down the track, good and dangerous numbers on them.
    const char* values[] = {"20", "-5", "64", "128", "-12", "256"};
    for (int i = 0; i < 6; ++i) {
        float x = (i % 3 - 1) * 5.0f;
        bool bad = values[i][0] == '-';
        Object& block = meshObject(w, "Block", art.cube,
                                   bad ? glm::vec4(1.0f, 0.42f, 0.42f, 1) : glm::vec4(0.31f, 0.82f, 1.0f, 1));
        block.transform().setPosition({x, kTrackY + 1.5f, 30.0f + float(i) * 15.0f});
        block.transform().setLocalScale({4.0f, 3.0f, 1.0f});
        block.getComponent<r::MeshRenderer>()->castShadow = true;
        Object& label = digitRow(w, values[i], bad ? game::looks::Red : game::looks::Blue, 1.2f);
        label.transform().setPosition({x, kTrackY + 3.2f, 29.0f + float(i) * 15.0f});
    }

    // The player's number, and a camera that trails it.
    Object& player = digitRow(w, "128", game::looks::Blue, 2.1f);
    player.setName("Player");
    player.transform().setPosition({0, kTrackY, 0});
    player.transform().setEulerAngles({14, 0, 0});  // leaning back reads better from above
    engine::tween::motion(w)
        .moveZ(player, 120, 16)
        .loop(-1, engine::tween::LoopType::Restart)
        .ease(engine::tween::Ease::Linear);

    Object& camera = w.createObject("Main Camera");
    camera.addComponent<r::Camera>().fovYDegrees = 56;
    camera.transform().setPosition({0, kTrackY + 14, -18});
    camera.transform().setEulerAngles({21, 0, 0});
    engine::tween::motion(w)
        .moveZ(camera, 120 - 18, 16)
        .loop(-1, engine::tween::LoopType::Restart)
        .ease(engine::tween::Ease::Linear);
}

}  // namespace

void registerDemoScene(World& world) { world.registerScene("Demo", buildDemo); }

}  // namespace content
