#pragma once
// The base of every component: what the world calls at fixed moments, and the tools a component
// uses to wait (routines) and to call itself later (delayed calls).
//
// Moments, in the order the world runs them:
//   onCreate      once, when the object is first active (also for a disabled component)
//   onEnable      when the component becomes enabled on an active object
//   onFirstFrame  once, before the component's first physics step, frame or delayed call
//   onPhysicsStep every 0.02 s of scaled time      onFrame     every frame
//   onLateFrame   after the frame's other updates  onDisable   when disabled or hidden
//   onDestroy     when destroyed (only if onCreate ran)
//   onPause, onFocus, onQuit                       application life cycle
//   onTrigger*/onCollision*                        contacts, delivered after each physics step to
//                                                  every component of both objects, disabled too
// A component copies with its object (World::clone): fields are copied, and Refs that pointed
// inside the original point at the copy.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/scene/handle.h"
#include "engine/core/time/routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

class Component;

/// What the world keeps of a component's type: its name for logs and how to copy it.
struct ComponentType {
    const char* name = "";
    std::type_index index = typeid(void);
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

/// A method named by member pointer and by its name, for delayed calls: METHOD(FireBaseStartEvent).
template <class T>
struct MethodRef {
    void (T::*method)();
    const char* name;
};
#define METHOD(name)                                            \
    ::engine::MethodRef<std::remove_cvref_t<decltype(*this)>> { \
        &std::remove_cvref_t<decltype(*this)>::name, #name      \
    }
/// The same, from outside the component: METHOD_OF(GameManager, FireBaseStartEvent).
#define METHOD_OF(type, name) \
    ::engine::MethodRef<type> { &type::name, #name }

class Component : public HandleTarget {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    template <class T>
    T* getComponent() const;

    // Waiting routines.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls, on scaled time; several of one method may be pending.
    template <class T>
    void invoke(MethodRef<T> method, float delaySeconds);
    template <class T>
    void invokeRepeating(MethodRef<T> method, float delaySeconds, float repeatSeconds);
    template <class T>
    void cancelInvoke(MethodRef<T> method) {
        cancelInvoke(std::string_view(method.name));
    }
    void cancelInvoke();
    template <class T>
    bool isInvoking(MethodRef<T> method) const {
        return isInvoking(std::string_view(method.name));
    }
    bool isInvoking() const;

    /// Lower runs earlier within each moment; equal orders run in creation order.
    int executionOrder() const { return order_; }
    const char* typeName() const { return type_.name; }
    uint64_t creationSequence() const { return sequence_; }

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onPhysicsStep() { skip_ |= kSkipPhysics; }
    virtual void onFrame() { skip_ |= kSkipFrame; }
    virtual void onLateFrame() { skip_ |= kSkipLate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPause(bool paused) {}
    virtual void onFocus(bool focused) {}
    virtual void onQuit() {}

public:  // contacts: the physics layer calls these
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionStay(const Collision& collision) {}
    virtual void onCollisionExit(const Collision& collision) {}

private:
    friend class World;
    friend class Object;
    static constexpr uint8_t kSkipPhysics = 1, kSkipFrame = 2, kSkipLate = 4;

    void addDelayedCall(std::string_view name, std::function<void()> call, float delay, float repeat);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

    Object* object_ = nullptr;
    ComponentType type_;
    bool enabled_ = true, destroying_ = false;
    bool created_ = false, started_ = false, enabledCalled_ = false;
    uint8_t skip_ = 0;  ///< moments this component does not override, learnt on first call
    int order_ = 0;
    uint64_t sequence_ = 0;        ///< creation order
    size_t listIndex_ = SIZE_MAX;  ///< place in the world's sorted list, once merged
};

template <class T>
void Component::invoke(MethodRef<T> method, float delaySeconds) {
    T* self = static_cast<T*>(this);
    addDelayedCall(
        method.name, [self, m = method.method] { (self->*m)(); }, delaySeconds, -1.0f);
}

template <class T>
void Component::invokeRepeating(MethodRef<T> method, float delaySeconds, float repeatSeconds) {
    T* self = static_cast<T*>(this);
    addDelayedCall(
        method.name, [self, m = method.method] { (self->*m)(); }, delaySeconds, repeatSeconds);
}

}  // namespace engine

#include "engine/core/scene/object.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
// Here, where Object is whole: physics and drawing ask for it for every body every step.
inline Transform& Component::transform() const { return object_->transform(); }
}  // namespace engine
