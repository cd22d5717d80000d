#pragma once
// The world: every object of the loaded scene (and those kept across loads), the clock, the
// scenes, and the order in which one frame runs.
//
// One frame, in order:
//   input · interface pointer events · physics steps of 0.02 s of scaled time (components'
//   onPhysicsStep, then the simulation and its contacts) · onFrame · delayed calls and routines ·
//   tweens and animators · onLateFrame · end-of-frame routines · destruction · layout · saving ·
//   scene load · drawing.
// Engine modules (physics, drawing, interface, tweens, preferences) plug into those phases with
// hooks and are found as services; the core knows none of them.
//
// Changes to the lists during a walk (adding, destroying, enabling) are deferred to a safe point,
// never a crash. Everything runs on the main thread.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/bit_list.h"
#include "engine/core/device.h"
#include "engine/core/event.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/object.h"
#include "engine/core/time/time.h"

namespace engine {

enum class Phase {
    Input,            ///< feed this frame's input
    Pointer,          ///< interface pointer events, before any component's frame
    PhysicsSimulate,  ///< inside each physics step, after the components' onPhysicsStep
    Animate,          ///< tweens and animators, after routines
    Layout,           ///< after destruction
    Save,             ///< after layout: commit what changed (halted frames too)
    Draw,             ///< last
    Halted,           ///< instead of the game's phases while the world is halted
    Count
};

/// Base of what engine modules install in the world (physics, drawing, tweens, preferences...).
class Service {
public:
    virtual ~Service() = default;
};

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void(World&)> build;  ///< creates and wires the scene's objects
};

/// A scene load that runs in the background; it takes effect at the end of a later frame.
struct SceneLoad {
    float progress = 0;  ///< 0 to 1
    bool done = false;
    int buildIndex = -1;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world of this process (the last one made); components reach it through world().
    static World* current();

    // --- Running ---
    /// Runs one frame that lasted `unscaledDelta` real seconds.
    void frame(float unscaledDelta);
    /// While halted (a full-screen advert) game time and game phases stand still.
    void setHalted(bool halted) { halted_ = halted; }
    bool halted() const { return halted_; }
    void setPaused(bool paused);
    void setFocused(bool focused);
    /// Calls every component's onQuit and the quit hooks, then asks the loop to stop.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// The world is being destroyed: its objects go without hearing about each other.
    bool tearingDown() const { return tearingDown_; }

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Device& device() { return device_; }

    // --- Hooks and services ---
    int addHook(Phase phase, std::function<void()> hook);
    void removeHook(int id);
    Event<> onQuitting;        ///< before the process ends
    Event<bool> onPausing;     ///< pause and resume
    Event<> onSceneUnloading;  ///< before the old scene is destroyed
    Event<const SceneInfo&> onSceneLoaded;
    Event<> onReleaseUnusedAssets;

    template <class T>
    T& addService(std::unique_ptr<T> service);
    template <class T>
    T* service() const;

    // --- Scenes ---
    /// Registers a scene; its build index is the order of registration.
    void registerScene(std::string name, std::function<void(World&)> build);
    const std::vector<SceneInfo>& scenes() const { return scenes_; }
    /// Loads after this frame; the first load asked for in a frame wins. False if unknown.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
    /// Loads at once (for start-up and tests, outside any frame).
    bool loadSceneNow(std::string_view name);
    const SceneInfo* activeScene() const;
    void releaseUnusedAssets() { onReleaseUnusedAssets.raise(); }
    /// Components of type T run their moments before those of others (lower goes first).
    template <class T>
    void setExecutionOrder(int order) {
        orders_[typeid(T)] = order;
    }

    // --- Objects ---
    Object& createObject(std::string name, Object* parent = nullptr);
    /// Copies an object with its children and components; a clone of an inactive object is
    /// inactive. References inside the original point at the copy.
    Object& clone(const Object& original, Object* parent = nullptr);
    Object& clone(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);
    /// Takes effect at the end of the frame (or after `delaySeconds` of scaled time).
    void destroy(Object& object, float delaySeconds = 0);
    void destroy(Component& component);
    void dontDestroyOnLoad(Object& object);

