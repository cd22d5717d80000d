// The merge screens in the real main scene, drawn headless: the menu's merge button opens the 3D
// board, the buy button sells blocks into it, a box dragged through the pointer and the boxes'
// pick ray merges with its equal neighbour, and Play hands the merged value to the run as
// "PlayerNumber". Pictures of the board are written to $ARDENT_SHOTS when it is set.

#include "content/panels/merge/merge_boards.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/panels/merge/merge_art.h"
#include "content/sound/clip_recipes.h"
#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/render/gl/window.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/progression/drag_and_merge.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/merge_3d_object_parent.h"
#include "game/progression/number_merge_parent.h"
#include "game/shell/game_manager.h"
#include "support/screen_point.h"

namespace {

namespace keys = game::prefs;
namespace fs = std::filesystem;

/// The main scene as the game starts it: window, renderer, interface, the game's scenes.
class MainScene {
    // Declared first, destroyed last: the world's drawing uses them.
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;

public:
    engine::World world;

    explicit MainScene(const fs::path& prefsFile) {
        window_ = engine::render::Window::open({"merge", 540, 960, false, false});
        if (window_) renderer_ = engine::render::Renderer::create();
        world.device().setHeadless(true);
        if (window_) world.input().setWindowSize(window_->drawableSize().x, window_->drawableSize().y);
        engine::PreferencesService::install(world, engine::Preferences::open(prefsFile).value());
        engine::AudioService::install(world, content::clipRecipes());
        if (renderer_) {
            engine::render::RenderSystem::install(world, *renderer_, window_.get()).swapAfterDraw = false;
            engine::ui::UiSystem::install(world, {.draw = true, .renderer = renderer_.get()});
        } else {
            engine::ui::UiSystem::install(world, {.draw = false});
        }
        content::registerScenes(world);
    }
    ~MainScene() { world.quit(); }

    bool drawn() const { return renderer_ != nullptr; }
    engine::Preferences& prefs() { return engine::preferences(world); }

