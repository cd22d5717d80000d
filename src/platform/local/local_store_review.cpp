/*
 * Plays the store's side of the review: the outcome is settled and logged during the call, and
 * only the answer waits in the frame queue.
 */
#include "platform/local/local_store_review.h"

#include <fmt/format.h>

namespace platform::local {

// An empty folder has to stay an empty path: joined with the file name it would become a relative
// path in the working directory.
LocalStoreReview::LocalStoreReview(engine::World& world, const std::filesystem::path& logFolder)
    : world_(world),
      log_(logFolder.empty() ? std::filesystem::path() : logFolder / kLogFile),
      queue_(world) {}

LocalStoreReview& LocalStoreReview::install(engine::World& world, const std::filesystem::path& logFolder) {
    return static_cast<LocalStoreReview&>(
        StoreReview::install(world, std::make_unique<LocalStoreReview>(world, logFolder)));
}

void LocalStoreReview::requestReviewFlow(RequestDone done) {
    ++requests_;
    // A scripted failure wins over the offline check and is used up by this one request.
    int error = failNext_ ? kRequestFailed : (world_.device().internetReachable() ? kNoError : kOffline);
    failNext_ = false;
    // Failed requests count too: if the first fails, the second hands out "review-2".
    std::string token = fmt::format("review-{}", requests_);
    log_.append({{"frame", queue_.frame()}, {"op", "request_review_flow"}, {"error", error}});
    queue_.later([done = std::move(done), error, token] {
        if (error != kNoError)
            done(std::nullopt, error);
        else
            done(ReviewInfo{token}, kNoError);
    });
}

void LocalStoreReview::launchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    // Only the start of the token is compared, so "review-2" passes and an empty token ends with
    // kUnknownInfo.
    int error = info.token.rfind("review-", 0) == 0 ? kNoError : kUnknownInfo;
    if (error == kNoError) ++launches_;
    log_.append(
        {{"frame", queue_.frame()}, {"op", "launch_review_flow"}, {"token", info.token}, {"error", error}});
    queue_.later([done = std::move(done), error] { done(error); });
}

}  // namespace platform::local