    /// The first active object of that name (or path "Canvas/Panel"), roots in creation order.
    Object* find(std::string_view name) const;
    /// Like find, but also inactive objects.
    Object* findIncludingInactive(std::string_view name) const;
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
    /// Components in execution order, then creation order (those added since the last safe point
    /// last). The first find of a type scans the world once; later ones cost only its matches.
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
    const std::vector<Object*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // --- Used by Component and Object ---
    void attachComponent(Object& object, Component& component, std::type_index type);
    RoutineId startRoutine(Component& owner, Routine routine);
    void stopRoutine(RoutineId id);
    void stopRoutines(const Component& owner);
    void addDelayedCall(Component& owner, std::string_view name, std::function<void()> call, float delay,
                        float repeat);
    void cancelDelayedCalls(const Component& owner, std::string_view name);  ///< empty name: all
    bool hasDelayedCall(const Component& owner, std::string_view name) const;
    void componentEnabledChanged(Component& component);
    void objectActiveChanged(Object& object);
    void objectReparented(Object& object, Object* oldParent);

private:
    struct RoutineEntry;
    struct DelayedCall;
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    struct PendingLoad {
        int buildIndex = -1;
        std::shared_ptr<SceneLoad> async;
        int framesLeft = 0;
    };

    void runHooks(Phase phase);
    void runFirstFrames();
    template <class F>
    void walk(uint8_t skipBit, F&& call);
    void mergeAdded();
    size_t firstGap() const;     ///< the first null entry of components_, or its size
    void renumber(size_t from);  ///< after components_ changed from that entry on
    static uint8_t walkSkips(const Component& c);
    void runDelayedCalls();
    void runRoutines(RoutineWait::Kind kind);
    void resume(RoutineEntry& entry);
    void processDestroys();
    void destroyNow(Object& object);
    void destroyComponentNow(Component& component);
    void processSceneLoad();
    void buildScene(int buildIndex);
    void activate(Object& object);
    void deactivate(Object& object);
    void enterComponent(Component& c);
    void leaveComponent(Component& c);
    Object* findIn(const std::vector<Object*>& list, std::string_view path, bool includeInactive) const;
    /// The objects of `list` and under them (the active ones only, unless `includeInactive`), depth
    /// first in order, until `stop` answers true for one: that one, or null.
    Object* firstObject(const std::vector<Object*>& list, bool includeInactive,
                        const std::function<bool(Object&)>& stop) const;

    /// The components that one queried type's dynamic_cast accepts, in the order of the lists
    /// they mirror, so that a find costs the matches and not the whole world. Destroyed entries
    /// are nulled (keeping their sort key, so later removals can still binary-search) and
    /// dropped at the next compaction.
    struct TypeIndex {
        struct Entry {
            Component* component;  ///< null once destroyed
            void* cast;            ///< the component as the queried type, maybe a cross-cast
            int order;
            uint64_t sequence;
            bool active;  ///< its object is active in the hierarchy: most hidden ones are passed by here
        };
        void* (*cast)(Component*) = nullptr;
        std::vector<Entry> merged;   ///< mirrors components_
        std::vector<Entry> pending;  ///< mirrors added_
        BitList live;                ///< per entry of merged: not destroyed, and its object active
        bool holes = false;

        void relive();  ///< after merged changes shape
    };
    template <class T>
    static void* castTo(Component* c) {
        return dynamic_cast<std::remove_cv_t<T>*>(c);
    }
    static bool findable(const Component& c, bool includeInactive) {
        return !c.destroying() && (includeInactive || c.isActiveAndEnabled());
    }
    const TypeIndex& typeIndex(std::type_index type, void* (*cast)(Component*)) const;
    const std::vector<TypeIndex*>& indicesHolding(const Component& c) const;
    void indexAdded(Component& c);
    void indexMerged();
    void indexRemoved(const Component& c);
    /// Follows activate and deactivate, the only places an object's activity changes.
    void indexActivity(const Object& object);
    void indexCompact();
    void setRuns(size_t i, uint8_t skips);

