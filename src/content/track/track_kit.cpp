/*
 * Builds the small scene pieces a track is assembled from: the helpers either make mesh data or
 * create a child object, place it locally and fill in one component. Box sizes go into the
 * vertices, so nothing here touches an object's scale. In stripedBase the boxes gather in one
 * MeshData, share freezes it and drawn puts it on an object.
 */
#include "content/track/track_kit.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/palette.h"
#include "engine/core/world.h"
#include "engine/render/primitives.h"

namespace content::kit {

namespace r = engine::render;
using engine::Object;
using engine::World;

// The alpha argument replaces the alpha inside color, so a half-transparent colour passed with the
// default 1 comes out opaque.
r::Material flat(glm::vec4 color, float alpha) {
    r::Material m;
    m.color = color;
    m.color.a = alpha;
    return m;
}

Object& drawn(World& w, const std::string& name, MeshPtr mesh, const r::Material& material, Object* parent,
              glm::vec3 at) {
    Object& o = w.createObject(name, parent);
    o.transform().setLocalPosition(at);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.material = material;
    return o;
}

// Moves the data into a shared const mesh, so several renderers can hold it and none can edit it
// through this pointer.
MeshPtr share(r::MeshData mesh) { return std::make_shared<const r::MeshData>(std::move(mesh)); }

MeshPtr boxMesh(glm::vec3 size, glm::vec3 centre) {
    r::MeshData mesh;
    r::primitives::append(mesh, r::primitives::cube(size), glm::translate(glm::mat4(1.0f), centre));
    return share(std::move(mesh));
}

void addBox(r::MeshData& mesh, glm::vec3 size, glm::vec3 centre, glm::vec4 color) {
    r::primitives::append(mesh, r::primitives::cube(size), glm::translate(glm::mat4(1.0f), centre), &color);
}

Object& stripedBase(World& w, Object& parent, glm::vec2 size, glm::vec3 at) {
    // Navy slab with yellow bands leaning 45 degrees across its top and front, as on the concept
    // art's saw: the lean is a shear of each band's box, so the whole base stays one mesh.
    const glm::vec4 navy = palette::Gunmetal, yellow = palette::HazardYellow;
    const float height = 0.45f, band = 0.7f;
    r::MeshData mesh;
    addBox(mesh, {size.x, height, size.y}, {0, -height * 0.5f, 0}, navy);
    // Band centres start half a band in and step by two bands: a width of 4 gives -1.65, -0.25 and
    // 1.15, and 2.55 ends the loop.
    for (float x = -size.x * 0.5f + band * 0.5f; x < size.x * 0.5f; x += band * 2.0f) {
        // With the 0.01 lift and the 0.04 extra size, a band stands 0.03 above the slab's top and
        // 0.02 out at front and back; flush faces would flicker against each other.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), {x, -height * 0.5f + 0.01f, 0});
        m[1][0] = 0.8f;  // x leans with y: bands slant on the front face
        r::primitives::append(mesh, r::primitives::cube({band, height + 0.04f, size.y + 0.04f}), m, &yellow);
    }
    Object& base = drawn(w, "StripedBase", share(std::move(mesh)), r::Material{}, &parent, at);
    base.getComponent<r::MeshRenderer>()->castShadow = true;
    return base;
}

engine::ui::WorldLabel& faceLabel(World& w, const std::string& name, Object& parent, glm::vec3 at,
                                  const std::string& text, float size, glm::vec4 color) {
    Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& label = o.addComponent<engine::ui::WorldLabel>();
    label.text = text;
    label.size = size;
    label.color = color;
    // The outline grows with the text, 0.18 for a size of 2, so it looks the same at any size.
    label.outlineWidth = size * 0.09f;
    label.billboard = false;
    return label;
}

engine::BoxCollider& box(Object& object, glm::vec3 size, glm::vec3 centre, bool trigger) {
    auto& c = object.addComponent<engine::BoxCollider>();
    c.size = size;
    c.center = centre;
    c.isTrigger = trigger;
    return c;
}

r::ParticleSystem& burst(World& w, const std::string& name, Object& parent, glm::vec3 at,
                         const r::ParticleSettings& settings) {
    Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& p = o.addComponent<r::ParticleSystem>();
    p.settings = settings;
    return p;
}

}  // namespace content::kit
