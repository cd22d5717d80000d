#pragma once
// The local store review: answers each request and launch one frame later, and writes each of
// them as a JSON line to store_review.jsonl in the folder it is given. A request fails when
// scripted (failNextRequest) or while the device reports no internet.

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/local/jsonl_file.h"
#include "platform/store_review.h"

namespace platform::local {

class LocalStoreReview : public StoreReview {
public:
    static constexpr std::string_view kLogFile = "store_review.jsonl";
    static constexpr int kRequestFailed = 1, kOffline = 2, kUnknownInfo = 3;

    LocalStoreReview(engine::World& world, const std::filesystem::path& logFolder);
    ~LocalStoreReview() override;
    static LocalStoreReview& install(engine::World& world, const std::filesystem::path& logFolder);

    void requestReviewFlow(RequestDone done) override;
    void launchReviewFlow(const ReviewInfo& info, LaunchDone done) override;

    void failNextRequest() { failNext_ = true; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }  ///< flows that were shown to the player

private:
    struct Pending {
        int64_t frame;
        std::function<void()> deliver;
    };
    engine::World& world_;
    JsonlFile log_;
    int hook_ = 0;
    int64_t frame_ = 0;
    int requests_ = 0, launches_ = 0;
    bool failNext_ = false;
    std::vector<Pending> pending_;
};

}  // namespace platform::local
