#pragma once
// VideoPlayer: plays a video clip (an Ogg Theora file, engine/render/video_clip.h) in the Image on
// its object, looping, at the clip's own frame rate on real time (a paused game's time scale does
// not hold it). Each new frame replaces the pixels of one sprite, so a playing clip keeps one
// texture whatever its length.
//
// Setting a clip opens it and shows its first frame at once; a clip that cannot be read is logged
// and leaves the Image as it was.

#include <filesystem>
#include <memory>

#include "engine/core/world.h"
#include "engine/render/video_clip.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

class VideoPlayer : public Component {
public:
    bool isLooping = true;

    /// A file under the data folder ("trailers/x.ogv") or an absolute path; false when it cannot be read.
    bool setClip(const std::filesystem::path& file);
    const std::filesystem::path& clip() const { return clip_; }
    bool isPlaying() const { return video_ != nullptr && playing_; }
    /// Frames shown since the clip was set, counting every loop.
    int framesShown() const { return shown_; }
    SpriteId sprite() const { return sprite_; }

protected:
    void onFrame() override;

private:
    bool showNext();

    std::filesystem::path clip_;
    std::unique_ptr<render::VideoClip> video_;
    render::Image frame_;
    SpriteId sprite_ = 0;
    double clock_ = 0;  // seconds of the clip played since its first frame showed
    int shown_ = 0, shownThisLoop_ = 0;
    bool playing_ = false;
};

}  // namespace engine::ui
