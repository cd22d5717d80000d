#pragma once
// The local in-game advertising service: our own stand-in. Once started (the next frame after the
// request, with a camera set), it fills every active InGameAdSurface it finds with a placeholder
// advert of ours (a poster with a headline and an "AD" tag, in turn from a small set), and counts
// one impression per filled surface when the surface's centre first comes into the camera's view.
//
// Every call and callback is written, one JSON line each, to adverts.jsonl beside the store, with
// "service": "ingame". Callbacks reach the main thread through the frame queue.

#include <filesystem>
#include <string>

#include "engine/core/scene/handle.h"
#include "platform/in_game_adverts.h"
#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"

namespace platform::local {

class LocalInGameAds : public InGameAdService {
public:
    static constexpr std::string_view kLogFile = "adverts.jsonl";

    LocalInGameAds(engine::World& world, const std::filesystem::path& logFolder);
    ~LocalInGameAds() override;
    static LocalInGameAds& install(engine::World& world, const std::filesystem::path& logFolder);
    static LocalInGameAds* of(const engine::World& world);

    void setCamera(engine::render::Camera* camera) override;
    void start() override;
    bool started() const override { return started_; }

    int filled() const { return filled_; }
    int impressions() const { return impressions_; }

private:
    void record(std::string_view kind, std::string_view op, nlohmann::json detail = {});
    void tick();
    void fill(InGameAdSurface& surface);
    bool inView(const InGameAdSurface& surface) const;

    engine::World& world_;
    JsonlFile log_;
    FrameQueue queue_;
    int hook_ = 0;
    bool started_ = false, starting_ = false;
    engine::Ref<engine::render::Camera> camera_;
    int filled_ = 0, impressions_ = 0;
};

}  // namespace platform::local
