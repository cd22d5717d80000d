#pragma once
// Where an object stands: local position, rotation and scale under its parent.
//
// Space is left-handed: x right, y up, z forward. Euler angles are degrees, applied about z, then
// x, then y. World values are derived from the parent chain on demand and cached; every change
// bumps a stamp that physics and drawing compare to see what moved.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Object;

enum class Space { Self, World };

/// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat eulerToQuat(glm::vec3 degrees);
/// Euler angles in degrees, each in [0, 360).
glm::vec3 quatToEuler(glm::quat q);

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat q);
    void setLocalScale(glm::vec3 s);
    void setLocalEulerAngles(glm::vec3 degrees) { setLocalRotation(eulerToQuat(degrees)); }
    void setLocalPose(glm::vec3 p, glm::quat q);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
    glm::vec3 lossyScale() const;
    void setPosition(glm::vec3 p);
    void setRotation(glm::quat q);
    void setEulerAngles(glm::vec3 degrees) { setRotation(eulerToQuat(degrees)); }
    void setPositionAndRotation(glm::vec3 p, glm::quat q);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 p) const;
    glm::vec3 inverseTransformPoint(glm::vec3 p) const;
    glm::vec3 transformDirection(glm::vec3 d) const;  ///< rotation only
    glm::vec3 inverseTransformDirection(glm::vec3 d) const;
    glm::vec3 transformVector(glm::vec3 v) const;  ///< rotation and scale

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(glm::vec3 offset, Space space = Space::Self);
    void rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
    void lookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    /// Changes whenever this transform or one of its parents changes.
    uint64_t stamp() const;

    /// Drawing's own local pose for this frame (a physics body between two steps); none by default.
    void setRenderPose(std::optional<std::pair<glm::vec3, glm::quat>> pose) { renderPose_ = pose; }
    /// The matrix to draw with: the world matrix, with any render poses of this object and its
    /// parents in place of their local poses.
    glm::mat4 renderMatrix() const;

    Object& object() const { return *owner_; }

private:
    friend class Object;
    glm::mat4 localMatrix() const;
    void touch();

    Object* owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    std::optional<std::pair<glm::vec3, glm::quat>> renderPose_;
    uint64_t localStamp_ = 0;
    mutable uint64_t cachedStamp_ = ~uint64_t(0);
    mutable glm::mat4 cachedWorld_{1};
};

}  // namespace engine
