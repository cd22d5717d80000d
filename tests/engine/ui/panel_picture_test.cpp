// Draws a panel of buttons over a 3D frame offscreen and reads the pixels back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/color.h"
#include "engine/render/gl/window.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/ui/icons.h"
#include "engine/ui/slider.h"
#include "engine/ui/world_label.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using render::hexColor;

class PanelPicture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = render::Window::open({.title = "ui tests", .width = 540, .height = 960, .vsync = false});
        if (window) renderer = render::Renderer::create();
    }
    static void TearDownTestSuite() {
        renderer.reset();
        window.reset();
    }
    void SetUp() override {
        if (!renderer) GTEST_SKIP() << "no GL ES 3.0 context here";
    }
    static inline std::unique_ptr<render::Window> window;
    static inline std::unique_ptr<render::Renderer> renderer;
};

bool lightBlue(glm::ivec4 p) { return p.b > 200 && p.g > 150 && p.r < 150; }

// Screen units (1080 wide, y up) to the 540 x 960 picture's pixels (y down).
glm::ivec4 at(const render::Image& image, float x, float y) {
    return image.pixel(int(x / 2), int((1920 - y) / 2));
}

bool near(glm::ivec4 pixel, glm::vec4 color, int tolerance) {
    glm::ivec3 want = glm::ivec3(glm::vec3(color) * 255.0f + 0.5f);
    return glm::all(glm::lessThanEqual(glm::abs(glm::ivec3(pixel) - want), glm::ivec3(tolerance)));
}

// The 3D frame first (the sky), as the render system's hook will draw it, then the interface.
struct Scene : testing::UiWorld {
    explicit Scene(render::Renderer& r, std::function<void()> draw3d = {})
        : UiWorld({.draw = true, .renderer = &r}, [&r, draw3d](World& w) {
              w.addHook(Phase::Draw, [&r, draw3d] {
                  r.beginFrame({}, {}, {540, 960});
                  if (draw3d) draw3d();
                  r.endFrame();
              });
          }) {}
};

void addLabels(Scene& s);

// A finished-level panel in the look of the concept pictures: title, a white card, an advert
// button, a plain one, a locked one, a slider, and labels standing in the 3D frame behind.
void buildPanel(Scene& s) {
    s.backdrop("Backdrop");
    Object& card = s.element("Card", nullptr, {0.5f, 0.5f}, {860, 700}, {0, 120});
    auto& face = card.addComponent<Image>();
    face.color = hexColor("FFFFFF");
    face.colorBottom = hexColor("E2E9FC");
    face.lipHeight = 18;
    face.lipColor = hexColor("B7C3E6");
    face.shadow = 24;
    face.cornerRadius = 48;
    Object& title = s.element("Title", &card, {0.5f, 1}, {800, 140}, {0, -100});
    auto& t = title.addComponent<Text>();
    t.text = "LEVEL 01";
    t.fontSize = 110;
    t.color = hexColor("FFFFFF");
    t.outlineWidth = 16;
    Button& claim = s.button("Claim", {540, 600}, {640, 190});
    claim.label = "CLAIM";
    claim.advert = true;
    claim.labelSize = 80;
    Button& settings = s.button("Settings", {120, 1800}, {150, 150});
    settings.color = ButtonColor::Blue;
    settings.icon = icons::Settings;
    Button& skins = s.button("Skins", {960, 1790}, {170, 170});
    skins.color = ButtonColor::Pink;
    skins.icon = icons::Palette;
    skins.label = "SKINS";
    skins.labelSize = 40;
    Button& buy = s.button("Buy", {310, 330}, {380, 170});
    buy.color = ButtonColor::Orange;
    buy.label = "BUY 200";
    buy.labelSize = 60;
    Button& locked = s.button("Locked", {770, 330}, {380, 170});
    locked.color = ButtonColor::Purple;
    locked.label = "RANGE";
    locked.icon = icons::Lock;
    locked.interactable = false;
    Object& volume = s.element("Volume", &card, {0.5f, 0}, {600, 80}, {0, 120});
    volume.addComponent<Slider>().setValue(0.6f);
    Object& stars = s.element("Stars", &card, {0.5f, 0.5f}, {400, 120}, {0, 40});
    auto& starText = stars.addComponent<Text>();
    starText.text = encodeUtf8(icons::Star) + " 640 " + encodeUtf8(icons::Payments);
    starText.fontSize = 96;
    starText.color = hexColor("22D65F");
    starText.outlineColor = hexColor("0B2A78");
    starText.outlineWidth = 10;

    // A level's progress bar (horizontal fill) and a timer ring (radial fill).
    Object& bar = s.element("Progress", nullptr, {0.5f, 1}, {420, 44}, {60, -110});
    auto& track = bar.addComponent<Image>();
    track.color = hexColor("1B2559");
    track.cornerRadius = 22;
    Object& barFill = s.element("Fill", &bar, {0.5f, 0.5f}, {404, 28});
    auto& progress = barFill.addComponent<Image>();
    progress.color = hexColor("7DF04F");
    progress.colorBottom = hexColor("22C03C");
    progress.cornerRadius = 14;
    progress.fill = {FillMethod::Horizontal, 0.4f, 0, true};
    Object& timer = s.element("Timer", nullptr, {0, 0}, {140, 140}, {870, 40});
    auto& ring = timer.addComponent<Image>();
    ring.shape = ShapeKind::Circle;
    ring.color = hexColor("FFE14A");
    ring.colorBottom = hexColor("FFA412");
    ring.fill = {FillMethod::Radial, 0.7f, 0, true};

    s.stripedFlag();
    addLabels(s);
}

