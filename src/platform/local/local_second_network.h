#pragma once
// The local second advert network: our stand-in for the network that serves the medium rectangle
// and the app-open adverts, so that their every path runs here, headless or in a window.
//
// - Start-up takes a moment and reports its adapters' states, or fails (no status).
// - A medium rectangle loads after a moment, fills or not, shows itself once loaded and pays an
//   impression in micro-units; a tap on it opens its full-screen content.
// - App-open adverts load per unit, fill or not; a shown one covers the screen with an "AD" card
//   and a close button (headless it closes itself after a few seconds); a show can fail.
// - The game going to the background and coming back (the window minimised and restored, or the
//   script's "window minimise|restore") is the app-state notice.
//
// Every callback waits in the frame queue and arrives on the main thread in a later frame. Every
// request and callback is a line in adverts.jsonl (kind "second"). Without a script every load
// fills; scripts steer single requests (see script*()).

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/local/frame_queue.h"
#include "platform/local/jsonl_file.h"
#include "platform/second_ad_network.h"

namespace platform::local {

struct LocalSecondSettings {
    std::filesystem::path logFolder{};  ///< adverts.jsonl is written here; empty: nowhere
    bool headless = false;              ///< app-open adverts close themselves after appOpenSeconds
    double startSeconds = 0.3;
    double loadSeconds = 1.0;
    double appOpenSeconds = 3.0;
    AdValue mrecValue{1800, "USD", AdValue::Precision::Estimated};      ///< each rectangle shown
    AdValue appOpenValue{14500, "USD", AdValue::Precision::Estimated};  ///< each app-open shown
};

class LocalSecondNetwork : public SecondAdService {
public:
    static constexpr std::string_view kLogFile = "adverts.jsonl";
    static constexpr std::string_view kAdapter = "ardent_local_second";

    LocalSecondNetwork(engine::World& world, LocalSecondSettings settings);
    ~LocalSecondNetwork() override;
    static LocalSecondNetwork& install(engine::World& world, LocalSecondSettings settings);
    static LocalSecondNetwork* of(const engine::World& world);

    // --- SecondAdService ---
    void setPauseOnBackground(bool pause) override;
    void setRaiseEventsOnMainThread(bool on) override;
    void setTestDeviceIds(const std::vector<std::string>& ids) override;
    void setPersonalisedAds(bool personalised) override;
    void initialize(std::function<void(const std::optional<InitializationStatus>&)> done) override;
    std::unique_ptr<SecondBannerView> createBannerView(std::string_view unitId, AdPosition position) override;
    void loadAppOpen(std::string_view unitId, AppOpenLoaded done) override;

    // --- Script: each entry serves the next request it applies to ---
    void scriptStart(bool succeeds);
    void scriptMrecLoad(bool fills);
    /// The next app-open load, whatever its unit (a waterfall's tiers take one each).
    void scriptAppOpenLoad(bool fills);
    void scriptAppOpenShow(bool shows);
    /// The value the next paid impression reports.
    void scriptPaid(AdValue value);

    // --- The player's side ---
    /// Taps the newest rectangle on screen; false when none is.
    bool tapMrec();
    /// The app-open card's close button; false when none is up.
    bool closeAppOpen();

    // --- Reading ---
    struct RectangleView {
        AdPosition position;
        std::string unitId;
    };
    std::vector<RectangleView> visibleRectangles() const;
    /// The unit of the app-open advert on screen.
    std::optional<std::string> appOpenUp() const;
    bool started() const { return started_; }
    std::optional<bool> personalisedAds() const { return personalised_; }
    std::string stateLine() const;

    struct Banner;
    struct AppOpen;

private:
    friend class LocalSecondBanner;
    friend class LocalAppOpenAd;
    void record(std::string_view op, nlohmann::json detail = {});
    AdValue takePaid(const AdValue& usual);
    void loadBanner(const std::shared_ptr<Banner>& banner);
    void showAppOpen(const std::shared_ptr<AppOpen>& ad);
    void endAppOpen(bool byPlayer);
    void onPausing(bool paused);

    engine::World& world_;
    LocalSecondSettings settings_;
    JsonlFile log_;
    FrameQueue queue_;
    engine::ListenerId pauseListener_ = 0;
    bool started_ = false;
    std::optional<bool> personalised_;
    uint64_t nextId_ = 1;
    std::deque<bool> startScript_, mrecScript_, appOpenScript_, showScript_;
    std::deque<AdValue> paidScript_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::weak_ptr<AppOpen> showing_;
    double showingSince_ = 0;
};

/// What the second network looks like: each medium rectangle at its place and the app-open card
/// with its close button, on one canvas over the game's, kept across scene loads.
class LocalSecondOverlay : public engine::Service {
public:
    static constexpr int kSortOrder = 9990;  ///< over the game's canvases, under the first network's
    /// Screen units of a rectangle (300 by 250 at the density of a 1080-wide phone).
    static constexpr float kMrecWidth = 720, kMrecHeight = 600;
    static constexpr float kBannerClearance = 190;  ///< a bottom rectangle stands this far up

    explicit LocalSecondOverlay(engine::World& world);
    ~LocalSecondOverlay() override;
    static LocalSecondOverlay& install(engine::World& world);
    static LocalSecondOverlay* of(const engine::World& world) { return world.service<LocalSecondOverlay>(); }
    void refresh();
    const std::vector<engine::Ref<engine::Object>>& rectangles() const { return rects_; }
    engine::Object* appOpenCard() const { return card_.get(); }

private:
    engine::Object& makeRectangle();
    engine::World& world_;
    int layoutHook_ = 0;
    engine::Ref<engine::Object> root_, card_;
    std::vector<engine::Ref<engine::Object>> rects_;
};

}  // namespace platform::local
