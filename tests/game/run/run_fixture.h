#pragma once
// A small world for the shooting run's tests: an in-memory preference store, glyph rows built
// with bare templates (no meshes), and a way to read back what a row shows.

#include <string>

#include "content/art/glyph_templates.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/render/gl/window.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/storage/preferences_service.h"
#include "game/run/player/number_player.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/run/track/non_player_num.h"
#include "game/shell/game_manager.h"

namespace game::test {

/// What a row shows, read from its objects: "[before].[after]|main", where a hidden sub-row reads
/// "_", the point appears only while shown, and "main" lists the shown glyphs directly in the row.
inline std::string describeRow(const GlyphRowRig& rig) {
    auto names = [](const engine::Object& row) {
        std::string out;
        for (const engine::Object* c : row.children())
            if (c->activeSelf() && !c->destroying()) out += c->name();
        return out;
    };
    auto sub = [&](const engine::Object* row) {
        return row->activeSelf() ? "[" + names(*row) + "]" : std::string("_");
    };
    std::string out = sub(rig.BeforeDotParent);
    if (rig.templates.AllDigits[GlyphTemplateSet::kDot]->activeSelf()) out += ".";
    out += sub(rig.AfterDotParent) + "|";
    for (const engine::Object* c : rig.numbersparent->children())
        if (c != rig.BeforeDotParent && c != rig.AfterDotParent &&
            c != rig.templates.AllDigits[GlyphTemplateSet::kDot].get() && c->activeSelf() && !c->destroying())
            out += c->name();
    return out;
}

/// One GL context for the whole test process, for the mesh-breaking effect; none where GL is not
/// available. The renderer goes before its context at exit.
struct SharedGl {
    std::unique_ptr<engine::render::Window> window;
    std::unique_ptr<engine::render::Renderer> renderer;
    static SharedGl& get() {
        static SharedGl gl = [] {
            SharedGl g;
            g.window = engine::render::Window::open(
                {.title = "run tests", .width = 270, .height = 480, .vsync = false});
            if (g.window) g.renderer = engine::render::Renderer::create();
            return g;
        }();
        return gl;
    }
};

struct RunWorld {
    engine::World world;
    engine::Preferences& prefs = engine::preferences(world);

    /// The render system, whose mesh-breaking effect DestroyMesh uses; null without GL.
    engine::render::RenderSystem* installBreakEffect() {
        SharedGl& gl = SharedGl::get();
        if (!gl.renderer) return nullptr;
        return &engine::render::RenderSystem::install(world, *gl.renderer, nullptr);
    }
    /// Gives every template of a row a small box mesh, so its clones have something to break.
    static void giveMeshes(const GlyphRowRig& rig) {
        auto box = std::make_shared<engine::render::MeshData>(
            engine::render::primitives::cube({0.8f, 1.38f, 0.38f}));
        for (auto& t : rig.templates.AllDigits) t->getComponent<engine::render::MeshRenderer>()->mesh = box;
    }

    engine::Object& object(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        engine::Object& o = world.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    /// A glyph row under `owner`, its templates given mesh renderers so materials can be read.
    GlyphRowRig rig(engine::Object& owner) {
        GlyphRowRig r = buildGlyphRowRig(world, owner);
        for (auto& t : r.templates.AllDigits) t->addComponent<engine::render::MeshRenderer>();
        return r;
    }
    template <class T>
    T& withRow(engine::Object& o, GlyphRowRig& out) {
        T& c = o.addComponent<T>();
        out = rig(o);
        wire(c, out);
        c.AllNumberCollider = &o.addComponent<engine::BoxCollider>();
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
    }
    /// Frames until `seconds` of game time have passed.
    void run(float seconds) {
        double until = world.time().timeAsDouble() + seconds;
        while (world.time().timeAsDouble() < until) world.frame(1 / 60.0f);
    }
};

}  // namespace game::test
