#pragma once
// The game's button: a rounded face with a gradient, a darker lip and a soft shadow, an optional
// icon and outlined label. It dips onto its lip and darkens while held, greys when it can't be
// used, and shows the video mark when it plays an advert. A click (press and release on it)
// plays the clip named kClickClip when the world has sound, then raises onClick: first the listeners
// content bound with the scene, then those added at run time.
// The button's children (labels, price tags) dip and grey with it.

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"

namespace engine::ui {

enum class ButtonColor : uint8_t { Green, Blue, Orange, Purple, Pink, Grey };

/// A face's colours: the gradient's top and bottom, and the lip under it.
struct FaceColors {
    glm::vec4 top, bottom, lip;
};
FaceColors faceColors(ButtonColor color);

class Button : public Graphic, public PointerHandler {
public:
    /// The clip a click plays, when the world's sound has a clip of this name.
    static constexpr std::string_view kClickClip = "ButtonClick";

    Signal<> onClick;
    bool interactable = true;
    ButtonColor color = ButtonColor::Green;
    std::string label;       ///< UTF-8, drawn outlined in white; empty for none
    float labelSize = 64;    ///< screen units per em
    char32_t icon = 0;       ///< shown left of the label, or alone and larger without one
    bool advert = false;     ///< plays an advert: shows the video mark at the left
    float cornerRadius = 0;  ///< screen units; 0: a third of the height
    float lipHeight = 0;     ///< screen units; 0: a tenth of the height, at least 10
    bool clickSound = true;

    /// Whether a click would go through: enabled, interactable and not locked by a CanvasGroup.
    bool isInteractable() const;
    /// Clicks as if pressed and released; false (nothing happens) when not interactable.
    bool click();
    /// Held down with the pointer on it: drawn dipped.
    bool pressedLook() const { return held_ && inside_; }

    void adjust(ElementFrame& frame, PaintState& state) const override;
    void paint(UiDrawer& drawer, const ElementFrame& frame, const PaintState& state) const override;
    void prepare(FontAtlas& atlas) const override;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override { inside_ = true; }
    void onPointerExit(const PointerEvent& e) override { inside_ = false; }

protected:
    void onDisable() override { held_ = false; }

private:
    float lipFor(glm::vec2 size) const;
    bool held_ = false, inside_ = false;
};

}  // namespace engine::ui
