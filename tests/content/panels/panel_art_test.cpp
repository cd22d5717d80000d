// The pictures the panels draw by code: the rays light every other wedge all the way round, and a
// picture handed over on showing reaches the interface before the frame that shows it is drawn.

#include "content/panels/panel_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

#include "content/panels/ui_build.h"
#include "engine/core/workers.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

namespace eui = engine::ui;

struct RaysCase {
    int side;
    int rays;
};

// Even and odd counts (only an even count is mirrored left to right), even and odd sides.
const RaysCase kRays[] = {{512, 12}, {101, 12}, {512, 7}, {101, 7}, {64, 2}};

/// The alpha of the pixel at `turn` (0..1, the picture's angle, y down) and `radius` (0..1 of
/// the half side) from the centre.
int alphaAt(const engine::render::Image& img, float turn, float radius) {
    float half = float(img.width) * 0.5f, angle = glm::two_pi<float>() * turn;
    int x = int(std::floor(half + std::cos(angle) * radius * half));
    int y = int(std::floor(half + std::sin(angle) * radius * half));
    return img.pixel(x, y).a;
}

TEST(RaysPicture, EveryOtherWedgeIsLitAllTheWayRound) {
    for (const RaysCase& c : kRays) {
        SCOPED_TRACE(testing::Message() << c.side << " pixels, " << c.rays << " rays");
        engine::render::Image img = content::raysPicture(c.side, c.rays);
        ASSERT_EQ(img.width, c.side);
        ASSERT_EQ(img.rgba.size(), std::size_t(c.side * c.side * 4));
        // Wedge k is lit about its middle, half a wedge from the picture's left (angle pi).
        for (int k = 0; k < c.rays; ++k) {
            float lit = 0.5f + (float(k) + 0.5f) / float(c.rays), dark = 0.5f + float(k) / float(c.rays);
            EXPECT_GT(alphaAt(img, lit, 0.5f), 40) << "wedge " << k;
            EXPECT_EQ(alphaAt(img, dark, 0.5f), 0) << "border " << k;
        }
        EXPECT_EQ(img.pixel(0, 0).a, 0) << "the corners lie outside the rays";
        EXPECT_EQ(img.pixel(c.side - 1, c.side - 1).a, 0);
    }
}

/// A world with an interface and a hidden panel holding one image; the picture is handed over on
/// showing.
struct HiddenPanel {
    engine::World world;
    engine::Object* panel = nullptr;  ///< the last one built
    eui::Image* image = nullptr;
    std::vector<eui::Image*> images;  ///< every panel's, in build order
    std::vector<engine::Object*> shown;

    template <class Paint>
    explicit HiddenPanel(Paint paint, int panels = 1) {
        eui::UiSystem::install(world, {.draw = false});
        world.registerScene("Panel", [this, paint, panels](engine::World& w) {
            engine::Object& canvas = content::ui::canvas(w);
            for (int i = 0; i < panels; ++i) {
                panel = &content::ui::element(w, "Panel", canvas, {0.5f, 0.5f}, {1080, 1920});
                image = &content::ui::element(w, "Picture", *panel, {0.5f, 0.5f}, {300, 300})
                             .addComponent<eui::Image>();
                image->shape = eui::ShapeKind::Sprite;
                content::spriteWhenShown(*image, paint());
                panel->setActive(false);
                images.push_back(image);
                shown.push_back(panel);
            }
        });
        EXPECT_TRUE(world.loadSceneNow("Panel"));
        world.frame(1.0f / 60.0f);
    }
    ~HiddenPanel() { world.quit(); }
};

