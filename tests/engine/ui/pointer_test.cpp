/*
 * Drives one simulated finger through a world with a canvas and checks which elements hear about
 * it, in what order, and what ends up selected. Each press, move or release queues an input and
 * runs one frame, so its effects can be read as soon as the call returns. Recorders on the
 * elements append to one shared log, which makes the order across elements testable as well as the
 * order within one. Selection and raycasts are read from the UI system directly, and the slider
 * test checks values and change reports instead of the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/pointer_events.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// Records every pointer moment it hears, with the frame it heard it in.
class PointerRecorder : public Component, public PointerHandler {
public:
    explicit PointerRecorder(std::vector<std::string>* log) : log_(log) {}
    void onPointerDown(const PointerEvent&) override { add("down"); }
    void onPointerUp(const PointerEvent&) override { add("up"); }
    void onPointerClick(const PointerEvent&) override { add("click"); }
    void onPointerDrag(const PointerEvent&) override { add("drag"); }
    void onPointerEnter(const PointerEvent&) override { add("enter"); }
    void onPointerExit(const PointerEvent&) override { add("exit"); }

private:
    // An entry is the object's name, a colon and the moment, as in "A:down", so elements that
    // share a log need distinct names.
    void add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Presses before any component's frame: a component's onFrame sees the selection already made.
class SelectionReader : public Component {
public:
    Object* seen = nullptr;
    int frames = 0;

protected:
    void onFrame() override {
        // Overwritten each frame, so after a press it holds what was selected during that press's
        // own frame.
        seen = UiSystem::of(world())->selected();
        ++frames;
    }
};

struct PointerWorld : UiWorld {
    std::vector<std::string> log;
    // `center` is in screen units from the bottom left. Anchor and pivot sit at that corner, so
    // half the size is taken off: centre 300,300 with size 200 covers 200 to 400 on both axes. The
    // Image gives the raycast something to hit; the recorder alone would not be found.
    Object& target(const std::string& name, glm::vec2 center, glm::vec2 size = {200, 200},
                   Object* parent = nullptr) {
        Object& o = element(name, parent, {0, 0}, size, center - size / 2.0f);
        o.addComponent<Image>();
        o.addComponent<PointerRecorder>(&log);
        return o;
    }
};

TEST(Pointer, PressDragReleaseOnOneElementClicks) {
    PointerWorld h;
    h.target("A", {300, 300});
    h.press({300, 300});
    h.move({320, 310});
    h.release({320, 310});
    // Both points lie inside A (200 to 400), so there is no exit, and the click comes after the
    // up.
    EXPECT_EQ(h.log, (std::vector<std::string>{"A:enter", "A:down", "A:drag", "A:up", "A:click"}));
}

TEST(Pointer, OnlyAPressOnAnElementFollowsWhatLiesUnderTheFinger) {
    PointerWorld h;
    h.target("A", {300, 300});
    h.target("B", {700, 300});
    h.move({300, 300});  // no press: nothing is told
    h.move({700, 300});
    EXPECT_TRUE(h.log.empty());
    h.press({900, 900});  // on the world: steering over the elements tells them nothing
    h.move({300, 300});
    h.move({700, 300});
    h.release({700, 300});  // a release looks, as a press does: no press of B's, so no click
    EXPECT_EQ(h.log, (std::vector<std::string>{"B:enter"}));
    h.press({700, 300});
    h.release({700, 300});
    EXPECT_EQ(h.log, (std::vector<std::string>{"B:enter", "B:down", "B:up", "B:click"}));
}

TEST(Pointer, ReleaseAwayFromThePressedElementDoesNotClick) {
    PointerWorld h;
    h.target("A", {300, 300});
    h.target("B", {700, 300});
    h.press({300, 300});
    h.move({700, 300});
    h.release({700, 300});
    // The drag and the up stay with A, where the press began, though the finger is over B by then.
    // B hears only the enter, and the exit and enter come ahead of the drag of the same frame.
    EXPECT_EQ(h.log, (std::vector<std::string>{"A:enter", "A:down", "A:exit", "B:enter", "A:drag", "A:up"}));
}

TEST(Pointer, PressGoesToTheNearestAncestorWithAHandler) {
    PointerWorld h;
    Object& card = h.target("Card", {540, 960}, {600, 600});
    Object& picture = h.element("Picture", &card, {0.5f, 0.5f}, {200, 200});
    picture.addComponent<Image>();  // a raycast target with no handler of its own
    h.tap({540, 960});
    EXPECT_EQ(h.log, (std::vector<std::string>{"Card:enter", "Card:down", "Card:up", "Card:click"}));
    // The selection is the ancestor that handled the press, not the picture the ray hit.
    EXPECT_EQ(h.ui.selected(), &card);
}

// A panel's backdrop covers the screen: the button under it hears nothing, the panel's own do.
TEST(Pointer, BackdropSwallowsTapsMeantForWhatLiesUnder) {
    PointerWorld h;
    h.target("Under", {540, 500});
    Object& panel = h.world.createObject("Panel", &h.canvas);
    panel.addComponent<RectTransform>().stretch();
    h.backdrop("Backdrop", &panel);
    h.target("Close", {900, 1700}, {150, 150}, &panel);
    h.tap({540, 500});
    EXPECT_TRUE(h.log.empty());
    // An empty log does not mean the tap missed the interface: the backdrop was hit but has no
    // handler to tell.
    EXPECT_TRUE(h.ui.isPointerOverUi());
    h.tap({900, 1700});
    EXPECT_EQ(h.log, (std::vector<std::string>{"Close:enter", "Close:down", "Close:up", "Close:click"}));

    // Hidden, the panel stops swallowing (and its hidden button hears nothing); with
    // blocksRaycasts off the pointer passes through.
    h.log.clear();
    panel.setActive(false);
    h.tap({540, 500});
    EXPECT_EQ(h.log, (std::vector<std::string>{"Under:enter", "Under:down", "Under:up", "Under:click"}));
    panel.setActive(true);
    // The group sits on the panel, so it lets the pointer through both the backdrop and the Close
    // button below it.
    panel.addComponent<CanvasGroup>().blocksRaycasts = false;
    h.log.clear();
    h.tap({540, 500});
    // No second enter: the previous tap ended over Under and nothing has moved the pointer off it
    // since.
    EXPECT_EQ(h.log, (std::vector<std::string>{"Under:down", "Under:up", "Under:click"}));
}

TEST(Pointer, PressSelectsAnElementAndPressOnNothingClears) {
    PointerWorld h;
    Object& a = h.target("A", {300, 300});
    auto& reader = h.world.createObject("Reader").addComponent<SelectionReader>();
    h.frame();
    h.press({300, 300});
    EXPECT_EQ(h.ui.selected(), &a);
    EXPECT_EQ(reader.seen, &a) << "selected before the frame of the press";
    h.release({300, 300});
    EXPECT_EQ(h.ui.selected(), &a) << "the selection stays after the release";
    EXPECT_TRUE(isPointerOverUi(h.world));

    h.press({800, 1500});
    EXPECT_EQ(h.ui.selected(), nullptr);
    // The reader's frame saw the cleared selection too, so clearing comes as early as selecting
    // does.
    EXPECT_EQ(reader.seen, nullptr);
    EXPECT_FALSE(isPointerOverUi(h.world));
}

TEST(Pointer, TopMostTargetWinsAndTextDoesNotCatchThePointer) {
    PointerWorld h;
    h.target("Back", {540, 960}, {600, 600});
    h.target("Front", {540, 960}, {300, 300});
    // Created last and larger than both images, the caption lies on top at all three points below.
    // Vertically it spans 560 to 1360, Back 660 to 1260 and Front 810 to 1110, so 1340 meets the
    // text alone and finds nothing.
    Object& caption = h.element("Caption", nullptr, {0.5f, 0.5f}, {800, 800});
    caption.addComponent<Text>().text = "HELLO";
    EXPECT_EQ(h.ui.raycast({540, 960})->name(), "Front");
    EXPECT_EQ(h.ui.raycast({540, 1200})->name(), "Back");
    EXPECT_EQ(h.ui.raycast({540, 1340}), nullptr);
}

TEST(Pointer, SliderFollowsTheFingerAndReportsItsValue) {
    UiWorld h;
    Object& o = h.element("Volume", nullptr, {0, 0}, {600, 100}, {200, 400});  // x 200..800
    auto& slider = o.addComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // The value is (x - 250) / 500 held within 0 to 1: 500 gives 0.5, and 1000 would give 1.5 but
    // stops at 1.
    h.press({250, 450});  // the handle's centre runs from 250 to 750
    EXPECT_NEAR(slider.value(), 0.0f, 1e-5f);
    h.move({500, 450});
    EXPECT_NEAR(slider.value(), 0.5f, 1e-5f);
    h.move({1000, 450});
    EXPECT_NEAR(slider.value(), 1.0f, 1e-5f);
    h.release({1000, 450});
    // Only changes are reported: the press at 250 leaves the value at 0, and the release repeats
    // the 1 already reached.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f})) << "the first press did not move it";
    slider.setValue(7);
    EXPECT_EQ(slider.value(), 1.0f);
}

}  // namespace
}  // namespace engine::ui
