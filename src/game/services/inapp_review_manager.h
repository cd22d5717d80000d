#pragma once
// InappReviewManager: asks the store for its in-app review. It lives on the advert controller's
// object (added there at the controller's creation), so a review under way survives scene loads.
// The flow is request-then-launch on the platform's StoreReview; a request that fails ends the
// routine silently and the game is not told.

#include "engine/core/world.h"

namespace game {

class InappReviewManager : public engine::Component {
public:
    /// Starts the review routine (requireRate).
    void showRateMenu();

private:
    engine::Routine requireRate();
};

}  // namespace game