TEST(SpriteWhenShown, TheHiddenPictureReachesTheInterfaceAsThePanelOpens) {
    HiddenPanel scene([] { return content::paintOnWorker([] { return content::raysPicture(64, 4); }); });
    auto* ui = eui::UiSystem::of(scene.world);
    EXPECT_EQ(scene.image->sprite, 0u) << "nothing handed over while hidden";
    EXPECT_FALSE(ui->spriteSize(1)) << "nothing uploaded while hidden";
    scene.panel->setActive(true);  // as a button's click shows it, before the frame is drawn
    ASSERT_NE(scene.image->sprite, 0u);
    EXPECT_EQ(ui->spriteSize(scene.image->sprite), glm::vec2(64, 64));
    // Hidden and shown again, the panel keeps its one sprite.
    eui::SpriteId first = scene.image->sprite;
    scene.panel->setActive(false);
    scene.panel->setActive(true);
    EXPECT_EQ(scene.image->sprite, first);
    EXPECT_FALSE(ui->spriteSize(first + 1));
}

TEST(SpriteWhenShown, APanelShownWhileStartUpHoldsThePicturesBackStillGetsItsOwn) {
    // As the runtime holds them until its first frame is shown; a panel opened before that must
    // not wait for ever on a picture that no worker may take.
    engine::Workers::shared().holdIdleWork();
    HiddenPanel scene([] { return content::paintWhenIdle([] { return content::raysPicture(64, 4); }); });
    scene.panel->setActive(true);
    ASSERT_NE(scene.image->sprite, 0u);
    EXPECT_EQ(eui::UiSystem::of(scene.world)->spriteSize(scene.image->sprite), glm::vec2(64, 64));
    engine::Workers::shared().releaseIdleWork();
}

TEST(SpriteWhenShown, EveryPanelGetsTheWholeSharedRays) {
    // Two panels show the rays: both take the one painting, whole; another screen's are its own.
    std::shared_ptr<const engine::render::Image> first = content::panelRays(1).get(),
                                                 second = content::panelRays(1).get(),
                                                 window = content::panelRays(0.5f).get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 512);
    EXPECT_EQ(first->rgba.size(), std::size_t(512 * 512 * 4));
    EXPECT_EQ(first, second) << "painted once for every panel";
    ASSERT_TRUE(window);
    EXPECT_EQ(window->width, 256);
    EXPECT_EQ(window->rgba.size(), std::size_t(256 * 256 * 4));
}

TEST(SpriteWhenShown, PanelsSharingAPictureShowItAsOneSprite) {
    content::SharedPicture picture = content::sharedWhenIdle([] { return content::raysPicture(48, 6); });
    HiddenPanel scene([picture] { return picture; }, 2);
    auto* ui = eui::UiSystem::of(scene.world);
    EXPECT_FALSE(ui->spriteSize(1)) << "nothing uploaded while hidden";
    for (engine::Object* panel : scene.shown) panel->setActive(true);
    ASSERT_NE(scene.images[0]->sprite, 0u);
    EXPECT_EQ(scene.images[1]->sprite, scene.images[0]->sprite) << "one texture for both";
    EXPECT_EQ(ui->spriteSize(scene.images[0]->sprite), glm::vec2(48, 48));
    EXPECT_FALSE(ui->spriteSize(scene.images[0]->sprite + 1));
    EXPECT_EQ(picture.get()->width, 48) << "the shared picture stays whole for the next scene";
    // The next scene's panels take it again, as a sprite of that scene.
    ASSERT_TRUE(scene.world.loadSceneNow("Panel"));
    EXPECT_FALSE(ui->spriteSize(1)) << "the old scene's sprites went with it";
    scene.shown.back()->setActive(true);
    EXPECT_EQ(scene.images.back()->sprite, 1u);
    EXPECT_EQ(ui->spriteSize(1), glm::vec2(48, 48));
}

