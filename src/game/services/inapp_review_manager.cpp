#include "game/services/inapp_review_manager.h"

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "platform/store_review.h"

namespace game {

void InappReviewManager::showRateMenu() { startRoutine(requireRate()); }

engine::Routine InappReviewManager::requireRate() {
    co_await engine::realSeconds(0.1f);
    platform::StoreReview* store = platform::StoreReview::of(world());
    if (!store) {
        engine::log::error("no store review service is installed: the review is skipped");
        co_return;
    }
    // The answers may come after this routine has ended (its object hidden); they only touch this.
    struct Answer {
        bool done = false;
        std::optional<platform::ReviewInfo> info;
        int error = 0;
    };
    auto request = std::make_shared<Answer>();
    store->requestReviewFlow([request](std::optional<platform::ReviewInfo> info, int error) {
        request->done = true;
        request->info = std::move(info);
        request->error = error;
    });
    // Waits capture plain pointers: the shared state stays owned by this frame's named locals.
    Answer* answer = request.get();
    co_await engine::until([answer] { return answer->done; });
    if (request->error != platform::StoreReview::kNoError || !request->info) {
        engine::log::info("store review request failed with code {}", request->error);
        co_return;
    }
    auto launch = std::make_shared<bool>(false);
    store->launchReviewFlow(*request->info, [launch](int) { *launch = true; });
    bool* launched = launch.get();
    co_await engine::until([launched] { return *launched; });  // how it went is not examined
}

}  // namespace game