    void open() {
        ASSERT_TRUE(world.loadScene("Ardentfall"));
        frames(2);
        ASSERT_TRUE(game::GameManager::Instance);
        ASSERT_TRUE(game::GameManager::Instance->MergeControl);  // the main scene builds its boards
        frames(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(1.0f / 60.0f);
            if (window_) window_->swap();
        }
    }
    /// A tap on the middle of an interface element, through the pointer.
    void tap(const std::string& name) {
        engine::Object* o = world.find(name);
        ASSERT_NE(o, nullptr) << name;
        auto [lo, hi] = o->getComponent<engine::ui::RectTransform>()->screenRect();
        glm::vec2 at = (lo + hi) * 0.5f;
        world.input().pointerDown(at);
        frames(1);
        world.input().pointerUp(at);
        frames(2);
    }
    /// A world point on screen (screen units, origin bottom left) through the main camera.
    glm::vec2 screenOf(glm::vec3 p) {
        auto* cam = game::GameManager::Instance->MainCamera->getComponent<engine::render::Camera>();
        return testsupport::screenOf(world, *cam, p);
    }
    /// Presses on box `from`, moves the finger onto box `onto` and lets go there.
    void dragBox(int from, int onto) {
        dragTo(from, game::Merge3DControl::Instance->AllObjects[size_t(onto)]->transform().position());
    }
    /// Presses on box `from`, moves the finger onto the world point `to` and lets go there.
    void dragTo(int from, glm::vec3 to, const std::string& shotName = "") {
        auto& boxes = game::Merge3DControl::Instance->AllObjects;
        glm::vec2 a = screenOf(boxes[size_t(from)]->transform().position());
        glm::vec2 b = screenOf(to);
        world.input().pointerDown(a);
        frames(1);
        for (int s = 1; s <= 10; ++s) {
            world.input().pointerMove(a + (b - a) * (float(s) / 10));
            frames(1);
        }
        frames(3);  // physics steps in place, so the triggers report
        if (!shotName.empty()) shot(shotName);
        world.input().pointerUp(b);
        frames(2);
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("ARDENT_SHOTS");
        if (!dir || !renderer_) return;
        engine::render::writePng(renderer_->readWindow(), (fs::path(dir) / name).string());
    }
    /// The picture's pixel at a screen point (screen units, origin bottom left).
    glm::ivec4 pixelAt(glm::vec2 p) {
        engine::render::Image image = renderer_->readWindow();
        float scale = float(image.width) / engine::Input::kScreenWidth;
        return image.pixel(int(p.x * scale), image.height - 1 - int(p.y * scale));
    }
};

struct Scratch {
    fs::path dir = fs::path(::testing::TempDir()) / ("ardent-mergecontent-" + std::to_string(getpid()));
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
};

std::vector<int> boxValues() {
    std::vector<int> out;
    for (auto& b : game::Merge3DControl::Instance->AllObjects) out.push_back(b->Value);
    return out;
}

TEST(MergeBoards, BuyTwoMergeByDragAndPlayHandsTheMergedValueToTheRun) {
    Scratch scratch;
    MainScene scene(scratch.dir / "prefs.db");
    // Past both tutorials, with cash for a few blocks.
    for (auto key : {keys::FirstClick, keys::FirstClick3D, keys::IsFirtMerge3D, keys::IsFirstImageValue3D})
        scene.prefs().setInt(key, 1);
    scene.prefs().setInt(keys::CurrentNumberPlace3D, 2);
    scene.prefs().setInt(keys::TotalCash, 500);
    scene.open();

    game::GameManager& hub = *game::GameManager::Instance;
    ASSERT_TRUE(hub.MergeControl);
    EXPECT_FALSE(hub.MergeControl->activeSelf());
    scene.tap("MergeControl_Btn");
    ASSERT_TRUE(hub.MergeControl->activeInHierarchy());
    EXPECT_TRUE(hub.IsMergePanel);
    scene.frames(40);  // the board's delayed start-up
    scene.shot("merge-empty.png");

    scene.tap("Purchase_Btn");
    scene.tap("Purchase_Btn");
    std::vector<int> values = boxValues();
    ASSERT_EQ(values.size(), 20u);
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 1);
    EXPECT_EQ(scene.prefs().getInt(keys::TotalCash), 500 - 10 - 20);
    EXPECT_EQ(game::GameManager::Instance->TotalCash->text, "470");
    scene.frames(2);
    scene.shot("merge-bought.png");
    if (scene.drawn()) {
        // The bought box is drawn where the pick ray finds it: blue (beside its white digit), not
        // the tray or the track.
        glm::vec3 side =
            game::Merge3DControl::Instance->AllObjects[1]->transform().position() + glm::vec3(0.8f, 0, 0);
        glm::ivec4 c = scene.pixelAt(scene.screenOf(side));
        EXPECT_GT(c.b, c.r + 40) << c.r << " " << c.g << " " << c.b;
    }

    scene.dragBox(1, 0);
    values = boxValues();
    EXPECT_EQ(values[0], 2);
    EXPECT_EQ(values[1], 0);
    scene.shot("merge-merged.png");

    // A smaller block goes in the dust bin, which shows beside the board while it is held.
    scene.tap("Purchase_Btn");
    ASSERT_EQ(boxValues()[1], 1);
    engine::Ref<engine::Object> bin = game::Merge3DControl::Instance->DustBin;
    scene.dragTo(1, bin->transform().position(), "merge-dustbin.png");
    EXPECT_EQ(boxValues()[1], 0);
    EXPECT_EQ(boxValues()[0], 2);
    EXPECT_FALSE(bin->activeSelf());

    scene.tap("Play_Btn");
    EXPECT_FALSE(hub.MergeControl->activeSelf());
    EXPECT_FALSE(hub.IsMergePanel);
    EXPECT_EQ(scene.prefs().getInt(keys::PlayerNumber), 2);
}

TEST(MergeBoards, FreshPlayerIsGuidedThroughTheFirstMergeOnTheBoxes) {
    Scratch scratch;
    MainScene scene(scratch.dir / "prefs.db");
    scene.open();
    scene.tap("MergeControl_Btn");
    scene.frames(70);  // seeding and the delayed calls
    auto& board = *game::Merge3DControl::Instance;
    EXPECT_TRUE(board.TutorialAnim->object().activeInHierarchy());
    EXPECT_FALSE(board.Play_Btn->activeSelf());
    scene.shot("merge-first.png");
    scene.tap("Purchase_Btn");  // the tutorial purchase: the second 1, the guide line and hand
    EXPECT_EQ(boxValues()[1], 1);
    EXPECT_TRUE(board.LineRender->activeInHierarchy());
    scene.frames(30);
    scene.shot("merge-tutorial.png");
    scene.dragBox(1, 0);
    EXPECT_EQ(boxValues()[0], 2);
    EXPECT_FALSE(board.LineRender->activeSelf());
    EXPECT_TRUE(board.Play_Btn->activeInHierarchy());
    scene.tap("Play_Btn");
    EXPECT_EQ(scene.prefs().getInt(keys::PlayerNumber), 2);
}

/// Presses on tile `from` of the flat board, drags it onto tile `onto` and lets go.
void dragTile(MainScene& scene, int from, int onto) {
    auto& tiles = game::NumberMergeParent::Instance->allimages;
    auto centre = [](game::DragAndMerge& t) {
        auto [lo, hi] = t.rectTransform->screenRect();
        return (lo + hi) * 0.5f;
    };
    glm::vec2 a = centre(*tiles[size_t(from)]), b = centre(*tiles[size_t(onto)]);
    scene.world.input().pointerDown(a);
    scene.frames(1);
    for (int s = 1; s <= 8; ++s) {
        scene.world.input().pointerMove(a + (b - a) * (float(s) / 8));
        scene.frames(1);
    }
    scene.world.input().pointerUp(b);
    scene.frames(2);
}

TEST(MergeBoards, OnAFreshStoreTheFlatBoardsFirstPurchaseLandsBesideTheSeededTile) {
    Scratch scratch;
    MainScene scene(scratch.dir / "prefs.db");
    scene.open();
    scene.tap("MergeControl_Btn");  // the 3D board's gift takes the flat tutorial purchase away
    scene.tap("FlatBoard_Btn");
    scene.frames(70);
    auto& board = *game::NumberMergeParent::Instance;
    EXPECT_EQ(board.allimages[1]->Value, 1);  // "Image7", seeded
    EXPECT_FALSE(board.Play_Btn->activeSelf());
    EXPECT_TRUE(board.TutorialAnim->object().activeSelf());
    // Nothing to slide yet: the prompt waits on the buy button.
    EXPECT_EQ(board.TutorialAnim->currentState(), "Idle");
    scene.tap("TilePurchase_Btn");
    EXPECT_EQ(board.allimages[0]->Value, 1);
    scene.frames(1);
    EXPECT_EQ(board.TutorialAnim->currentState(), "Merge")
        << "the hand slides the bought 1 onto the seeded 1";
    dragTile(scene, 0, 1);
    EXPECT_EQ(board.allimages[1]->Value, 2);
    EXPECT_TRUE(board.Play_Btn->activeSelf());
    EXPECT_FALSE(board.TutorialAnim->object().activeSelf());
    // 15 of the gift's 25 left, the next block costs 20: the advert face.
    EXPECT_TRUE(board.RewImage->activeSelf());
    EXPECT_FALSE(board.PurchaseImage->activeSelf());
    scene.shot("merge-flat-advert.png");
    scene.tap("TilePlay_Btn");
    EXPECT_FALSE(board.object().activeSelf());
    EXPECT_FALSE(game::GameManager::Instance->IsMergePanel);
    EXPECT_TRUE(game::GameManager::Instance->MergeControl_Btn->activeInHierarchy());
}

TEST(MergeBoards, TheToggleOpensTheFlatBoardWhoseTilesMergeByDrag) {
    Scratch scratch;
    MainScene scene(scratch.dir / "prefs.db");
    scene.prefs().setInt(keys::FirstClick, 1);
    scene.prefs().setInt(keys::IsFirstImageValueSet, 1);
    scene.prefs().setInt(keys::IsFirstImageValue, 1);
    scene.prefs().setInt(keys::TotalCash, 500);
    scene.prefs().setInt("Image1", 4096);
    scene.prefs().setInt("Image7", 4096);  // the second tile of the list
    scene.prefs().setInt("Image3", 1000000);
    scene.open();
    scene.tap("MergeControl_Btn");
    scene.tap("FlatBoard_Btn");
    auto& board = *game::NumberMergeParent::Instance;
    ASSERT_TRUE(board.object().activeInHierarchy());
    EXPECT_FALSE(game::GameManager::Instance->MergeControl->activeSelf());
    EXPECT_TRUE(game::GameManager::Instance->IsMergePanel);
    // A sprite for every value a tile can hold, and a picture on every tile from the moment it
    // opens: painted at the pixels a tile covers in this 540-wide window, half its 196 units.
    EXPECT_EQ(board.imageInfos.size(), content::merge::tileValues().size());
    auto* ui = engine::ui::UiSystem::of(scene.world);
    for (auto& tile : board.allimages)
        EXPECT_EQ(ui->spriteSize(tile->ImageSource->sprite), glm::vec2(98, 98)) << tile->ImageName;
    scene.frames(40);
    scene.tap("TilePurchase_Btn");
    EXPECT_EQ(board.allimages[3]->Value, 1);

    // The second tile dragged onto the first through the interface's pointer: 4,096 + 4,096
    // folds to 8,000.
    dragTile(scene, 1, 0);
    EXPECT_EQ(board.allimages[0]->Value, 8000);
    EXPECT_EQ(board.allimages[1]->Value, 0);
    // The merged tile took its new picture at its native size: the tile's 196 units, not its pixels.
    EXPECT_EQ(board.allimages[0]->getComponent<engine::ui::RectTransform>()->sizeDelta, glm::vec2(196, 196));
    EXPECT_EQ(ui->spriteSize(board.allimages[0]->ImageSource->sprite), glm::vec2(98, 98));
    scene.shot("merge-flat.png");

    scene.tap("BoxBoard_Btn");
    EXPECT_TRUE(game::GameManager::Instance->MergeControl->activeInHierarchy());
    EXPECT_TRUE(game::GameManager::Instance->IsMergePanel);
}

