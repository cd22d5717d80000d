#pragma once
// An object of a scene: a name, a tag, a layer, a place in the hierarchy, a transform and an
// ordered list of components.
//
// The world owns every object; content and components hold Refs. Activity follows the hierarchy:
// an object is active in the hierarchy when it and all its parents are active. Turning an object
// on or off calls its components' enable and disable moments at once; destroying it takes effect
// at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/scene/handle.h"
#include "engine/core/scene/transform.h"

namespace engine {

class Component;
class World;

class Object : public HandleTarget {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Marked for destruction at the end of this frame.
    bool destroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    /// Keeps the world pose when `worldPositionStays`, else keeps the local pose.
    void setParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& children() const { return children_; }
    /// Changes whenever a child comes, goes, moves in the order, turns on or off or is marked for
    /// destruction: a walk of the children can be kept until it changes.
    uint32_t childrenStamp() const { return childrenStamp_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    /// A descendant by path of names, "Panel/Button"; inactive ones too.
    Object* find(std::string_view path) const;
    bool isChildOf(const Object& ancestor) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    /// Searches this object, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return *world_; }
    /// Kept across scene loads.
    bool persistent() const { return persistent_; }

private:
    friend class World;
    Object(World& world, std::string name);
    Object(World& world, const Object& original);  ///< a clone's shell: adopts its reserved handle
    void attach(std::unique_ptr<Component> component, struct ComponentType type);
    void collect(std::vector<Object*>& out, bool includeInactive);

    World* world_;
    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true, activeInHierarchy_ = false, destroying_ = false, persistent_ = false;
    uint32_t childrenStamp_ = 0;
    size_t index_ = 0;  ///< place in the world's object list
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/scene/component.h"

namespace engine {

template <class T>
ComponentType componentTypeOf() {
    if constexpr (std::is_copy_constructible_v<T>) {
        return {typeid(T).name(), typeid(T), [](const Component& c) -> std::unique_ptr<Component> {
                    return std::make_unique<T>(static_cast<const T&>(c));
                }};
    } else {
        return {typeid(T).name(), typeid(T), nullptr};
    }
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component), componentTypeOf<T>());
    return ref;
}

template <class T>
T* Object::getComponent() const {
    for (auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<Object*> objects;
    const_cast<Object*>(this)->collect(objects, includeInactive);
    for (Object* o : objects)
        for (T* t : o->getComponents<T>()) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine
