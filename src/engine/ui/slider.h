#pragma once
// A slider: a rounded track, the filled part in a button colour and a round handle the finger
// drags. The value runs from minValue to maxValue; onValueChanged hears every change that moves
// it (from the pointer or from setValue), with the new value.

#include "engine/core/event.h"
#include "engine/ui/button.h"

namespace engine::ui {

class Slider : public Graphic, public PointerHandler {
public:
    Signal<float> onValueChanged;
    float minValue = 0, maxValue = 1;
    bool interactable = true;
    ButtonColor color = ButtonColor::Blue;
    glm::vec4 trackColor{0.106f, 0.145f, 0.349f, 0.35f};

    float value() const { return value_; }
    /// Clamped into [minValue, maxValue]; raises onValueChanged when the value moves.
    void setValue(float value);
    /// 0..1 along the track.
    float normalizedValue() const;
    bool isInteractable() const;

    void paint(UiDrawer& drawer, const ElementFrame& frame, const PaintState& state) const override;
    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onPointerDrag(const PointerEvent& e) override { follow(e); }

private:
    void follow(const PointerEvent& e);
    float value_ = 0;
};

}  // namespace engine::ui
