#include "engine/ui/video_player.h"

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

bool VideoPlayer::setClip(const std::filesystem::path& file) {
    auto video = render::VideoClip::open(render::dataFile(file));
    FAIL_IF(!video, "the video player has no clip to play", false);
    FAIL_IF(video->framesPerSecond() <= 0, video->name() + " has no frame rate", false);
    render::Image first;
    FAIL_IF(!video->nextFrame(first), video->name() + " has no frame", false);
    clip_ = file;
    video_ = std::move(video);
    clock_ = 0;
    shown_ = 1;
    shownThisLoop_ = 1;
    playing_ = true;
    UiSystem* ui = UiSystem::of(world());
    auto* image = getComponent<Image>();
    if (!ui || !image) {
        log::error("the video player on {} has no image or interface to show {} in", object().name(),
                   clip_.string());
        return true;
    }
    // A sprite of another size (another clip) is left to the scene; ours is reused.
    auto size = ui->spriteSize(sprite_);
    bool reused =
        sprite_ && size && *size == glm::vec2(first.width, first.height) && ui->replaceSprite(sprite_, first);
    if (!reused) sprite_ = ui->addSprite(first);
    image->shape = ShapeKind::Sprite;
    image->sprite = sprite_;
    return true;
}

bool VideoPlayer::showNext() {
    if (!video_->nextFrame(frame_)) {
        if (!isLooping) return false;
        video_->rewind();
        shownThisLoop_ = 0;
        clock_ = 0;
        if (!video_->nextFrame(frame_)) return false;
    }
    ++shown_;
    ++shownThisLoop_;
    return true;
}

void VideoPlayer::onFrame() {
    if (!video_ || !playing_) return;
    clock_ += world().time().unscaledDeltaTime();
    // Frames that fell due since the last; a long frame skips ahead rather than showing each.
    double fps = video_->framesPerSecond();
    int due = int(clock_ * fps) + 1;  // the first frame shows at 0
    bool advanced = false;
    while (shownThisLoop_ < due && playing_) {
        int before = shownThisLoop_;
        playing_ = showNext();
        advanced = advanced || playing_;
        if (shownThisLoop_ < before) due = int(clock_ * fps) + 1;  // looped: the clock restarted
    }
    UiSystem* ui = UiSystem::of(world());
    if (advanced && ui && sprite_) ui->replaceSprite(sprite_, frame_);
}

}  // namespace engine::ui
