/*
 * Keeps the scene tree consistent: an object's parent pointer and the parent's child list change
 * together, the parent's children stamp is bumped with them, and the world is told last, once the
 * new state can be read. Roots appear in no child list, so their order is read from the world.
 */
#include "engine/core/scene/object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// The pose is copied field by field so that the new transform keeps this object as its owner.
// Parent, children, components and `activeInHierarchy_` start at their defaults.
Object::Object(World& world, const Object& original)
    : HandleTarget(original),
      world_(&world),
      name_(original.name_),
      tag_(original.tag_),
      layer_(original.layer_),
      activeSelf_(original.activeSelf_) {
    transform_.localPosition_ = original.transform_.localPosition_;
    transform_.localRotation_ = original.transform_.localRotation_;
    transform_.localScale_ = original.transform_.localScale_;
    transform_.touch();
}

Object::~Object() = default;

void Object::setLayer(int layer) {
    FAIL_IF(layer < 0 || layer > 31, "a layer lies in 0 to 31");
    layer_ = layer;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (parent_) ++parent_->childrenStamp_;
    world_->objectActiveChanged(*this);
}

void Object::setParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        FAIL_IF(p == this, "an object cannot become its own descendant");
    // Read while the old parent is still linked; the setters below then solve for local values
    // under the new one.
    glm::vec3 position = transform_.position();
    glm::quat rotation = transform_.rotation();
    glm::vec3 scale = transform_.lossyScale();
    Object* old = parent_;
    if (old) {
        std::erase(old->children_, this);
        ++old->childrenStamp_;
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->childrenStamp_;
    }
    if (worldPositionStays) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1);
        // World 2 under parent -4 gives 2 / 4 * -1 = -0.5. The 1e-9 floor prevents a division by
        // zero; a zero parent scale yields local 0.
        transform_.setLocalScale(scale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) *
                                 glm::sign(parentScale));
    }
    // Needed even if the local pose is kept: when this stamp is the chain's highest under both
    // parents, the cached world matrix would otherwise count as current.
    transform_.touch();
    world_->objectReparented(*this, old);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    FAIL_IF(!parent_, "sibling order of scene roots is fixed by creation");
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal: in A, B, C, moving A to 5 leaves two entries, clamps to 2 and
    // gives B, C, A.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    ++parent_->childrenStamp_;
}

void Object::setAsLastSibling() { setSiblingIndex(int(parent_ ? parent_->children_.size() : 0)); }

// Takes the first live match at each level and never backtracks, so a second "Panel" holding the
// wanted child is not tried. An empty path gives null, not this object.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part && !c->destroying_) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at == this ? nullptr : at);
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void Object::attach(std::unique_ptr<Component> component, ComponentType type) {
    Component& c = *component;
    c.object_ = this;
    c.type_ = type;
    components_.push_back(std::move(component));
    world_->attachComponent(*this, c, type.index);
}

// Parents come before their children; a skipped object hides its whole subtree.
void Object::collect(std::vector<Object*>& out, bool includeInactive) {
    if (destroying_ || (!includeInactive && !activeInHierarchy_)) return;
    out.push_back(this);
    for (Object* c : children_) c->collect(out, includeInactive);
}

}  // namespace engine
