/*
 * Hands the given review service to the world, which owns it afterwards.
 */
#include "platform/store_review.h"

namespace platform {

StoreReview& StoreReview::install(engine::World& world, std::unique_ptr<StoreReview> review) {
    return world.addService<StoreReview>(std::move(review));
}

}  // namespace platform
