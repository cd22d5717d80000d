#pragma once
// Frame-rate setup: three scene components that pick the loop's target frame rate, and the
// averaging counter that shows frames per second on a label. When a scene carries more than one,
// the last to set the target wins (first-frame order).

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

/// The highest of 120, 90 and 60 that the display's refresh rate reaches; -1 (the platform's
/// default) below 60 Hz, with a warning.
int GetTargetFrameRate(int refreshRateHz);

/// Sets the target frame rate to what the display supports and shows it.
class FrameRateController : public engine::Component {
public:
    engine::Ref<Label> Fps_Text;

    int GetTargetFrameRate() const;
    /// The display's refresh rate is at least `frameRate` frames per second.
    bool IsFrameRateSupported(int frameRate) const;

protected:
    void onFirstFrame() override;
};

/// Sets 60 frames per second and shows the average rate on the label of its object every
/// `updateInterval` seconds.
class FPSTest : public engine::Component {
public:
    float updateInterval = 0.5f;  ///< seconds of real time between label updates
    float accum = 0;              ///< sum of time scale / frame time since the last update
    int frames = 0;               ///< frames counted since the last update
    float fpsRate = 0;            ///< the last average, frames per second
    float timeleft = 0;           ///< seconds until the next update
    float totalTime = 0;

    /// One frame of `deltaSeconds` (scaled) at `timeScale`; a frame of zero length adds nothing.
    void countFrame(float deltaSeconds, float timeScale);
    void checkFPSforEveryPlay() {}

protected:
    void onFirstFrame() override;
    void onFrame() override { countFrame(world().time().deltaTime(), world().time().timeScale()); }
};

/// Matches the display exactly: at 30, 60, 90 or 120 Hz vertical sync goes off and the target
/// becomes the refresh rate; other rates change nothing.
class FPSCounter : public engine::Component {
protected:
    void onFirstFrame() override;
};

}  // namespace game
