/*
 * Sets the loop's target frame rate once, on a component's first frame, and averages the measured
 * rate for a label in countFrame, which runs on each frame.
 */
#include "game/shell/frame_rate.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace game {

int GetTargetFrameRate(int refreshRateHz) {
    // Tested from the highest down, so the first match is the largest: 144 Hz gives 120, 75 Hz
    // gives 60.
    if (refreshRateHz >= 120) return 120;
    if (refreshRateHz >= 90) return 90;
    if (refreshRateHz >= 60) return 60;
    engine::log::warn("No supported frame rate found, defaulting to device refresh rate.");
    return -1;
}

int FrameRateController::GetTargetFrameRate() const {
    return game::GetTargetFrameRate(world().device().refreshRate());
}

bool FrameRateController::IsFrameRateSupported(int frameRate) const {
    return world().device().refreshRate() >= frameRate;
}

void FrameRateController::onFirstFrame() {
    int target = GetTargetFrameRate();
    world().time().setTargetFrameRate(target);
    FAIL_NULL(Fps_Text);
    setLabel(*Fps_Text, fmt::format("{}", target));
}

void FPSTest::onFirstFrame() {
    world().time().setTargetFrameRate(60);
    timeleft = updateInterval;
}

void FPSTest::countFrame(float deltaSeconds, float timeScale) {
    // A zero-length frame (the time scale at 0, or the first frame) carries no rate.
    if (deltaSeconds <= 0) return;
    timeleft -= deltaSeconds;
    // Dividing the time scale by the scaled delta gives the real rate: a 0.02 s frame at half
    // speed arrives as 0.01, and 0.5 / 0.01 is 50.
    accum += timeScale / deltaSeconds;
    ++frames;
    if (timeleft > 0) return;
    // The mean of the per-frame rates: frames at 50 and 100 give 75.
    fpsRate = accum / float(frames);
    if (auto* label = getComponent<Label>()) setLabel(*label, fmt::format("{:.2f}", fpsRate));
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}

void FPSCounter::onFirstFrame() {
    int rate = world().device().refreshRate();
    engine::log::info("DeviceFrameRate{}", rate);
    if (rate != 30 && rate != 60 && rate != 90 && rate != 120) return;
    world().time().setVSyncCount(0);
    world().time().setTargetFrameRate(rate);
}

}  // namespace game
