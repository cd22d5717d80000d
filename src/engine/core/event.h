#pragma once
// Events: static multicast slots and scene-bound listener lists.
//
// Event<A...> is a multicast slot (the game's static events): handlers run in subscription order,
// raised over a copy of the list so a handler may subscribe or unsubscribe during the raise.
// Signal<A...> is what a button's click or a tween's completion holds: listeners bound by content
// when the scene is built, kept apart from listeners added at run time, so code can remove its own
// without touching the scene's.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... A>
class Event {
public:
    using Handler = std::function<void(A...)>;

    ListenerId subscribe(Handler handler) {
        ListenerId id = ++nextId_;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void unsubscribe(ListenerId id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void raise(A... args) const {
        auto copy = handlers_;
        for (auto& entry : copy) entry.handler(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    ListenerId nextId_ = 0;
};

template <class... A>
class Signal {
public:
    using Handler = std::function<void(A...)>;

    /// A listener set by content when the scene is built; run-time code never removes it.
    void bind(Handler handler) { bound_.push_back(std::move(handler)); }
    ListenerId addListener(Handler handler) { return runtime_.subscribe(std::move(handler)); }
    void removeListener(ListenerId id) { runtime_.unsubscribe(id); }
    /// Removes the run-time listeners only, as the scene's stay bound.
    void removeAllListeners() { runtime_.clear(); }
    size_t boundCount() const { return bound_.size(); }
    size_t listenerCount() const { return runtime_.size(); }

    void invoke(A... args) const {
        auto bound = bound_;
        for (auto& handler : bound) handler(args...);
        runtime_.raise(args...);
    }

private:
    std::vector<Handler> bound_;
    Event<A...> runtime_;
};

}  // namespace engine
