#pragma once
// The store's in-app review, as the game asks for it: request the review flow (which ends with
// review information or an error code), then launch it with that information (which ends with
// success or an error code). How the store presents the review is its own affair.
//
// A world service (StoreReview::of). Both operations end in a later frame, on the main thread,
// never inside the call. Here the local store (platform/local/local_store_review.h) answers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"

namespace platform {

struct ReviewInfo {
    std::string token;  ///< what the store handed out for this one flow
};

class StoreReview : public engine::Service {
public:
    static constexpr int kNoError = 0;
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, int errorCode)>;
    using LaunchDone = std::function<void(int errorCode)>;

    static StoreReview& install(engine::World& world, std::unique_ptr<StoreReview> review);
    static StoreReview* of(const engine::World& world) { return world.service<StoreReview>(); }

    virtual void requestReviewFlow(RequestDone done) = 0;
    virtual void launchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;
};

}  // namespace platform