    static World* current_;
    Time time_;
    Input input_;
    Random random_;
    Device device_;
    bool halted_ = false, quitRequested_ = false, building_ = false, tearingDown_ = false;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  ///< sorted by (order, sequence); null where destroyed
    static constexpr int kMoments = 3;    ///< walked each frame: physics step, frame, late frame
    BitList runs_[kMoments];              ///< per moment, the entries of components_ it may call
    std::vector<Component*> added_;       ///< waiting for a safe point to join components_
    std::vector<Component*> pendingFirstFrame_;
    uint64_t nextSequence_ = 1;
    int walking_ = 0;
    std::unordered_map<std::type_index, int> orders_;
    mutable std::unordered_map<std::type_index, TypeIndex> typeIndices_;  ///< made by the first find
    /// By a component's own type, the indices that hold components of it.
    // Keyed by the type's type_info object, not its name: no string hashed per lookup. A type
    // with two such objects (one per shared library) only gets two equal entries.
    mutable std::unordered_map<const std::type_info*, std::vector<TypeIndex*>> indicesByType_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<std::unique_ptr<DelayedCall>> delayedCalls_;
    std::vector<PendingDestroy> destroys_;

    std::vector<SceneInfo> scenes_;
    int activeScene_ = -1;
    PendingLoad pendingLoad_;

    struct Hook {
        int id;
        Phase phase;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
};

template <class T>
T& World::addService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_[typeid(T)] = std::move(service);
    return ref;
}

template <class T>
T* World::service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* World::findObjectOfType(bool includeInactive) const {
    const TypeIndex& index = typeIndex(typeid(T), &castTo<T>);
    T* found = nullptr;
    auto take = [&](const TypeIndex::Entry& e) {
        if (e.component && (includeInactive || e.active) && findable(*e.component, includeInactive))
            found = static_cast<T*>(e.cast);
        return found != nullptr;
    };
    if (includeInactive)
        std::find_if(index.merged.begin(), index.merged.end(), take);
    else
        index.live.forEachSet([&](size_t i) { return take(index.merged[i]); });
    if (!found) std::find_if(index.pending.begin(), index.pending.end(), take);
    return found;
}

template <class T>
std::vector<T*> World::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    const TypeIndex& index = typeIndex(typeid(T), &castTo<T>);
    auto take = [&](const TypeIndex::Entry& e) {
        if (e.component && (includeInactive || e.active) && findable(*e.component, includeInactive))
            out.push_back(static_cast<T*>(e.cast));
    };
    if (includeInactive) {
        std::for_each(index.merged.begin(), index.merged.end(), take);
    } else {
        // Hidden ones are not read. The matches lie scattered in memory: their components are asked
        // for while the matches are listed, and each one's object a few matches ahead of its turn,
        // so that the misses overlap instead of waiting one for another (the drawing finds its
        // renderers so every frame).
        std::vector<const TypeIndex::Entry*> live;
        index.live.forEachSet([&](size_t i) {
            if (index.merged[i].component) __builtin_prefetch(index.merged[i].component);
            live.push_back(&index.merged[i]);
        });
        constexpr size_t kAhead = 8;
        for (size_t k = 0; k < live.size(); ++k) {
            if (k + kAhead < live.size())
                if (const Component* c = live[k + kAhead]->component; c && c->object_)
                    __builtin_prefetch(&c->object_->activeInHierarchy_);
            take(*live[k]);
        }
    }
    std::for_each(index.pending.begin(), index.pending.end(), take);
    return out;
}

}  // namespace engine
