#pragma once
// Merge3DobjectParent: one box of the 3D merge board. It holds one number (0 = empty) in its own
// preference key `BoxName` and shows it as a 3D model. Every frame it polls the primary pointer:
// a press whose ray from `cam` hits the box picks it up (never an empty box); while held it follows
// a tenth of the pointer's travel in the board plane (x and z; y stays); on release it merges with
// the equal box its trigger touches (doubling, 3D folds), moves onto an empty one (not during the
// tutorial), is thrown away over the dust bin, and goes back to where it stood at its first frame.
//
// Positions are world units. Contacts: the box's trigger collider (tagged "MergeObject") hears the
// other boxes' triggers and the dust bin's trigger ("DustBin"); the scene gives each box a
// kinematic Rigidbody so moved boxes meet. The board (Merge3DControl::Instance) keeps the count and
// the maximum.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/components.h"

namespace game {

/// The model of one box value. A board of boxes has a model for every value on every box, and
/// most are never shown: given `make`, the model is built at its first showing.
struct MergeNumbersData {
    std::int32_t value = 0;
    engine::Ref<engine::Object> NumberPrefab;  ///< null until made
    /// Builds the model, hidden, under the box's object; empty when the model is given.
    std::function<engine::Object&(engine::Object& box)> make;
};

class Merge3DobjectParent : public engine::Component {
public:
    std::string BoxName;                         ///< the box's preference key, e.g. "Box1"
    std::int32_t Value = 0;                      ///< 0 when empty
    std::vector<MergeNumbersData> mergeNumbers;  ///< the model of each value
    engine::Ref<engine::render::Camera> cam;     ///< picking and pointer depth
    glm::vec3 startpos{0};  ///< world, at the first frame; the box returns here after a drag
    glm::vec3 offset{0};    ///< world: box minus pointer point at the grab
    bool dragging = false;
    float speedMultiplier = 0.1f;                    ///< share of the pointer's travel the box follows
    engine::Ref<engine::Object> currentMergeTarget;  ///< the box whose trigger this one touches
    engine::Ref<engine::Object> DustBinObject;       ///< this box's object while it touches the bin

    /// Hides every model, then shows those made for `value` (none for 0 or an unknown value).
    void SetNumber(std::int32_t value);
    /// The held box onto `other`; true when they merged.
    bool MergeObjects(engine::Object& other);
    /// Empties the held box over the dust bin; always true.
    bool DeleteObjects(engine::Object* other);
    void setpreffirst();

    /// Stores `value` in the key, reads it back and shows it (a purchase).
    void storeAndShow(std::int32_t value);

    // --- The pointer poll, in its three steps (each frame, in this order) ---
    void pointerPressed(glm::vec2 screenPoint);
    void pointerReleased();
    void followPointer(glm::vec2 screenPoint);
    /// The world point under a screen point (screen units, origin bottom left) at the box's depth.
    glm::vec3 pointerWorldPoint(glm::vec2 screenPoint) const;

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

protected:
    void onFirstFrame() override;
    void onFrame() override;

private:
    bool hitByPointer(glm::vec2 screenPoint) const;
    void take(Merge3DobjectParent& from);
    void empty();
    void writeKey(std::int32_t value);
    std::int32_t readKey();
};

}  // namespace game
