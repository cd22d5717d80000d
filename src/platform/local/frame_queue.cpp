/*
 * Holds callbacks and runs them from an Input-phase hook once both their frame and their due time
 * have come.
 */
#include "platform/local/frame_queue.h"

#include "platform/clock.h"

namespace platform::local {

FrameQueue::FrameQueue(engine::World& world) : world_(world) {
    hook_ = world_.addHook(engine::Phase::Input, [this] {
        ++frame_;
        double now = MonotonicClock::of(world_).seconds();
        std::vector<Pending> due;
        // Due entries leave pending_ before any runs, because a delivery may queue more and so
        // change the vector. One queued at frame 5 runs at 6.
        std::erase_if(pending_, [&](Pending& p) {
            if (p.frame >= frame_ || p.due > now) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due) p.deliver();
    });
}

void FrameQueue::after(double seconds, std::function<void()> deliver) {
    pending_.push_back({frame_, MonotonicClock::of(world_).seconds() + seconds, std::move(deliver)});
}

FrameQueue::~FrameQueue() { world_.removeHook(hook_); }

}  // namespace platform::local
