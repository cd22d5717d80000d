// Gallery pages of the 3D pieces: the digits of every skin and numeral style, particles and a
// broken mesh.

#include "content/art/art.h"
#include "content/art/digits.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/render/particles.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "gallery.h"
#include "game/common/glyph_looks.h"

namespace gallery {
namespace {

namespace r = engine::render;
using engine::Object;
using engine::World;

/// A camera looking at the origin from the front, a little above.
void frontCamera(World& w, float distance, float height = 0) {
    // The object stays at its default rotation, so the camera looks straight along z: a height
    // above 0 raises the view without tilting it.
    Object& cam = w.createObject("Camera");
    cam.addComponent<r::Camera>().fovYDegrees = 40;
    cam.transform().setPosition({0, height, -distance});
}

// Each skin's row stands 2.2 units below the last: the first at y 9, the sixth at -2. From 44
// units away, a field of view of 40 degrees shows about 16 units above and below the centre, so a
// twelfth row, at -15.2, is still just inside.
void digits(World& w) {
    frontCamera(w, 44, 0);
    const auto& skins = game::looks::kAll;
    for (size_t i = 0; i < skins.size(); ++i) {
        Object& row =
            content::makeDigitRow(w, U"0123456789.KMB-", skins[i], {.scale = 0.9f, .shadow = false});
        row.transform().setPosition({0, 9.0f - float(i) * 2.2f, 0});
    }
}

// Nine rows, one for each pair of numeral style and level of detail. For i = 2 and lod = 1 the row
// is number 7 and stands at y -5.1.
void numerals(World& w) {
    frontCamera(w, 24, 0);
    const auto& skins = game::looks::kAll;
    r::NumeralStyle styles[] = {r::NumeralStyle::Latin, r::NumeralStyle::EasternArabic,
                                r::NumeralStyle::Devanagari};
    for (int i = 0; i < 3; ++i) {
        for (int lod = 0; lod < 3; ++lod) {
            content::DigitStyle style{styles[i], r::GlyphLod(lod), 0.8f, false};
            // i + 3 * lod gives each row its own index from 0 to 8; the remainder keeps it in
            // range when there are fewer skins than that.
            Object& row =
                content::makeDigitRow(w, U"0123456789", skins[size_t(i + 3 * lod) % skins.size()], style);
            row.transform().setPosition({0, 7.5f - float(i * 3 + lod) * 1.8f, 0});
        }
    }
}

void particles(World& w) {
    frontCamera(w, 34, 0);
    struct Item {
        const char* name;
        r::ParticleSettings settings;
    };
    Item items[] = {{"sparkles", r::particle_presets::sparkles()},
                    {"smoke", r::particle_presets::smoke()},
                    {"coins", r::particle_presets::coins()},
                    {"dollars", r::particle_presets::dollars()},
                    {"confetti", r::particle_presets::confetti()},
                    {"brick dust", r::particle_presets::brickDust()},
                    {"hit", r::particle_presets::hitBurst({1, 0.88f, 0.29f, 1})}};
    // The 7 is the length of items and has to change with it.
    for (int i = 0; i < 7; ++i) {
        Object& o = w.createObject(items[i].name);
        // Two columns at x -4 and 4. The whole-number division starts a new line after every
        // second item, so i = 5 lands at (4, -4).
        o.transform().setPosition({float(i % 2) * 8.0f - 4.0f, 8.0f - float(i / 2) * 6.0f, 0});
        auto& ps = o.addComponent<r::ParticleSystem>();
        ps.settings = items[i].settings;
        ps.playOnAwake = true;
        ps.seed = uint32_t(i + 1);
    }
}

/// Breaks a block and a digit once the page has drawn a few frames.
struct BreakLater : engine::Component {
    int frames = 0;
    void onFrame() override {
        // The test for exactly 3 makes this act once. If the drawing service is missing in that
        // frame, nothing is tried again.
        if (++frames != 3) return;
        auto* drawing = world().service<r::RenderSystem>();
        if (!drawing) return;
        // The names tie this loop to the objects of brokenMesh; one that is not found or has no
        // mesh is skipped.
        for (Object* o : {world().find("Block"), world().find("Digit")}) {
            if (!o) continue;
            auto* mr = o->getComponent<r::MeshRenderer>();
            if (!mr || !mr->mesh) continue;
            r::BreakSettings settings;
            settings.fragments = 24;
            settings.force = 6;
            drawing->breakMesh(*mr->mesh, o->transform().localToWorld(), o->transform().position(), settings,
                               mr->material);
            // Hidden only after the break has been given its mesh, transform and material; left
            // active, it would still be drawn among its fragments.
            o->setActive(false);
        }
    }
};

void brokenMesh(World& w) {
    frontCamera(w, 20, 3);
    Object& block = w.createObject("Block");
    auto& mr = block.addComponent<r::MeshRenderer>();
    mr.mesh = content::Art::get().cube;
    mr.material.color = {1.0f, 0.42f, 0.42f, 1};
    block.transform().setPosition({-4, 0, 0});
    block.transform().setLocalScale({4, 3, 1});
    Object& row = content::makeDigitRow(w, U"8", game::looks::Blue, {.scale = 3.0f, .shadow = false});
    row.transform().setPosition({4, -2, 0});
    // The breaker sits on an object of its own, because BreakLater switches off the objects it
    // breaks.
    w.createObject("Breaker").addComponent<BreakLater>();
}

}  // namespace

const std::vector<Page>& pages() {
    // Built on the first call, so both loops in main see the same list. The names must differ,
    // since each is both the scene to load and the picture's file name.
    static const std::vector<Page> list = [] {
        std::vector<Page> all = {
            {"digits", digits, 5},
            {"numerals", numerals, 5},
            {"particles", particles, 14},
            {"broken_mesh", brokenMesh, 16},
        };
        for (const Page& p : uiPages()) all.push_back(p);
        for (const Page& p : motionPages()) all.push_back(p);
        return all;
    }();
    return list;
}

}  // namespace gallery
