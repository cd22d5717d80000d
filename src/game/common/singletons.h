#pragma once
// Two bases that give a component one globally reachable instance.
//
// GenericSingletonClass<T>: for service managers that live for the whole process. Reading
// Instance() finds the live T, or makes an object named after T with a T on it; the creation step
// keeps the object across scene loads and destroys a later duplicate, so a manager placed in a
// scene that is loaded again is discarded and the first one goes on serving. A component that is
// already the registered instance (Instance() was read before its own creation step ran) keeps
// its object.
//
// Singleton<T>: only finds a live active T; it never creates one, so callers test the result.
//
// Both look in World::current(); T derives from the base (curiously recurring).

#include <string>
#include <typeinfo>

#include "engine/core/world.h"

namespace game {

/// "game::AnalyticsManager" -> "AnalyticsManager".
std::string simpleTypeName(const std::type_info& type);

/// The object and all its parents are switched on: active, or about to be while a scene is still
/// being switched on object by object (an earlier object's creation step may look for it).
bool switchedOn(const engine::Object& object);

/// The first enabled T on a switched-on object.
template <class T>
T* findSwitchedOn(const engine::World& world) {
    for (T* t : world.findObjectsOfType<T>(/*includeInactive=*/true))
        if (t->enabled() && switchedOn(t->object())) return t;
    return nullptr;
}

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    /// The live instance; found or made, never null while a world exists.
    static T* Instance() {
        if (instance) return instance.get();
        engine::World* world = engine::World::current();
        if (!world) return nullptr;
        if (T* found = findSwitchedOn<T>(*world)) {
            instance = found;
            return found;
        }
        engine::Object& holder = world->createObject(simpleTypeName(typeid(T)));
        T& made = holder.addComponent<T>();  // its creation step runs now, unless a scene is building
        instance = &made;
        return instance.get();
    }

protected:
    /// The creation step: survive scene loads; give way to a different live instance.
    void onCreate() override {
        world().dontDestroyOnLoad(object());
        if (instance && instance.get() != this) {
            world().destroy(object());
            return;
        }
        instance = static_cast<T*>(this);
    }
};

template <class T>
class Singleton : public engine::Component {
public:
    static inline engine::Ref<T> _instance;

    /// The live active T, or null.
    static T* Instance() {
        if (_instance) return _instance.get();
        engine::World* world = engine::World::current();
        if (!world) return nullptr;
        _instance = findSwitchedOn<T>(*world);
        return _instance.get();
    }

protected:
    Singleton() = default;
};

}  // namespace game
