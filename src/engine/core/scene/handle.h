#pragma once
// Weak, generation-checked handles to objects and components.
//
// Every object and component owns one slot of a registry for its whole life. A Ref names the slot
// and the generation it saw; once the target is destroyed the slot's generation moves on and every
// Ref to it reads as none. So a static `Instance` of a destroyed scene reads as empty by itself.
//
// Cloning remaps references: while a clone is being made, a Ref that is copied from a target inside
// the original is pointed at the matching target of the copy (see World::clone).

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine {

/// A handle: slot index and generation. Zero generation is never valid.
struct HandleId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
};

/// Base of everything a Ref can point at. Copying gives the copy a slot of its own.
class HandleTarget {
public:
    HandleTarget();
    HandleTarget(const HandleTarget& other);
    HandleTarget& operator=(const HandleTarget&) { return *this; }  // the slot stays with its target
    virtual ~HandleTarget();

    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

namespace handles {
/// The live target of a handle, or null.
HandleTarget* resolve(HandleId id);

/// While a clone is made: maps handles of the original to handles reserved for the copy.
class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    /// Reserves a slot for the copy of `original`; the copy's HandleTarget adopts it.
    void reserve(const HandleTarget& original);
    HandleId mapped(HandleId id) const;

private:
    std::unordered_map<uint64_t, HandleId> map_;
    CloneScope* previous_;
};
/// The remapped id while a clone is being made, else `id` itself.
HandleId remap(HandleId id);
}  // namespace handles

/// A weak reference to an object or component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const HandleTarget*>(target)->handleId() : HandleId{}) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : id_(handles::remap(other.id_)) {}
    Ref& operator=(const Ref& other) {
        id_ = handles::remap(other.id_);
        return *this;
    }

    /// The target, or null once it is destroyed.
    T* get() const { return static_cast<T*>(handles::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    HandleId id() const { return id_; }

private:
    HandleId id_;
};

}  // namespace engine