// A panel holding two pictures painted when asked: one shown with the panel, one (a sample of
// many, as the skin shop's) hidden inside it until chosen.
TEST(SpriteWhenShown, APicturePaintedWhenAskedStartsWithItsPanelAndReachesItsImage) {
    engine::World world;
    eui::UiSystem::install(world, {.draw = false});
    int starts = 0;
    engine::Object* panel = nullptr;
    eui::Image *withPanel = nullptr, *chosenLater = nullptr;
    world.registerScene("Panel", [&](engine::World& w) {
        engine::Object& canvas = content::ui::canvas(w);
        panel = &content::ui::element(w, "Panel", canvas, {0.5f, 0.5f}, {1080, 1920});
        auto picture = [&w, panel = panel, &starts](int side) {
            auto& image = content::ui::element(w, "Picture", *panel, {0.5f, 0.5f}, {300, 300})
                              .addComponent<eui::Image>();
            image.shape = eui::ShapeKind::Sprite;
            content::spriteWhenShown(
                image,
                [&starts, side] {
                    ++starts;
                    return content::sharedWhenIdle([side] { return content::raysPicture(side, 4); });
                },
                *panel);
            return &image;
        };
        withPanel = picture(40);
        chosenLater = picture(24);
        chosenLater->object().setActive(false);
        panel->setActive(false);
    });
    ASSERT_TRUE(world.loadSceneNow("Panel"));
    world.frame(1.0f / 60.0f);
    auto* ui = eui::UiSystem::of(world);
    EXPECT_EQ(starts, 0) << "nothing painted while the panel is hidden";
    panel->setActive(true);
    EXPECT_EQ(starts, 2) << "both start as the panel opens";
    ASSERT_NE(withPanel->sprite, 0u);
    EXPECT_EQ(ui->spriteSize(withPanel->sprite), glm::vec2(40, 40));
    EXPECT_EQ(chosenLater->sprite, 0u) << "a hidden sample is not uploaded";
    chosenLater->object().setActive(true);
    ASSERT_NE(chosenLater->sprite, 0u);
    EXPECT_EQ(ui->spriteSize(chosenLater->sprite), glm::vec2(24, 24));
    EXPECT_EQ(starts, 2) << "each painted once";
    world.quit();
}

struct ScaleCase {
    int windowWidth;
    float scale;  ///< pictureScale
    int rays;     ///< pixels of the panels' rays (512 on a 1080-wide screen)
};
// A desktop window, a phone at the screen's own width, one wider, one narrower than the window.
const ScaleCase kScales[] = {{540, 0.5f, 256}, {1080, 1, 512}, {1440, 1, 512}, {360, 1.0f / 3, 171}};

TEST(PictureScale, PicturesArePaintedAtThePixelsTheyCoverNeverAboveTheScreensOwn) {
    for (const ScaleCase& c : kScales) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << " pixels wide");
        engine::World world;
        world.input().setWindowSize(c.windowWidth, c.windowWidth * 16 / 9);
        EXPECT_FLOAT_EQ(content::pictureScale(world), c.scale);
        std::shared_ptr<const engine::render::Image> rays =
            content::panelRays(content::pictureScale(world)).get();
        ASSERT_TRUE(rays);
        EXPECT_EQ(rays->width, c.rays);
        EXPECT_EQ(rays->height, c.rays);
    }
}

TEST(SpriteWhenShown, APictureStandsForTheUnitsItWasPaintedToCover) {
    // Painted for a 540-wide window: 150 pixels for the image's 300 units.
    HiddenPanel scene([] { return content::paintOnWorker([] { return content::raysPicture(150, 4); }); });
    auto* ui = eui::UiSystem::of(scene.world);
    scene.panel->setActive(true);
    ASSERT_NE(scene.image->sprite, 0u);
    EXPECT_EQ(ui->spriteSize(scene.image->sprite), glm::vec2(150, 150));
    EXPECT_EQ(ui->spriteNativeSize(scene.image->sprite), glm::vec2(300, 300));
    scene.image->setNativeSize();
    EXPECT_EQ(scene.image->getComponent<eui::RectTransform>()->sizeDelta, glm::vec2(300, 300));
}

}  // namespace
