// A world with the interface installed (no drawing) and a canvas, in two lines, and a finger.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui::testing {

struct UiWorld {
    /// `before` runs on the world before the interface is installed (a draw hook to go first).
    explicit UiWorld(UiSettings settings = {.draw = false}, std::function<void(World&)> before = {})
        : prepared((before ? before(world) : void(), true)),
          ui(UiSystem::install(world, settings)),
          canvas(world.createObject("Canvas")) {
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>();
    }

    /// An element pinned to a point of its parent (anchor and pivot there).
    Object& element(const std::string& name, Object* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 at = {0, 0}) {
        Object& o = world.createObject(name, parent ? parent : &canvas);
        o.addComponent<RectTransform>().place(anchor, size, at);
        return o;
    }
    Button& button(const std::string& name, glm::vec2 center, glm::vec2 size = {300, 150},
                   Object* parent = nullptr) {
        return element(name, parent, {0, 0}, size, center - size / 2.0f).addComponent<Button>();
    }
    /// A full-screen image that swallows taps, as a panel's backdrop.
    Image& backdrop(const std::string& name, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent ? parent : &canvas);
        o.addComponent<RectTransform>().stretch();
        auto& image = o.addComponent<Image>();
        image.shape = ShapeKind::Rect;
        image.color = {0.05f, 0.07f, 0.2f, 0.6f};
        return image;
    }

    /// A sprite made by code, two stripes (red over yellow), 60 units a side at the bottom left.
    Image& stripedFlag() {
        render::Image stripes{
            2, 2, {255, 59, 92, 255, 255, 59, 92, 255, 255, 201, 40, 255, 255, 201, 40, 255}};
        Object& flag = element("Flag", nullptr, {0, 0}, {1, 1}, {40, 40});
        auto& picture = flag.addComponent<Image>();
        picture.shape = ShapeKind::Sprite;
        picture.sprite = ui.addSprite(stripes);
        picture.setNativeSize();
        flag.transform().setLocalScale({60, 60, 1});
        return picture;
    }

    void frame() { world.frame(1.0f / 60.0f); }
    void press(glm::vec2 p) {
        world.input().pointerDown(p);
        frame();
    }
    void move(glm::vec2 p) {
        world.input().pointerMove(p);
        frame();
    }
    void release(glm::vec2 p) {
        world.input().pointerUp(p);
        frame();
    }
    void tap(glm::vec2 p) {
        press(p);
        release(p);
    }

    World world;
    bool prepared;
    UiSystem& ui;
    Object& canvas;
};

}  // namespace engine::ui::testing