TEST(MergeBoards, EveryBoxShowsTheModelOfItsStoredValueFromOneToMillions) {
    Scratch scratch;
    MainScene scene(scratch.dir / "prefs.db");
    for (auto key : {keys::FirstClick, keys::FirstClick3D, keys::IsFirtMerge3D, keys::IsFirstImageValue3D})
        scene.prefs().setInt(key, 1);
    // Bought, doubled and folded values alike.
    const int stored[] = {1,    2,    4,    8,    16,    32,    64,     128,     256,     512,
                          1000, 1024, 4096, 8192, 16000, 16384, 512000, 1000000, 2000000, 16000000};
    for (int i = 0; i < 20; ++i) scene.prefs().setInt("Box" + std::to_string(i + 1), stored[i]);
    scene.open();
    scene.tap("MergeControl_Btn");
    scene.frames(40);
    scene.shot("merge-full.png");
    auto& boxes = game::Merge3DControl::Instance->AllObjects;
    ASSERT_EQ(boxes.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        std::vector<int> shown;
        int made = 0;
        for (auto& m : boxes[size_t(i)]->mergeNumbers) {
            made += m.NumberPrefab ? 1 : 0;
            if (m.NumberPrefab && m.NumberPrefab->activeSelf()) shown.push_back(m.value);
        }
        EXPECT_EQ(shown, std::vector<int>{stored[i]}) << "Box" << i + 1;
        EXPECT_EQ(made, 1) << "Box" << i + 1 << ": only the model it shows is built";
    }
}

TEST(MergeArt, ValuesOfBothBoardsAndTheirTexts) {
    std::vector<std::int32_t> box = content::merge::boxValues();
    for (int v : {1, 512, 1000, 1024, 4096, 8000, 8192, 16000, 65536, 512000, 1000000, 16000000})
        EXPECT_NE(std::find(box.begin(), box.end(), v), box.end()) << v;
    std::vector<std::int32_t> tile = content::merge::tileValues();
    for (int v : {1, 4096, 8000, 16000, 512000, 1000000, 1048576, 2000000})
        EXPECT_NE(std::find(tile.begin(), tile.end(), v), tile.end()) << v;
    EXPECT_EQ(std::find(tile.begin(), tile.end(), 1000), tile.end());  // the flat board never folds to 1,000

    struct Case {
        std::int32_t value;
        const char* text;
    };
    for (const Case& c : {Case{8, "8"}, Case{8192, "8192"}, Case{16000, "16K"}, Case{16384, "16.4K"},
                          Case{1000000, "1M"}, Case{1048576, "1.05M"}, Case{2097152, "2.1M"}})
        EXPECT_EQ(content::merge::blockText(c.value), c.text) << c.value;
    // Values that differ always read differently.
    std::vector<std::string> texts;
    for (auto v : tile) texts.push_back(content::merge::blockText(v));
    for (auto v : box) texts.push_back(content::merge::blockText(v));
    std::sort(texts.begin(), texts.end());
    std::vector<std::int32_t> all = tile;
    all.insert(all.end(), box.begin(), box.end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    EXPECT_EQ(texts.size(), all.size());
}

}  // namespace
