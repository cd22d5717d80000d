#pragma once
// What the local advert network looks like: the full-screen card of an interstitial or rewarded
// advert (a dark backdrop that swallows taps, an "AD" badge, an animated card, a count-down, then a
// close button) and a strip for each banner that is up, at its position. All of it lives on one
// canvas that sits over every other and is kept across scene loads.
//
// A world service that reads the network's state (LocalAdNetwork::fullScreen, visibleBanners) and
// shows it; it owns no advert state, and its close button only presses the network's close. It
// refreshes in halted frames too (the card is up while the game stands still), and in every
// normal frame after layout.
//
// A banner's first showing would otherwise build its strip and place its text's glyphs in the
// atlas in that one frame: one strip is built hidden with the canvas, and its glyphs are placed a
// few a frame once kWarmAfterFrames frames have been drawn since the last scene load (the frames
// right after a load are a scene's costly start), so that the banner only has to be switched on.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace platform::local {

class LocalAdOverlay : public engine::Service {
public:
    static constexpr int kSortOrder = 10000;  ///< above every canvas of the game
    /// The debug switch that shows the network's state line in the bottom-left corner.
    static constexpr std::string_view kStateSwitch = "adverts";
    /// Frames drawn since the last scene load after which the hidden strip's glyphs start to be
    /// placed (the atlas draws the letters on a worker at start-up, long done by then), and how
    /// many a frame.
    static constexpr int kWarmAfterFrames = 30, kWarmGlyphsPerFrame = 3;

    explicit LocalAdOverlay(engine::World& world);
    ~LocalAdOverlay() override;
    static LocalAdOverlay& install(engine::World& world);
    static LocalAdOverlay* of(const engine::World& world) { return world.service<LocalAdOverlay>(); }

    /// Brings the canvas in line with the network now (also done every frame).
    void refresh();

    engine::Object* canvas() const { return root_.get(); }
    engine::Object* card() const { return screen_.get(); }
    engine::Object* closeButton() const { return close_.get(); }
    const std::vector<engine::Ref<engine::Object>>& bannerStrips() const { return strips_; }

private:
    void build();
    void buildCard(engine::Object& screen);
    void buildClose(engine::Object& screen);
    engine::Object& makeStrip();
    void refreshCard();
    void refreshBanners();
    void warmStrip();

    engine::World& world_;
    int haltedHook_ = 0, layoutHook_ = 0;
    engine::ListenerId sceneListener_ = 0;
    engine::Ref<engine::Object> root_, banners_, screen_, card_, play_, close_;
    engine::Ref<engine::Object> title_, countdown_, state_;
    std::vector<engine::Ref<engine::Object>> strips_;
    int drawnFrames_ = 0;
    size_t warmed_ = 0;         ///< of warmChars_, placed in the atlas
    std::u32string warmChars_;  ///< the hidden strip's characters, each once; emptied when done
};

}  // namespace platform::local
