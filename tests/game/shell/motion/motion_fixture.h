#pragma once
// A world with a canvas for the motion tests, and frames of 1/60 s.

#include <string>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace motiontest {

struct Stage {
    engine::World world;
    engine::Object* canvas = nullptr;

    Stage() {
        world.device().setHeadless(true);
        canvas = &world.createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
    }

    /// A hidden element under `parent` (the canvas by default): add components, fill their fields,
    /// then show it, as a scene is wired before it starts.
    engine::Object& element(const std::string& name, glm::vec2 size = {400, 300},
                            engine::Object* parent = nullptr) {
        engine::Object& o = world.createObject(name, parent ? parent : canvas);
        o.setActive(false);
        o.addComponent<engine::ui::RectTransform>().sizeDelta = size;
        return o;
    }
    /// A hidden element that fills its parent.
    engine::Object& fullScreen(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object& o = element(name, {0, 0}, parent);
        o.getComponent<engine::ui::RectTransform>()->stretch();
        return o;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) world.frame(1.0f / 60.0f);
    }
    /// Runs about `seconds` of frames.
    void run(float seconds) { frames(int(seconds * 60.0f + 0.5f)); }
    engine::tween::TweenSet& ui() { return engine::tween::ui(world); }
};

}  // namespace motiontest
