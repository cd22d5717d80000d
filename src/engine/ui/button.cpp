/*
 * Draws a button and turns pointer events into clicks. The pointer handlers keep held_ and
 * inside_, from which pressedLook() decides whether adjust() and paint() show the button sunk.
 * isInteractable() is asked afresh by the press, the click and the painting, so a lock takes
 * effect at once in each of them. paint() works from the back forwards: the face first, then the
 * advert mark, icon and label, each narrowing the room left for the next.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/color.h"
#include "engine/ui/icons.h"

namespace engine::ui {

namespace {

// A lip of 20 lets the face sink 14 and leaves 6 showing.
constexpr float kDipShare = 0.7f;  ///< of the lip the face sinks while held

struct FaceHex {
    const char *top, *bottom, *lip;
};
// Indexed by ButtonColor, so the rows must keep the enum's order. Grey must stay last, because
// faceColors() falls back to the last row.
constexpr FaceHex kFaces[] = {
    {"7DF04F", "22C03C", "12862B"},  // green
    {"4FCAFF", "1E88FF", "1259C4"},  // blue
    {"FFC83D", "FF8F1F", "C25A08"},  // orange
    {"C58CFF", "8A4DFF", "5A2BC0"},  // purple
    {"FF8AB8", "FF4585", "BD1F58"},  // pink
    {"C9CFDB", "A3ABBC", "737C90"},  // grey: can't be used
};

// The video mark of a button that plays an advert: a dark rounded square at the face's left.
// Returns where the rest of the face begins.
float paintAdvertMark(UiDrawer& d, const glm::mat4& m, glm::vec2 faceMin, float faceH, glm::vec4 lip,
                      glm::vec4 ink, const PaintState& s) {
    // For a face 100 high the square is 68 wide, starts 20 from the left and leaves 16 above and
    // below, so the rest of the face begins at 88.
    float side = faceH * 0.68f, left = faceMin.x + faceH * 0.2f, bottom = faceMin.y + (faceH - side) / 2;
    glm::vec4 box = s.apply(glm::vec4(glm::vec3(lip), 0.9f));
    d.rect(m, {left, bottom}, {left + side, bottom + side}, {box, box, side * 0.22f, 0, s.grey, {}});
    paintText(d, m, {left, bottom}, {left + side, bottom + side}, encodeUtf8(icons::Videocam),
              {side * 0.72f, glm::vec4(1.0f), ink, 0, 0}, TextAlign::Center, VerticalAlign::Middle, s);
    return left + side;
}

}  // namespace

FaceColors faceColors(ButtonColor color) {
    const FaceHex& f = kFaces[std::min<size_t>(size_t(color), std::size(kFaces) - 1)];
    return {render::hexColor(f.top), render::hexColor(f.bottom), render::hexColor(f.lip)};
}

bool Button::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(object());
}

// The sound comes first and onClick last. Nothing of the button is read after the listeners have
// run, so they may change or disable it.
bool Button::click() {
    if (!isInteractable()) return false;
    if (clickSound)
        if (auto* audio = AudioService::of(world()))
            if (const AudioClip* clip = audio->clips.tryFind(kClickClip)) audio->engine.playOneShot(clip);
    onClick.invoke();
    return true;
}

// Sets inside_ itself, so the dip shows even if no enter event came before the press. Dragging off
// lifts the face and dragging back sinks it again, as held_ stays set until release.
void Button::onPointerDown(const PointerEvent&) {
    held_ = isInteractable();
    inside_ = true;
}
void Button::onPointerUp(const PointerEvent&) { held_ = false; }
void Button::onPointerClick(const PointerEvent&) { click(); }

// Without a height of its own, a button 200 high gets a lip of 20 and one 64 high gets the minimum
// of 10.
float Button::lipFor(glm::vec2 size) const {
    return lipHeight > 0 ? lipHeight : std::max(10.0f, size.y * 0.1f);
}

void Button::adjust(ElementFrame& frame, PaintState& state) const {
    // Taking the larger value keeps a stronger grey that is already in the state.
    if (!isInteractable()) state.grey = std::max(state.grey, 0.85f);
    if (pressedLook()) {
        // Multiplied on the right, the shift is in the button's own space and follows its scale
        // and rotation.
        frame.toScreen =
            frame.toScreen * glm::translate(glm::mat4(1.0f), {0, -lipFor(frame.size()) * kDipShare, 0});
        state.shade *= 0.9f;
    }
}

// Uses the same centred alignment as paint(), so the icon's and label's glyphs are in the atlas
// before they are drawn.
void Button::prepare(FontAtlas& atlas) const {
    if (icon) atlas.layoutText(encodeUtf8(icon), TextAlign::Center);
    if (!label.empty()) atlas.layoutText(label, TextAlign::Center);
}

void Button::paint(UiDrawer& d, const ElementFrame& f, const PaintState& s) const {
    bool usable = isInteractable();
    FaceColors c = faceColors(usable ? color : ButtonColor::Grey);
    glm::vec2 size = f.size();
    float lip = lipFor(size), dip = pressedLook() ? lip * kDipShare : 0;
    float radius = cornerRadius > 0 ? cornerRadius : size.y / 3;
    // The face's own colours already say "locked": it is not greyed twice.
    PaintState faceState = s;
    faceState.grey = 0;
    // Raising the lower edge by as much as adjust() lowers the frame keeps the foot of the lip in
    // place while the face sinks towards it.
    glm::vec2 min{f.rectMin.x, f.rectMin.y + dip};
    paintFace(d, f.toScreen, min, f.rectMax, c.top, c.bottom, c.lip, radius, lip - dip, std::max(8.0f, lip),
              faceState);

    // What sits on the face: the video mark, the icon, the label.
    glm::vec2 faceMin{f.rectMin.x, f.rectMin.y + lip}, faceMax = f.rectMax;
    float faceH = faceMax.y - faceMin.y;
    glm::vec4 ink{glm::vec3(c.lip) * 0.55f, 1.0f};
    glm::vec4 white{1.0f};
    TextStyle labelStyle{labelSize, white, ink, labelSize * 0.12f, 0};
    // The mark, icon and label take s rather than faceState, so they do grey when the button is
    // locked.
    if (advert) faceMin.x = paintAdvertMark(d, f.toScreen, faceMin, faceH, c.lip, ink, s);
    if (icon && label.empty()) {
        float side = std::min(faceH, faceMax.x - faceMin.x) * 0.62f;
        paintText(d, f.toScreen, faceMin, faceMax, encodeUtf8(icon), {side, white, ink, side * 0.08f, 0},
                  TextAlign::Center, VerticalAlign::Middle, s);
        return;
    }
    if (icon) {
        // A button 200 wide counts as tall above a height of 160: the icon then goes over the
        // label instead of to its left.
        bool tall = size.y > size.x * 0.8f;
        // Beside a label of size 64 on a face 100 high, the icon is min(60, 73.6) = 60 wide and
        // the label's room starts 80 from the left.
        float side = tall ? faceH * 0.45f : std::min(faceH * 0.6f, labelSize * 1.15f);
        glm::vec2 iconMin = tall ? glm::vec2(faceMin.x, faceMax.y - side * 1.25f)
                                 : glm::vec2(faceMin.x + faceH * 0.2f, faceMin.y);
        glm::vec2 iconMax =
            tall ? glm::vec2(faceMax.x, faceMax.y - side * 0.1f) : glm::vec2(iconMin.x + side, faceMax.y);
        paintText(d, f.toScreen, iconMin, iconMax, encodeUtf8(icon), {side, white, ink, side * 0.08f, 0},
                  TextAlign::Center, VerticalAlign::Middle, s);
        if (tall)
            faceMax.y = iconMin.y + side * 0.1f;
        else
            faceMin.x = iconMax.x;
    }
    paintText(d, f.toScreen, faceMin, faceMax, label, labelStyle, TextAlign::Center, VerticalAlign::Middle,
              s);
}

}  // namespace engine::ui