// "+12" in the three numeral styles, standing above the 3D frame's middle.
void addLabels(Scene& s) {
    const std::pair<render::NumeralStyle, float> labels[] = {{render::NumeralStyle::Latin, -3.4f},
                                                             {render::NumeralStyle::EasternArabic, 0},
                                                             {render::NumeralStyle::Devanagari, 3.4f}};
    for (auto [style, x] : labels) {
        Object& o = s.world.createObject("Label");
        o.transform().setPosition({x, 13.0f, 0});
        auto& label = o.addComponent<WorldLabel>();
        label.text = "+12";
        label.size = 1.5f;
        label.numerals = style;
        label.outlineWidth = 0.2f;
        label.color = hexColor("4FD2FF");
        label.outlineColor = hexColor("0B2A78");
    }
}

TEST_F(PanelPicture, ButtonsShowTheirFacesOverThe3DFrame) {
    Scene s(*renderer);
    buildPanel(s);
    s.frame();
    render::Image shot = renderer->readWindow();
    ASSERT_EQ(shot.width, 540);
    std::string path = std::string(ARDENT_DATA_DIR) + "/../ui_panel.png";
    render::writePng(shot, path);
    std::printf("panel picture: %s\n", path.c_str());

    // The claim button's face, right of its label, is the green family (under the gloss: its top
    // half is lighter); the locked purple one is grey.
    glm::ivec4 claim = at(shot, 800, 560);
    EXPECT_GT(claim.g, claim.r + 60) << claim.r << " " << claim.g << " " << claim.b;
    EXPECT_GT(claim.g, claim.b + 60);
    glm::ivec4 locked = at(shot, 900, 300);
    EXPECT_LT(std::abs(locked.r - locked.b), 30) << locked.r << " " << locked.g << " " << locked.b;
    glm::ivec4 buy = at(shot, 180, 300);
    EXPECT_GT(buy.r, buy.b + 100) << "orange";
    // The lip under the claim button is darker than its face.
    glm::ivec4 lip = at(shot, 540, 513);
    EXPECT_LT(lip.g, claim.g - 30) << lip.r << " " << lip.g << " " << lip.b;
    // The card is near white; the title's outline is dark ink next to its white fill.
    EXPECT_TRUE(near(at(shot, 180, 900), hexColor("F0F4FE"), 24));
    int dark = 0, light = 0;
    for (int x = 200; x < 880; x += 2) {
        glm::ivec4 p = at(shot, float(x), 1255);
        if (p.r + p.g + p.b < 200) ++dark;
        if (p.r + p.g + p.b > 700) ++light;
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
    // The sprite: 2 x 2 pixels scaled to 120 units, red on top.
    EXPECT_TRUE(near(at(shot, 70, 140), hexColor("FF3B5C"), 40)) << at(shot, 70, 140).g;
    EXPECT_TRUE(near(at(shot, 70, 70), hexColor("FFC928"), 40)) << at(shot, 70, 70).g;
    EXPECT_GT(s.ui.lastDrawCalls(), 0);
    EXPECT_LT(s.ui.lastDrawCalls(), 4) << "the canvas batches into a few draw calls";
}

// Topmost row (in screen units, scanning down column x) that is mostly green.
float greenTop(const render::Image& shot, float x) {
    for (float y = 1920; y > 0; y -= 2) {
        glm::ivec4 p = at(shot, x, y);
        if (p.g > p.r + 60 && p.g > p.b + 60) return y;
    }
    return -1;
}

TEST_F(PanelPicture, PressedButtonDipsOntoItsLipAndDarkens) {
    Scene s(*renderer);
    Button& play = s.button("Play", {540, 960}, {500, 190});
    play.label = "PLAY";
    s.frame();
    render::Image before = renderer->readWindow();
    s.press({540, 960});
    render::Image held = renderer->readWindow();
    s.release({540, 960});
    render::Image after = renderer->readWindow();
    float top = greenTop(before, 760);
    ASSERT_GT(top, 1000);
    EXPECT_NEAR(greenTop(held, 760), top - 13, 3) << "sinks by most of its 19-unit lip";
    EXPECT_NEAR(greenTop(after, 760), top, 1);
    EXPECT_LT(at(held, 760, 900).g, at(before, 760, 900).g - 10);
}

// Labels are drawn into the 3D frame: a box in front of the middle one hides it, the others show.
TEST_F(PanelPicture, WorldLabelsAreHiddenBehindWhatStandsInFront) {
    render::MeshId box = renderer->upload(render::primitives::cube());
    struct Boxed : Scene {
        Boxed(render::Renderer& r, render::MeshId box)
            : Scene(r, [&r, box] {
                  render::Material red;
                  red.color = hexColor("FF3B5C");
                  red.lit = false;
                  glm::mat4 m = glm::translate(glm::mat4(1.0f), {0, 10.67f, -6}) *
                                glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
                  r.draw(box, m, red);
              }) {}
    } s(*renderer, box);
    addLabels(s);
    s.frame();
    render::Image shot = renderer->readWindow();
    render::writePng(shot, std::string(ARDENT_DATA_DIR) + "/../ui_labels.png");
    glm::ivec4 middle = at(shot, 540, 1662);
    EXPECT_TRUE(near(middle, hexColor("FF3B5C"), 8)) << middle.r << " " << middle.g << " " << middle.b;
    int left = 0, right = 0;
    for (int x = 0; x < 1080; x += 2) {
        if (x < 400 && lightBlue(at(shot, float(x), 1662))) ++left;
        if (x > 680 && lightBlue(at(shot, float(x), 1662))) ++right;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
    renderer->release(box);
}

// The service lets go of a sprite's pixels once the drawer has them: sizes still answer, and a
// sprite added after drawing began gets the texture of its own id, beside the ones before it.
TEST_F(PanelPicture, SpritesAddedBeforeAndAfterTheFirstFrameShowTheirOwnPictures) {
    Scene s(*renderer);
    auto solid = [](int w, int h, glm::ivec4 c) {
        render::Image image{w, h, {}};
        for (int i = 0; i < w * h; ++i)
            image.rgba.insert(image.rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), 255});
        return image;
    };
    auto show = [&](const char* name, SpriteId sprite, glm::vec2 at) {
        auto& image = s.element(name, nullptr, {0, 0}, {200, 200}, at).addComponent<Image>();
        image.shape = ShapeKind::Sprite;
        image.sprite = sprite;
    };
    const SpriteId red = s.ui.addSprite(solid(2, 2, {255, 0, 0, 255}));
    show("Red", red, {100, 800});
    s.frame();
    const SpriteId blue = s.ui.addSprite(solid(4, 2, {0, 0, 255, 255}));
    show("Blue", blue, {600, 800});
    s.frame();

    EXPECT_EQ(s.ui.spriteSize(red), glm::vec2(2, 2));
    EXPECT_EQ(s.ui.spriteSize(blue), glm::vec2(4, 2));
    EXPECT_EQ(s.ui.spriteSize(blue + 1), std::nullopt);
    render::Image shot = renderer->readWindow();
    const glm::ivec4 left = at(shot, 200, 900), right = at(shot, 700, 900);
    EXPECT_TRUE(near(left, {1, 0, 0, 1}, 8)) << left.r << " " << left.g << " " << left.b;
    EXPECT_TRUE(near(right, {0, 0, 1, 1}, 8)) << right.r << " " << right.g << " " << right.b;
}

