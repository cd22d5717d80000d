#include "platform/local/local_store_review.h"

#include <fmt/format.h>

namespace platform::local {

LocalStoreReview::LocalStoreReview(engine::World& world, const std::filesystem::path& logFolder)
    : world_(world), log_(logFolder.empty() ? std::filesystem::path() : logFolder / kLogFile) {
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

LocalStoreReview::~LocalStoreReview() { world_.removeHook(hook_); }

LocalStoreReview& LocalStoreReview::install(engine::World& world, const std::filesystem::path& logFolder) {
    return static_cast<LocalStoreReview&>(
        StoreReview::install(world, std::make_unique<LocalStoreReview>(world, logFolder)));
}

void LocalStoreReview::requestReviewFlow(RequestDone done) {
    ++requests_;
    int error = failNext_ ? kRequestFailed : (world_.device().internetReachable() ? kNoError : kOffline);
    failNext_ = false;
    std::string token = fmt::format("review-{}", requests_);
    log_.append({{"frame", frame_}, {"op", "request_review_flow"}, {"error", error}});
    pending_.push_back({frame_, [done = std::move(done), error, token] {
                            if (error != kNoError)
                                done(std::nullopt, error);
                            else
                                done(ReviewInfo{token}, kNoError);
                        }});
}

void LocalStoreReview::launchReviewFlow(const ReviewInfo& info, LaunchDone done) {
    int error = info.token.rfind("review-", 0) == 0 ? kNoError : kUnknownInfo;
    if (error == kNoError) ++launches_;
    log_.append({{"frame", frame_}, {"op", "launch_review_flow"}, {"token", info.token}, {"error", error}});
    pending_.push_back({frame_, [done = std::move(done), error] { done(error); }});
}

}  // namespace platform::local
