#pragma once
// The local audio-advert service: our own stand-in, so the audio-icon advert code runs here,
// headless or in a window. It plays no sound; it behaves like a service that does.
//
// - Start-up answers in the next frame and succeeds or fails (from a script, else from the
//   settings; an empty application key always fails).
// - A created icon placement keeps its position, offsets and size. A show of a placement that
//   exists once the service is started puts the icon up (drawn when the world has an interface)
//   and plays an audio advert for `playSeconds`; a show before that fails with a reason.
// - Every call and every callback is written, one JSON line each, to adverts.jsonl beside the
//   store, with "service": "audio". Callbacks reach the main thread through the frame queue.

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/audio_adverts.h"
#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"

namespace engine {
class ScriptDriver;
}

namespace platform::local {

struct LocalAudioAdSettings {
    std::filesystem::path logFolder;  ///< adverts.jsonl is written here; empty: nowhere
    bool startSucceeds = true;
    double playSeconds = 15;  ///< how long an audio advert plays after its icon shows
};

/// The icon as a drawer sees it.
struct AudioIconView {
    std::string placement;
    IconPosition position = IconPosition::BottomLeft;
    int xOffset = 0, yOffset = 0, size = 0;  ///< the service's units (dp)
};

class LocalAudioAds : public AudioAdService {
public:
    static constexpr std::string_view kLogFile = "adverts.jsonl";
    static constexpr float kCanvasUnitsPerDp = 2.6f;  ///< 1080 canvas units over a 415 dp wide phone
    static constexpr int kIconSortOrder = 9000;       ///< under the full-screen card, over the game

    LocalAudioAds(engine::World& world, LocalAudioAdSettings settings);
    ~LocalAudioAds() override;
    static LocalAudioAds& install(engine::World& world, LocalAudioAdSettings settings);
    static LocalAudioAds* of(const engine::World& world);

    // --- AudioAdService ---
    bool isStarted() const override { return started_; }
    void setLogLevel(AudioAdLogLevel level) override;
    void start(std::string_view appKey) override;
    void createAudioIconAd(std::string_view placement) override;
    void setIconPosition(std::string_view placement, IconPosition position, int xOffset,
                         int yOffset) override;
    void setIconSize(std::string_view placement, int size) override;
    bool placementExists(std::string_view placement) const override;
    void setPlacementCallbacks(std::string_view placement, AudioPlacementCallbacks callbacks) override;
    void showAd(std::string_view placement) override;
    bool isAdPlaying() const override;
    void removeAd(std::string_view placement) override;
    void onPause(bool paused) override;

    // --- Script and reading ---
    void scriptStart(bool succeeds) { startScript_.push_back(succeeds); }
    /// The icon on screen, if one is up.
    std::optional<AudioIconView> icon() const;
    bool paused() const { return paused_; }
    engine::Object* iconObject() const { return iconObject_.get(); }
    const std::filesystem::path& logFile() const { return log_.path(); }

private:
    struct Placement {
        IconPosition position = IconPosition::BottomLeft;
        int xOffset = 0, yOffset = 0, size = 50;
        bool hasCallbacks = false;
        AudioPlacementCallbacks callbacks;
    };

    void record(std::string_view kind, std::string_view op, nlohmann::json detail = {});
    Placement* find(std::string_view placement);
    void refreshIcon();
    double now() const;

    engine::World& world_;
    LocalAudioAdSettings settings_;
    JsonlFile log_;
    FrameQueue queue_;
    int layoutHook_ = 0;
    bool started_ = false, starting_ = false, paused_ = false;
    std::deque<bool> startScript_;
    std::map<std::string, Placement, std::less<>> placements_;
    std::optional<std::string> shown_;  ///< the placement whose icon is up
    double playingUntil_ = -1;
    engine::Ref<engine::Object> iconObject_;
};

/// Script-driver commands: "audioad next start ok|fail" (the next start-up) and "audioad state".
void addAudioAdvertCommands(engine::ScriptDriver& driver, engine::World& world);

}  // namespace platform::local