// The drawer keeps its drawn vertex lists for the next frames, each as long as the longest batch
// it carried. They belong to the scene whose interface filled them: a reload that kept them
// would carry every scene's longest batches into the next, and an evening of levels would grow.
TEST_F(PanelPicture, AnUnloadingSceneTakesTheDrawersKeptVertexListsWithIt) {
    Scene s(*renderer);
    s.world.registerScene("Next", [](World&) {});
    // Many batches (a sprite between texts), some of them long (labels of many glyphs).
    render::Image dot{1, 1, {255, 255, 255, 255}};
    const SpriteId sprite = s.ui.addSprite(dot);
    for (int row = 0; row < 12; ++row) {
        auto& text =
            s.element("Text", nullptr, {0, 0}, {1000, 60}, {40, 80 + 140.0f * row}).addComponent<Text>();
        text.text = "1234567890 1234567890 1234567890";
        auto& image =
            s.element("Dot", nullptr, {0, 0}, {40, 40}, {40, 140 + 140.0f * row}).addComponent<Image>();
        image.shape = ShapeKind::Sprite;
        image.sprite = sprite;
    }
    addLabels(s);
    for (int i = 0; i < 3; ++i) s.frame();
    const size_t kept = s.ui.keptVertexBytes();
    // Twelve rows of thirty glyphs, four corners each, a corner worth well over 50 bytes.
    EXPECT_GT(kept, 12 * 30 * 4 * 50) << "the drawer keeps no lists: the check below says nothing";

    ASSERT_TRUE(s.world.loadSceneNow("Next"));
    EXPECT_EQ(s.ui.keptVertexBytes(), 0u) << "of " << kept;
}

}  // namespace
}  // namespace engine::ui
