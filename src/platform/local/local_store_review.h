#pragma once
// The local store review: answers each request and launch one frame later, and writes each of
// them as a JSON line to store_review.jsonl in the folder it is given. A request fails when
// scripted (failNextRequest) or while the device reports no internet.

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"
#include "platform/store_review.h"

namespace platform::local {

class LocalStoreReview : public StoreReview {
public:
    static constexpr std::string_view kLogFile = "store_review.jsonl";
    static constexpr int kRequestFailed = 1, kOffline = 2, kUnknownInfo = 3;

    LocalStoreReview(engine::World& world, const std::filesystem::path& logFolder);
    static LocalStoreReview& install(engine::World& world, const std::filesystem::path& logFolder);

    void requestReviewFlow(RequestDone done) override;
    void launchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    void failNextRequest() { failNext_ = true; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }  ///< flows that were shown to the player

private:
    engine::World& world_;
    JsonlFile log_;
    FrameQueue queue_;
    int requests_ = 0, launches_ = 0;
    bool failNext_ = false;
};

}  // namespace platform::local
