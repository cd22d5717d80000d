#include "platform/local/frame_queue.h"

namespace platform::local {

FrameQueue::FrameQueue(engine::World& world) : world_(world) {
    hook_ = world_.addHook(engine::Phase::Input, [this] {
        ++frame_;
        std::vector<Pending> due;
        std::erase_if(pending_, [&](Pending& p) {
            if (p.frame >= frame_) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due) p.deliver();
    });
}

FrameQueue::~FrameQueue() { world_.removeHook(hook_); }

}  // namespace platform::local
