#pragma once
// The kit the run's pieces are built from, shared by the gate, target and hazard
// builders: a drawn object, meshes sized in their data (so an object's own scale stays 1 for the
// pulses and animators that write it), the hazard-striped base, labels lying on a face, triggers
// and bursts. Internal to content/track. World units; colours from the palette
// (content/art/palette.h).

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "content/art/art.h"
#include "engine/physics/collider.h"
#include "engine/render/components.h"
#include "engine/render/mesh_data.h"
#include "engine/ui/world_label.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace content::kit {

/// A material of one colour; `alpha` below 1 draws see-through.
engine::render::Material flat(glm::vec4 color, float alpha = 1.0f);

/// An object under `parent` at `at` (local) drawing `mesh` in `material`.
engine::Object& drawn(engine::World& w, const std::string& name, MeshPtr mesh,
                      const engine::render::Material& material, engine::Object* parent,
                      glm::vec3 at = glm::vec3(0.0f));
/// A box mesh of `size` centred on `centre`, in its data.
MeshPtr boxMesh(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f));
/// Appends a box of `size` at `centre` in `color` to `mesh`.
void addBox(engine::render::MeshData& mesh, glm::vec3 size, glm::vec3 centre, glm::vec4 color);
MeshPtr share(engine::render::MeshData mesh);

/// The yellow and navy striped slab hazards stand on, `size` (x by z), its top at the object's y.
engine::Object& stripedBase(engine::World& w, engine::Object& parent, glm::vec2 size,
                            glm::vec3 at = glm::vec3(0.0f));

/// A label lying on the x-y plane of its object, read from the camera's side (-z).
engine::ui::WorldLabel& faceLabel(engine::World& w, const std::string& name, engine::Object& parent,
                                  glm::vec3 at, const std::string& text, float size,
                                  glm::vec4 color = glm::vec4(1.0f));
/// A box collider of `size` at `centre` on `object`.
engine::BoxCollider& box(engine::Object& object, glm::vec3 size, glm::vec3 centre, bool trigger);
/// A one-shot burst child at `at`, not playing until a rule plays it.
engine::render::ParticleSystem& burst(engine::World& w, const std::string& name, engine::Object& parent,
                                      glm::vec3 at, const engine::render::ParticleSettings& settings);

}  // namespace content::kit
