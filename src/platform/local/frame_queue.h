#pragma once
// Deliveries for a later frame: what the local services use to answer a call in the frame after
// it, as a real service answers after a round trip. Each delivery runs at the start of the first
// frame after the one in which it was queued, in the order queued; a delivery may queue more.
// after() holds a delivery back further, until the world's monotonic clock has run on that long.
// Owned by one service; removing it (at the owner's end) drops what is still on its way.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/world.h"

namespace platform::local {

class FrameQueue {
public:
    explicit FrameQueue(engine::World& world);
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    void later(std::function<void()> deliver) { pending_.push_back({frame_, 0, std::move(deliver)}); }
    /// In a later frame, once `seconds` have passed on the monotonic clock.
    void after(double seconds, std::function<void()> deliver);
    int64_t frame() const { return frame_; }

private:
    struct Pending {
        int64_t frame;
        double due;  ///< monotonic seconds
        std::function<void()> deliver;
    };
    engine::World& world_;
    int hook_ = 0;
    int64_t frame_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace platform::local
