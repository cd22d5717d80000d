/*
 * Runs a tree of objects and their components: it calls their moments frame by frame, resumes
 * their routines, makes delayed calls, and builds and clears scenes. A new component waits in
 * added_ until mergeAdded sorts it into components_, and walk then visits it through one bit list
 * per moment. While a walk is on, nothing in components_ moves: destruction leaves null slots,
 * closed later. destroy() only queues, and processDestroys frees near the frame's end. While
 * building_ is set objects gather without any moment running; whoever clears it calls
 * objectActiveChanged to bring them to life.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/log.h"

namespace engine {

// The world constructed last or whose frame() began last; null again once that world is destroyed.
World* World::current_ = nullptr;

// One started routine. A stopped or finished entry is only marked dead and stays in routines_
// until the end of a runRoutines pass, so that indices and references held by a pass stay good.
struct World::RoutineEntry {
    RoutineId id;
    Ref<Component> owner;
    // Only compared by address, to find an owner's routines; `owner` is the one to ask whether the
    // component still exists.
    const Component* ownerRaw = nullptr;
    std::vector<Routine::Handle> stack;  ///< the routine and the nested ones it waits on
    // While `running` is set the coroutine is executing and its frame must not be destroyed: a
    // stop then sets `dead` alone, and resume() frees the frames once control is back.
    bool running = false, dead = false;

    // Innermost frame first, so a nested routine goes before the one that waits on it. Call it
    // only while the routine is suspended.
    void destroyFrames() {
        while (!stack.empty()) {
            stack.back().destroy();
            stack.pop_back();
        }
    }
};

// A call due at a moment of game time. As with routines, cancelling marks it dead and
// runDelayedCalls takes it off the list later.
struct World::DelayedCall {
    Ref<Component> owner;
    const Component* ownerRaw = nullptr;
    std::string name;
    std::function<void()> call;
    double due = 0;
    // Seconds between calls; zero or less means the call is made once.
    float repeat = -1;
    bool dead = false;
};

namespace {
// Lower execution order first, creation order among equals: (order -5, sequence 9) comes before
// (0, 2), which comes before (0, 7). Sequences are handed out once each, so two attached
// components never tie.
bool sortsBefore(const Component* a, const Component* b) {
    return a->executionOrder() != b->executionOrder() ? a->executionOrder() < b->executionOrder()
                                                      : a->creationSequence() < b->creationSequence();
}
}  // namespace

World::World() { current_ = this; }

World::~World() {
    // Components leave physics and drawing in their disable and destroy moments, so the objects go
    // before the services.
    tearingDown_ = true;
    // Routine frames go while the objects their locals may refer to still stand.
    for (auto& e : routines_) e->destroyFrames();
    routines_.clear();
    delayedCalls_.clear();
    // A copy, since destroyNow takes each root out of roots_.
    std::vector<Object*> roots = roots_;
    for (Object* root : roots) destroyNow(*root);
    objects_.clear();
    services_.clear();
    // Another world may have become current since; its pointer is left alone.
    if (current_ == this) current_ = nullptr;
}

World* World::current() { return current_; }

// ---------------------------------------------------------------------------------------------
// One frame

void World::frame(float unscaledDelta) {
    // Set anew each frame, so that with several worlds the moments and hooks of this frame find
    // their own.
    current_ = this;
    // A halted world does not advance its time: no moments, routines or delayed calls run, a
    // pending scene load waits, and a delayed destroy comes no nearer to its due time.
    if (halted_) {
        runHooks(Phase::Input);
        input_.latchFrame();
        runHooks(Phase::Pointer);
        runHooks(Phase::Halted);
        // What the hooks destroyed goes, and what they changed is kept, even while the world stands.
        processDestroys();
        runHooks(Phase::Save);
        runHooks(Phase::Draw);
        return;
    }
    // Time moves first: the number of physics steps, the due times of delayed calls and the waits
    // of routines are all read from it.
    time_.beginFrame(unscaledDelta);
    runHooks(Phase::Input);
    input_.latchFrame();
    runHooks(Phase::Pointer);

    // A frame may have no physics step or several. First frames run inside each step, so a
    // component enabled by the step before gets its first frame ahead of its first physics step.
    for (int steps = time_.physicsStepsDue(); steps > 0; --steps) {
        time_.beginPhysicsStep();
        runFirstFrames();
        walk(Component::kSkipPhysics, [](Component& c) { c.onPhysicsStep(); });
        runHooks(Phase::PhysicsSimulate);
        runRoutines(RoutineWait::Kind::PhysicsStep);
        time_.endPhysicsStep();
    }

    // Needed here too, since a frame without a physics step has not come past the call in the
    // loop.
    runFirstFrames();
    walk(Component::kSkipFrame, [](Component& c) { c.onFrame(); });
    // Components that onFrame brought in get their first frame now and so take part in onLateFrame
    // below; their own onFrame begins with the next frame.
    runFirstFrames();
    runDelayedCalls();
    // This pass covers every kind of wait except EndOfFrame and PhysicsStep, which have passes of
    // their own.
    runRoutines(RoutineWait::Kind::Seconds);
    runHooks(Phase::Animate);
    walk(Component::kSkipLate, [](Component& c) { c.onLateFrame(); });
    runRoutines(RoutineWait::Kind::EndOfFrame);

    // After the last moments and routines of the frame, so what was destroyed during it stays
    // valid memory until here, and before the hooks that lay out and draw.
    processDestroys();
    runHooks(Phase::Layout);
    runHooks(Phase::Save);
    // The Draw hooks below already find the new scene, but its components have their first frame
    // only in the next frame().
    processSceneLoad();
    runHooks(Phase::Draw);
}

// Calls one moment on each started, active component whose bit is set. skipBit must be a single
// bit, as its position picks the list: the value 4 has two trailing zeros and picks runs_[2].
template <class F>
void World::walk(uint8_t skipBit, F&& call) {
    mergeAdded();
    // A count, not a flag, as a call may start another walk. While it is above zero mergeAdded
    // does nothing, so index i keeps its meaning whatever the calls attach.
    ++walking_;
    // Entries known to do nothing now are not even read.
    runs_[std::countr_zero(skipBit)].forEachSet([&](size_t i) {
        Component* c = components_[i];
        // Disabling a component leaves its bit set, and an earlier call in this walk may have
        // disabled this one, so the state is tested at the last moment.
        if (!c || !c->started_ || !c->isActiveAndEnabled()) return;
        call(*c);
        // The slot is read again, not c, which may be freed by now. The call may have changed
        // skip_, and the bits of all moments are brought in line with it.
        if (Component* after = components_[i]) setRuns(i, after->skip_);  // null if the call destroyed it
    });
    --walking_;
}

// Moves newly attached components into the sorted list. During a walk they stay in added_ and wait
// for the next merge outside one.
void World::mergeAdded() {
    if (walking_ > 0) return;
    std::erase(added_, nullptr);
    if (added_.empty()) return;
    // Gaps left by destruction since the last compaction; whatever lies before the first keeps its place.
    size_t settled = firstGap();
    std::erase(components_, nullptr);
    // New components mostly have later sequences and equal orders, so appending is often enough.
    // After orders 0, 0 a new 0 is appended; a new -5 belongs in front and forces the full sort.
    bool inOrder = components_.empty() || !sortsBefore(added_.front(), components_.back());
    for (size_t i = 1; inOrder && i < added_.size(); ++i) inOrder = !sortsBefore(added_[i], added_[i - 1]);
    components_.insert(components_.end(), added_.begin(), added_.end());
    added_.clear();
    if (!inOrder) {
        std::stable_sort(components_.begin(), components_.end(), sortsBefore);
        // After a sort any component may have moved, so every index is stale.
        settled = 0;
    }
    renumber(settled);
    indexMerged();
}

// The index of the first null slot, or the size of the list when it has none.
size_t World::firstGap() const {
    return size_t(std::find(components_.begin(), components_.end(), nullptr) - components_.begin());
}

// Puts listIndex_ and the walk bits right from slot `from` on. Slots before it keep theirs, so
// `from` must not lie past the first slot that moved. The list must hold no nulls from there on.
void World::renumber(size_t from) {
    for (BitList& runs : runs_) runs.resize(components_.size(), false);
    for (size_t i = from; i < components_.size(); ++i) {
        components_[i]->listIndex_ = i;
        setRuns(i, walkSkips(*components_[i]));
    }
}

// The bits are stored the other way round: skips of binary 101 clear the bits of moments 0 and 2
// and set that of moment 1.
void World::setRuns(size_t i, uint8_t skips) {
    // Bit m of a component's skips is moment m (kSkipPhysics, kSkipFrame, kSkipLate).
    for (int moment = 0; moment < kMoments; ++moment) runs_[moment].set(i, !((skips >> moment) & 1));
}

// A component not yet started counts as skipping everything; runFirstFrames sets its real bits
// when it starts.
uint8_t World::walkSkips(const Component& c) {
    // Most of a level never starts (pooled, hidden and template objects): no walk needs to read them.
    constexpr uint8_t all = Component::kSkipPhysics | Component::kSkipFrame | Component::kSkipLate;
    return c.started_ ? c.skip_ : all;
}

void World::runHooks(Phase phase) {
    // By index and with the size read anew, since a hook may add hooks; one added for this same
    // phase still runs in this pass.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            auto run = hooks_[i].run;  // a hook may remove hooks
            run();
        }
}

// Hooks of one phase run in the order they were added. The returned id is what removeHook needs;
// ids are counted up, so a removed one is not given out again.
int World::addHook(Phase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void World::removeHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

// Gives each queued component its single onFirstFrame. It goes on until the queue stays empty, so
// components enabled by a first frame get theirs in the same call, as a later batch sorted by
// itself.
void World::runFirstFrames() {
    while (!pendingFirstFrame_.empty()) {
        std::vector<Component*> batch;
        // Swapped out before the calls, which may push onto the queue.
        batch.swap(pendingFirstFrame_);
        std::stable_sort(batch.begin(), batch.end(), sortsBefore);
        for (Component* c : batch) {
            // A component enabled, disabled and enabled again is queued twice; started_ lets only
            // the first entry through.
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // a later enable queues it again
            c->started_ = true;
            // One still in added_ has no slot of its own yet, hence the comparison with the slot's
            // content. Its bits are set when mergeAdded numbers it.
            if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c)
                setRuns(c->listIndex_, walkSkips(*c));
            c->onFirstFrame();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void World::attachComponent(Object& object, Component& c, std::type_index type) {
    // Sequence and order are set before the component enters any list, because components_ and the
    // type indices are sorted by them and searched by them later.
    c.sequence_ = nextSequence_++;
    if (auto it = orders_.find(type); it != orders_.end()) c.order_ = it->second;
    added_.push_back(&c);
    indexAdded(c);
    // Otherwise its moments wait until activate() reaches the object.
    if (object.activeInHierarchy_ && !building_) enterComponent(c);
}

// Brings a component as far as its state allows, and may be called repeatedly: the flags let
// onCreate run once and onEnable once per enabling. A disabled component on an active object is
// still created.
void World::enterComponent(Component& c) {
    if (!c.created_) {
        // Set before the call, so that an onCreate which leads back here does not run twice.
        c.created_ = true;
        c.onCreate();
    }
    // Tested after onCreate, which may itself disable the component or deactivate its object.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroying_ && c.object_->activeInHierarchy_) {
        c.enabledCalled_ = true;
        c.onEnable();
        if (!c.started_) pendingFirstFrame_.push_back(&c);
    }
}

// Pairs onDisable with an earlier onEnable: a component never enabled gets neither. The flag falls
// first, so an onDisable that leads back here is not repeated.
void World::leaveComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

// While building or under an inactive object the new flag is only kept; enterComponent reads it
// when the object becomes active. Disabling a component alone does not stop its routines.
void World::componentEnabledChanged(Component& c) {
    if (building_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_)
        enterComponent(c);
    else
        leaveComponent(c);
}

namespace {
// Lists what will become active, parents before children. A child switched off itself keeps its
// whole branch out, and an object already active ends the descent.
void gatherActivating(Object& o, std::vector<Object*>& out) {
    if (!o.activeSelf() || o.activeInHierarchy() || o.destroying()) return;
    out.push_back(&o);
    for (Object* c : o.children()) gatherActivating(*c, out);
}
// Below an inactive object nothing is active, so the descent can stop at the first one.
void gatherDeactivating(Object& o, std::vector<Object*>& out) {
    if (!o.activeInHierarchy()) return;
    out.push_back(&o);
    for (Object* c : o.children()) gatherDeactivating(*c, out);
}
}  // namespace

void World::activate(Object& object) {
    // Flags first, so that every moment sees the whole subtree active.
    std::vector<Object*> list;
    gatherActivating(object, list);
    for (Object* o : list) o->activeInHierarchy_ = true;
    // The type indices follow before any moment runs, so a lookup made in onCreate or onEnable
    // sees the new state.
    for (Object* o : list) indexActivity(*o);
    for (Object* o : list) {
        // A moment may destroy the very object whose components are being entered; the reference
        // turns null and the loop ends.
        Ref<Object> alive(o);
        // The size is read each time because onCreate may attach components. Those are entered by
        // attachComponent, and entering them again here does nothing.
        for (size_t i = 0; alive && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            // An earlier moment may have deactivated the object again.
            if (o->activeInHierarchy_) enterComponent(*c);
        }
    }
}

// Takes the subtree out of activity: flags and indices first, then onDisable parent by parent.
// Routines are stopped for good and do not resume on reactivation, while delayed calls stay and
// still come due.
void World::deactivate(Object& object) {
    std::vector<Object*> list;
    gatherDeactivating(object, list);
    for (Object* o : list) o->activeInHierarchy_ = false;
    for (Object* o : list) indexActivity(*o);
    for (Object* o : list) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            stopRoutines(*c);
            leaveComponent(*c);
        }
    }
}

// Brings activeInHierarchy_ in line with the object's own switch and its parent's state; a root
// counts as having an active parent. An object switched on under an inactive parent stays inactive
// until the parent is activated.
void World::objectActiveChanged(Object& object) {
    if (building_ || object.destroying_) return;
    bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    bool shouldBe = object.activeSelf_ && parentActive;
    if (shouldBe && !object.activeInHierarchy_)
        activate(object);
    else if (!shouldBe && object.activeInHierarchy_)
        deactivate(object);
}

void World::objectReparented(Object& object, Object* oldParent) {
    // parent_ already holds the new parent when this is called; only the root list and the
    // activity are left to update.
    if (!oldParent) std::erase(roots_, &object);
    if (!object.parent_) roots_.push_back(&object);
    objectActiveChanged(object);
}

// ---------------------------------------------------------------------------------------------
// Objects

Object& World::createObject(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& o = *owned;
    // index_ must equal the object's slot in objects_, since destroyNow removes by it.
    o.index_ = objects_.size();
    objects_.push_back(std::move(owned));
    o.parent_ = parent;
    if (parent) {
        parent->children_.push_back(&o);
        // Counts changes to the set of children; each place that adds, removes or condemns a child
        // raises it.
        ++parent->childrenStamp_;
    } else {
        roots_.push_back(&o);
    }
    // While building, each object starts inactive whatever its parent is. Outside a build the flag
    // can be set directly, as a new object has no components to enter.
    o.activeInHierarchy_ = !building_ && (parent ? parent->activeInHierarchy_ : true);
    return o;
}

namespace {
void reserveHandles(const Object& o, handles::CloneScope& scope) {
    scope.reserve(o);
    for (auto& c : o.components()) scope.reserve(*c);
    for (Object* child : o.children()) reserveHandles(*child, scope);
}
}  // namespace

Object& World::clone(const Object& original, Object* parent) {
    Object* copy = nullptr;
    {
        // Wired completely before any of it is created: moments run once the copy is whole.
        handles::CloneScope scope;
        // The scope covers the original's whole subtree before the first copy is made, and closes
        // before the copies' moments run.
        reserveHandles(original, scope);
        // The old value is kept, for the clone may be part of a scene build or of the placed
        // clone() below, and must then not end the building itself.
        bool wasBuilding = building_;
        building_ = true;
        std::function<Object&(const Object&, Object*)> copyTree = [&](const Object& from,
                                                                      Object* under) -> Object& {
            auto owned = std::unique_ptr<Object>(new Object(*this, from));
            Object& o = *owned;
            o.index_ = objects_.size();
            objects_.push_back(std::move(owned));
            o.parent_ = under;
            if (under) {
                under->children_.push_back(&o);
                ++under->childrenStamp_;
            } else {
                roots_.push_back(&o);
            }
            for (auto& c : from.components_) {
                if (c->destroying_) continue;
                // The copy is made without this component; the rest of the tree is still cloned.
                if (!c->type_.clone) {
                    log::error("clone of '{}': component {} cannot be copied", from.name(), c->type_.name);
                    continue;
                }
                // With building_ set, attaching runs no moment.
                o.attach(c->type_.clone(*c), c->type_);
            }
            for (Object* child : from.children_)
                if (!child->destroying_) copyTree(*child, &o);
            return o;
        };
        copy = &copyTree(original, parent);
        building_ = wasBuilding;
    }
    // Inside an outer build this is left to whoever ends it.
    if (!building_) objectActiveChanged(*copy);
    return *copy;
}

Object& World::clone(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
    // Placed before its moments run, so creation already sees the pose.
    bool wasBuilding = building_;
    // With building_ false at the start, the inner clone() finds it true, restores it to true and
    // so activates nothing. The pose is set next, and only then is the flag cleared and the copy
    // activated.
    building_ = true;
    Object& copy = clone(original, parent);
    copy.transform().setPositionAndRotation(position, rotation);
    building_ = wasBuilding;
    if (!building_) objectActiveChanged(copy);
    return copy;
}

// Without a delay the subtree is marked at once, so searches pass over it though it stands until
// processDestroys. With a delay it stays unmarked and usable: at time 10 a delay of 1.5 gives due
// 11.5, and the first processDestroys at or after that frees it.
void World::destroy(Object& object, float delaySeconds) {
    if (object.destroying_) return;
    if (delaySeconds <= 0) {
        std::function<void(Object&)> mark = [&](Object& o) {
            o.destroying_ = true;
            for (auto& c : o.components_) c->destroying_ = true;
            for (Object* child : o.children_) mark(*child);
        };
        mark(object);
        // The child is still in the parent's list but counts as gone from now on.
        if (object.parent_) ++object.parent_->childrenStamp_;
    }
    destroys_.push_back({Ref<Object>(object), {}, time_.timeAsDouble() + std::max(0.0f, delaySeconds)});
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    // From here on enterComponent will not enable it, and a second destroy() is ignored.
    component.destroying_ = true;
    destroys_.push_back({{}, Ref<Component>(component), time_.timeAsDouble()});
}

// The mark goes on the root, because a scene load looks at roots alone when it decides what stays.
// The whole tree around the object is therefore kept.
void World::dontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

void World::processDestroys() {
    double now = time_.timeAsDouble();
    // Due entries are moved out first: destroy moments may call destroy() and grow destroys_. What
    // they add waits for the next processDestroys.
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](PendingDestroy& d) {
        if (d.due > now) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due) {
        // Null when the target has already gone, for instance with its parent earlier in this list
        // or through a second destroy of the same object.
        if (Object* o = d.object.get()) destroyNow(*o);
        if (Component* c = d.component.get()) destroyComponentNow(*c);
    }
    // Close the gaps that destruction left in the sorted list.
    if (size_t settled = firstGap(); walking_ == 0 && settled < components_.size()) {
        // Only outside a walk, whose indices would shift otherwise.
        std::erase(components_, nullptr);
        renumber(settled);
    }
    indexCompact();
}

// Frees one component. Routines and delayed calls end first, then onDisable runs if it was
// enabled, then onDestroy if it was ever created.
void World::destroyComponentNow(Component& c) {
    c.destroying_ = true;
    stopRoutines(c);
    cancelDelayedCalls(c, {});
    leaveComponent(c);
    if (c.created_) c.onDestroy();
    // The slot is emptied, not erased, so a walk in progress keeps its indices and passes over it.
    if (c.listIndex_ < components_.size() && components_[c.listIndex_] == &c)
        components_[c.listIndex_] = nullptr;
    std::erase(added_, &c);
    // Needs the component's type, order and sequence, so it must come before the component is
    // freed.
    indexRemoved(c);
    std::erase(pendingFirstFrame_, &c);
    auto& list = c.object_->components_;
    // Erasing the owning pointer frees the component; `c` must not be used after this.
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

// Frees a subtree at once. Deactivating it whole first means every onDisable in it has run before
// the first onDestroy.
void World::destroyNow(Object& object) {
    if (object.activeInHierarchy_) deactivate(object);
    // Marked before any onDestroy, so no moment below can enable part of the tree again and
    // searches no longer find it.
    std::function<void(Object&)> mark = [&](Object& o) {
        o.destroying_ = true;
        for (auto& c : o.components_) c->destroying_ = true;
        for (Object* child : o.children_) mark(*child);
    };
    mark(object);
    // Children go first, so a parent's destroy moment still finds nothing half gone above it.
    std::function<void(Object&)> tearDown = [&](Object& o) {
        // A copy, since each child erases itself from children_ as it goes.
        std::vector<Object*> children = o.children_;
        for (Object* child : children) tearDown(*child);
        for (auto& c : o.components_) {
            stopRoutines(*c);
            cancelDelayedCalls(*c, {});
            if (c->created_) c->onDestroy();
            if (c->listIndex_ < components_.size() && components_[c->listIndex_] == c.get())
                components_[c->listIndex_] = nullptr;
            std::erase(added_, c.get());
            indexRemoved(*c);
            std::erase(pendingFirstFrame_, c.get());
        }
        if (o.parent_) {
            std::erase(o.parent_->children_, &o);
            ++o.parent_->childrenStamp_;
        } else {
            std::erase(roots_, &o);
        }
        o.parent_ = nullptr;
        // Swap-remove from the object list; the unique_ptr frees the object and its components.
        size_t i = o.index_;
        // With five objects and i = 1, the last one moves from slot 4 to slot 1 and gets index_ 1,
        // then the list shrinks to four. The last object itself needs no move.
        std::unique_ptr<Object> owned = std::move(objects_[i]);
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->index_ = i;
        }
        objects_.pop_back();
        // SIZE_MAX fails the bounds test made before a slot is looked up, so these components no
        // longer pass for listed ones.
        for (auto& c : owned->components_) c->listIndex_ = SIZE_MAX;
        owned.reset();
    };
    tearDown(object);
}

// A plain name is searched through the whole tree. In "Hud/Score" the part before the slash must
// be in `list` itself, and the rest is looked for below it; if that fails, the next object of the
// same name is tried.
Object* World::findIn(const std::vector<Object*>& list, std::string_view path, bool includeInactive) const {
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = path.substr(0, slash);
        for (Object* o : list)
            if (o->name() == head && !o->destroying_ && (includeInactive || o->activeInHierarchy_))
                if (Object* found = o->find(path.substr(slash + 1)))
                    if (includeInactive || found->activeInHierarchy_) return found;
        return nullptr;
    }
    return firstObject(list, includeInactive, [path](Object& o) { return o.name() == path; });
}

// Depth first, a parent before its children and siblings in order. An object being destroyed, or
// an inactive one unless asked for, is passed over with everything below it.
Object* World::firstObject(const std::vector<Object*>& list, bool includeInactive,
                           const std::function<bool(Object&)>& stop) const {
    for (Object* o : list) {
        if (o->destroying_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        if (stop(*o)) return o;
        if (Object* found = firstObject(o->children_, includeInactive, stop)) return found;
    }
    return nullptr;
}

Object* World::find(std::string_view name) const { return findIn(roots_, name, false); }
Object* World::findIncludingInactive(std::string_view name) const { return findIn(roots_, name, true); }

// Both walk the scene in place: a crowd's every man looks its bases up by tag in one frame.
Object* World::findWithTag(std::string_view tag) const {
    return firstObject(roots_, false, [tag](Object& o) { return o.compareTag(tag); });
}

std::vector<Object*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    // The test never says stop, which turns the search into a visit of every active object.
    firstObject(roots_, false, [&](Object& o) {
        if (o.compareTag(tag)) out.push_back(&o);
        return false;
    });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Finding components by type
//
// Each index mirrors components_ and added_ for one queried type; every change to those lists
// below is repeated here, so an index never needs rebuilding.

namespace {
// The order of sortsBefore, but read from the entry, so a hole whose component is gone can still
// be compared and the binary searches keep working.
template <class E>
bool entryBefore(const E& a, const E& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

// Made at the first query for a type and kept up to date from then on. `cast` returns null for a
// component that is not of the type.
const World::TypeIndex& World::typeIndex(std::type_index type, void* (*cast)(Component*)) const {
    auto [it, made] = typeIndices_.try_emplace(type);
    TypeIndex& index = it->second;
    if (!made) return index;
    index.cast = cast;
    indicesByType_.clear();  // a new index may hold components of any type
    for (Component* c : components_)
        if (c)
            if (void* p = cast(c))
                index.merged.push_back({c, p, c->order_, c->sequence_, c->object_->activeInHierarchy_});
    // Components not merged yet go to `pending`, which indexMerged moves over together with
    // added_.
    for (Component* c : added_)
        if (void* p = cast(c))
            index.pending.push_back({c, p, c->order_, c->sequence_, c->object_->activeInHierarchy_});
    index.relive();
    return index;
}

const std::vector<World::TypeIndex*>& World::indicesHolding(const Component& c) const {
    // Whether an index holds a component depends on its type alone: the casts are tried once
    // per type, not at each add, activation and destroy.
    auto [it, made] = indicesByType_.try_emplace(&typeid(c));
    // Filled once per concrete type; typeIndex clears the table when it makes a new index, since
    // these lists would lack it.
    if (made)
        for (auto& [type, index] : typeIndices_)
            if (index.cast(const_cast<Component*>(&c))) it->second.push_back(&index);
    return it->second;
}

// Relies on order_ and sequence_ being final: the entry copies them and they are the search key
// from then on.
void World::indexAdded(Component& c) {
    for (TypeIndex* index : indicesHolding(c))
        index->pending.push_back({&c, index->cast(&c), c.order_, c.sequence_, c.object_->activeInHierarchy_});
}

void World::indexMerged() {
    // The same merge as mergeAdded's: the new tail is usually in order and after the rest.
    indexCompact();
    auto before = [](const TypeIndex::Entry& a, const TypeIndex::Entry& b) { return entryBefore(a, b); };
    for (auto& [type, index] : typeIndices_) {
        if (index.pending.empty()) continue;
        auto& list = index.merged;
        auto mid = list.insert(list.end(), index.pending.begin(), index.pending.end());
        index.pending.clear();
        if (!std::is_sorted(mid, list.end(), before)) std::sort(mid, list.end(), before);
        // Entries (0, 1), (0, 4) followed by a new (0, 7) are in order already; a new (-5, 7)
        // sorts before its predecessor and calls for the merge of the two sorted parts.
        if (mid != list.begin() && before(*mid, *(mid - 1)))
            std::inplace_merge(list.begin(), mid, list.end(), before);
        index.relive();
    }
}

// Rebuilds the bits from the entries: one is set where the component exists and its object is
// active. Shrinking to nothing first drops the old values.
void World::TypeIndex::relive() {
    live.resize(0, false);
    live.resize(merged.size(), false);
    for (size_t i = 0; i < merged.size(); ++i) live.set(i, merged[i].component && merged[i].active);
}

// Finds the entry by order and sequence. A merged one becomes a hole that keeps its key, so
// positions and sorting hold until indexCompact; a pending one is simply erased.
void World::indexRemoved(const Component& c) {
    TypeIndex::Entry key{nullptr, nullptr, c.order_, c.sequence_, false};
    auto before = [](const TypeIndex::Entry& a, const TypeIndex::Entry& b) { return entryBefore(a, b); };
    for (TypeIndex* held : indicesHolding(c)) {
        TypeIndex& index = *held;
        auto it = std::lower_bound(index.merged.begin(), index.merged.end(), key, before);
        if (it != index.merged.end() && it->component == &c) {
            it->component = nullptr;
            index.live.set(size_t(it - index.merged.begin()), false);
            index.holes = true;
            continue;
        }
        std::erase_if(index.pending, [&](const TypeIndex::Entry& e) { return e.component == &c; });
    }
}

// Copies the object's activity into the entries of its components, so activeInHierarchy_ must be
// set before the call.
void World::indexActivity(const Object& object) {
    auto before = [](const TypeIndex::Entry& a, const TypeIndex::Entry& b) { return entryBefore(a, b); };
    for (const auto& owned : object.components_) {
        const Component& c = *owned;
        TypeIndex::Entry key{nullptr, nullptr, c.order_, c.sequence_, false};
        for (TypeIndex* held : indicesHolding(c)) {
            TypeIndex& index = *held;
            auto it = std::lower_bound(index.merged.begin(), index.merged.end(), key, before);
            if (it != index.merged.end() && it->component == &c) {
                it->active = object.activeInHierarchy_;
                index.live.set(size_t(it - index.merged.begin()), it->active);
                continue;
            }
            for (TypeIndex::Entry& e : index.pending)
                if (e.component == &c) e.active = object.activeInHierarchy_;
        }
    }
}

void World::indexCompact() {
    // Only indices with holes are touched; the flag is cleared in the same step.
    for (auto& [type, index] : typeIndices_)
        if (std::exchange(index.holes, false)) {
            std::erase_if(index.merged, [](const TypeIndex::Entry& e) { return !e.component; });
            index.relive();
        }
}

// ---------------------------------------------------------------------------------------------
// Routines and delayed calls

RoutineId World::startRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.object_ || !owner.object_->activeInHierarchy_ || owner.destroying_) {
        log::warn("routine not started: '{}' is inactive", owner.object_ ? owner.object_->name() : "?");
        return {};
    }
    // The entry has its own allocation, so the reference below stays valid when the routine starts
    // others and routines_ grows.
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = RoutineId{nextRoutineId_++};
    entry->owner = Ref<Component>(owner);
    entry->ownerRaw = &owner;
    // The coroutine frame now belongs to the entry, which must destroy it.
    entry->stack.push_back(routine.release());
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    RoutineId id = e.id;
    resume(e);  // runs at once up to its first wait
    return id;
}

// Runs the innermost routine until one has to wait. If A waits on B, B is pushed and resumed at
// once; when B ends its frame is freed and A goes on in the same call. An empty stack ends the
// entry.
void World::resume(RoutineEntry& e) {
    e.running = true;
    while (!e.dead && !e.stack.empty()) {
        Routine::Handle h = e.stack.back();
        h.resume();
        // The routine was stopped from within its own run; its frames are freed below, now that it
        // is suspended.
        if (e.dead) break;
        auto& promise = h.promise();
        if (promise.child) {
            // The handle moves from the promise to the stack, so the child is picked up once.
            e.stack.push_back(std::exchange(promise.child, {}));
            continue;
        }
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the routine that waited on it goes on at once
        }
        break;
    }
    e.running = false;
    if (e.dead || e.stack.empty()) {
        e.dead = true;
        e.destroyFrames();
    }
}

// An unknown or finished id does nothing.
void World::stopRoutine(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id && !e->dead) {
            e->dead = true;
            if (!e->running) e->destroyFrames();
        }
}

void World::stopRoutines(const Component& owner) {
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && !e->dead) {
            e->dead = true;
            if (!e->running) e->destroyFrames();
        }
}

void World::runRoutines(RoutineWait::Kind group) {
    using Kind = RoutineWait::Kind;
    size_t count = routines_.size();  // routines started in this pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead || e.running) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->destroying_ || !owner->object_->activeInHierarchy_) {
            e.dead = true;
            e.destroyFrames();
            continue;
        }
        // The wait of the innermost routine decides; those beneath it wait for that one to end.
        const RoutineWait& w = e.stack.back().promise().wait;
        bool inGroup = group == Kind::Seconds ? (w.kind != Kind::EndOfFrame && w.kind != Kind::PhysicsStep)
                                              : w.kind == group;
        if (!inGroup) continue;
        bool ready = false;
        switch (w.kind) {
            case Kind::Now:
                ready = true;
                break;
            case Kind::Seconds:
                ready = time_.timeAsDouble() >= w.until;
                break;
            case Kind::RealSeconds:
                ready = time_.unscaledTimeAsDouble() >= w.until;
                break;
            case Kind::NextFrame:
                // With afterFrame 7 the routine goes on once frameCount is 8.
                ready = time_.frameCount() > w.afterFrame;
                break;
            case Kind::EndOfFrame:
            case Kind::PhysicsStep:
                ready = true;
                break;
            case Kind::Until:
                // An empty condition counts as met.
                ready = !w.condition || w.condition();
                break;
        }
        if (ready) resume(*routines_[i]);
    }
    // Entries are taken off only here, after the loop. One still running, as when a pass is
    // started from inside a routine, is kept for a later pass.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead && !e->running; });
}

void World::addDelayedCall(Component& owner, std::string_view name, std::function<void()> call, float delay,
                           float repeat) {
    auto d = std::make_unique<DelayedCall>();
    d->owner = Ref<Component>(owner);
    d->ownerRaw = &owner;
    d->name = std::string(name);
    d->call = std::move(call);
    // A negative delay counts as none. Calls of the same name are not merged: each is queued for
    // itself.
    d->due = time_.timeAsDouble() + std::max(0.0f, delay);
    d->repeat = repeat;
    delayedCalls_.push_back(std::move(d));
}

// An empty name cancels all of the owner's calls. They are only marked, so this may be used from
// inside a delayed call.
void World::cancelDelayedCalls(const Component& owner, std::string_view name) {
    for (auto& d : delayedCalls_)
        if (d->ownerRaw == &owner && (name.empty() || d->name == name)) d->dead = true;
}

bool World::hasDelayedCall(const Component& owner, std::string_view name) const {
    for (auto& d : delayedCalls_)
        if (!d->dead && d->ownerRaw == &owner && (name.empty() || d->name == name)) return true;
    return false;
}

void World::runDelayedCalls() {
    double now = time_.timeAsDouble();
    size_t count = delayedCalls_.size();  // calls added by a call wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        DelayedCall& d = *delayedCalls_[i];
        if (d.dead) continue;
        if (!d.owner || d.owner->destroying_) {
            d.dead = true;
            continue;
        }
        if (now < d.due) continue;
        // Settled before the call, so it can cancel its own repetition. The next time counts from
        // the due time, not from now: due 2.0 with repeat 0.5, run at 2.3, is due next at 2.5. A
        // late one catches up by one call per pass.
        if (d.repeat > 0)
            d.due += d.repeat;
        else
            d.dead = true;
        log::debug("delayed call {}", d.name);
        auto call = d.call;  // the call may add delayed calls and move the list
        call();
    }
    std::erase_if(delayedCalls_, [](const std::unique_ptr<DelayedCall>& d) { return d->dead; });
}

// ---------------------------------------------------------------------------------------------
// Application life cycle

void World::setPaused(bool paused) {
    // Brings in components attached since the last walk, so they are told as well. The copy below
    // lets onPause attach others; disabled components on active objects are told too.
    mergeAdded();
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->created_ && c->object_->activeInHierarchy_) c->onPause(paused);
    onPausing.raise(paused);
}

void World::setFocused(bool focused) {
    mergeAdded();
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->created_ && c->object_->activeInHierarchy_) c->onFocus(focused);
}

// Unlike pause and focus, this reaches inactive objects too, provided the component was ever
// created. It only raises the flag; nothing is torn down here.
void World::quit() {
    mergeAdded();
    for (Component* c : std::vector<Component*>(components_))
        if (c && c->created_) c->onQuit();
    onQuitting.raise();
    quitRequested_ = true;
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::registerScene(std::string name, std::function<void(World&)> build) {
    // A scene's build index is its position in the list, so scenes_ can be indexed by it directly.
    scenes_.push_back({std::move(name), int(scenes_.size()), std::move(build)});
}

const SceneInfo* World::activeScene() const {
    return activeScene_ >= 0 ? &scenes_[size_t(activeScene_)] : nullptr;
}

bool World::loadScene(int buildIndex) {
    FAIL_IF(buildIndex < 0 || buildIndex >= int(scenes_.size()),
            fmt::format("no scene at build index {}", buildIndex), false);
    // The first request wins; later ones are dropped but still report success.
    if (pendingLoad_.buildIndex >= 0) {
        log::debug("scene load {} ignored: a load is already pending", buildIndex);
        return true;
    }
    pendingLoad_ = {buildIndex, nullptr, 0};
    return true;
}

bool World::loadScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) return loadScene(s.buildIndex);
    log::error("no scene named '{}'", name);
    return false;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex = buildIndex;
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        log::error("no scene at build index {}", buildIndex);
        return load;
    }
    if (pendingLoad_.buildIndex >= 0) return pendingLoad_.async ? pendingLoad_.async : load;
    // With 2 frames left, the first processSceneLoad sets progress to 0.5, the second to 0.9, and
    // the third builds the scene and sets it to 1.
    pendingLoad_ = {buildIndex, load, 2};  // builds over a couple of frames, as a real load would
    return load;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) return loadSceneAsync(s.buildIndex);
    log::error("no scene named '{}'", name);
    return std::make_shared<SceneLoad>();
}

// Replaces any pending load and does the work inside the call: objects of the old scene that are
// not persistent are gone on return, so the caller must not touch them.
bool World::loadSceneNow(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pendingLoad_ = {s.buildIndex, nullptr, 0};
            processSceneLoad();
            return true;
        }
    log::error("no scene named '{}'", name);
    return false;
}

void World::processSceneLoad() {
    if (pendingLoad_.buildIndex < 0) return;
    if (pendingLoad_.framesLeft > 0) {
        --pendingLoad_.framesLeft;
        // Frames are left only for loads made by loadSceneAsync, so `async` is set here.
        pendingLoad_.async->progress = pendingLoad_.framesLeft > 0 ? 0.5f : 0.9f;
        return;
    }
    // Taken out and cleared before any listener, destroy moment or build runs, so each of them can
    // request the next load.
    PendingLoad load = pendingLoad_;
    pendingLoad_ = {};
    onSceneUnloading.raise();
    std::vector<Object*> roots = roots_;
    for (Object* root : roots)
        if (!root->persistent_) destroyNow(*root);
    // Drops queued destroys whose targets went with the old scene.
    std::erase_if(destroys_, [](const PendingDestroy& d) { return !d.object && !d.component; });
    buildScene(load.buildIndex);
    if (load.async) {
        load.async->progress = 1;
        load.async->done = true;
    }
}

void World::buildScene(int buildIndex) {
    const SceneInfo& info = scenes_[size_t(buildIndex)];
    log::info("scene '{}' (build index {})", info.name, info.buildIndex);
    // Everything the builder makes stays inactive and silent until the scene is complete.
    building_ = true;
    info.build(*this);
    building_ = false;
    // Set before the activations, so activeScene() already names this scene in their moments.
    activeScene_ = buildIndex;
    // Activated root by root; persistent roots that are already active are left alone. By the time
    // onSceneLoaded is raised, onCreate and onEnable have run but no first frame has.
    std::vector<Object*> roots = roots_;
    for (Object* root : roots)
        if (Ref<Object>(root) && !root->activeInHierarchy_) objectActiveChanged(*root);
    onSceneLoaded.raise(info);
}

}  // namespace engine
