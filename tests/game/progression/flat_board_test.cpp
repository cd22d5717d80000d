// The flat-tile merge board on a headless main scene, driven through the interface's pointer
// routing (press, drag, release on the tiles): the first-run tutorial, the opening gift, the
// equal-cash advert path, and a session that buys, merges, moves and deletes, plays, and finds
// the board's largest value as the run's starting number after a restart of the program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "game/common/pref_keys.h"
#include "game/progression/drag_and_merge.h"
#include "game/progression/number_merge_parent.h"
#include "merge_fixture.h"

namespace {

namespace keys = game::prefs;

constexpr int kTiles = 8;
constexpr glm::vec2 kMarker{540, 1900};        ///< canvas units: every tile's delete marker
constexpr glm::vec2 kFarFromMarker{540, 300};  ///< more than 1100 from the marker, near no tile

/// Tile i sits on a grid of 200 (two rows of four); "Image7" is the last of the list.
glm::vec2 tileCentre(int i) { return {240.0f + 200.0f * float(i % 4), 1100.0f + 200.0f * float(i / 4)}; }
engine::ui::SpriteId spriteOf(int value) { return engine::ui::SpriteId(1000 + value); }

struct FlatBoard {
    mergetest::MergeWorld& w;
    engine::Ref<game::NumberMergeParent> board;
    std::vector<engine::Ref<game::DragAndMerge>> tiles;
    engine::Ref<engine::Object> purchaseFace, advertFace, buyButton, arrow, playButton, playTutorial,
        settings;
    engine::Ref<engine::animation::Animator> tutorial;

    /// The board as the scene holds it; `open` shows it at once (the merge button's press).
    FlatBoard(mergetest::MergeWorld& world, bool open = true) : w(world) {
        engine::Object& root = w.element("MergeBoard", *w.canvas, {540, 960}, {1080, 1920});
        root.setActive(open);
        auto& b = root.addComponent<game::NumberMergeParent>();
        engine::Object& marker = w.element("Delete", root, kMarker, {120, 120});
        auto& del = marker.addComponent<game::DeleteImage>();
        marker.setActive(false);
        for (int i = 0; i < kTiles; ++i) {
            engine::Object& o = w.element("Image" + std::to_string(i), root, tileCentre(i), {160, 160});
            auto& image = o.addComponent<game::FillImage>();
            image.shape = engine::ui::ShapeKind::Sprite;
            auto& tile = o.addComponent<game::DragAndMerge>();
            tile.ImageName = "Image" + std::to_string(i);
            tile.ImageSource = &image;
            tile.HoverImage = &w.object("Hover" + std::to_string(i), &o);
            tile.HoverImage->setActive(false);
            tile.delete_ = &del;
            b.allimages.push_back(&tile);
            b.AllHovers.push_back(tile.HoverImage);
            tiles.push_back(&tile);
        }
        for (int v = 1; v <= 1 << 20; v *= 2) b.imageInfos.push_back({v, spriteOf(v)});
        b.imageInfos.push_back({8000, spriteOf(8000)});
        auto& anim = w.object("TutorialAnim", &root).addComponent<engine::animation::Animator>();
        anim.addTrigger("Merge");
        anim.object().setActive(false);
        b.TutorialAnim = tutorial = &anim;
        b.Arrow = arrow = &w.object("Arrow", &root);
        b.Play_Btn = playButton = &w.object("Play", &root);
        b.playbtnTutorial = playTutorial = &w.object("PlayTutorial", &root);
        b.Setting_Btn = settings = &w.object("Settings", &root);
        b.Purchase_Btn = buyButton = &w.object("Buy", &root);
        b.PurchaseImage = purchaseFace = &w.object("CashFace", buyButton.get());
        b.RewImage = advertFace = &w.object("AdvertFace", buyButton.get());
        b.PurchaseNumPrice_Txt = &w.element("Price", root, {300, 200}, {200, 80}).addComponent<game::Label>();
        b.SwipeTxt = &w.element("Swipe", root, {540, 700}, {400, 80}).addComponent<game::Label>();
        b.Hand = &w.object("Hand");
        b.SwipeImage = &w.object("SwipeImage");
        arrow->setActive(false);
        playTutorial->setActive(false);
        b.SwipeTxt->object().setActive(false);
        board = &b;
    }

    game::DragAndMerge& tile(int i) { return *tiles[size_t(i)]; }
    std::vector<int> values() {
        std::vector<int> out;
        for (auto& t : tiles) out.push_back(t->Value);
        return out;
    }
    void dragTile(int from, glm::vec2 to) { w.drag(tileCentre(from), to); }
    void dragTile(int from, int onto) { dragTile(from, tileCentre(onto)); }
};

/// Preferences of a player past both tutorial steps of this board.
void pastTutorial(engine::Preferences& p, int cash) {
    p.setInt(keys::FirstClick, 1);
    p.setInt(keys::IsFirstImageValueSet, 1);
    p.setInt(keys::IsFirstImageValue, 1);
    p.setInt(keys::CurrentNumberPlace, 2);
    p.setInt(keys::SetPrice, 10);
    p.setInt(keys::TotalCash, cash);
}

TEST(FlatMergeBoard, TutorialOnAFreshStore) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    FlatBoard f(w);
    w.frames(1);
    EXPECT_EQ(w.cash(), 25);  // the opening gift
    EXPECT_TRUE(f.tutorial->object().activeSelf());
    EXPECT_FALSE(f.playButton->activeSelf());
    EXPECT_FALSE(f.settings->activeSelf());
    EXPECT_EQ(f.values(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1}));  // "Image7" is seeded
    EXPECT_FALSE(f.tile(0).ImageSource->enabled());
    EXPECT_TRUE(f.tile(7).ImageSource->enabled());
    EXPECT_EQ(f.board->PurchaseNumPrice, 10);
    EXPECT_EQ(f.board->PurchaseNumPrice_Txt->text, "10");
    w.seconds(1.1f);
    EXPECT_EQ(w.prefs().getInt(keys::IsFirstImageValueSet), 1);
    EXPECT_EQ(w.player->number, 1);  // the board maximum, half a second after the first frame

    // The tutorial purchase: no cash test, a 1 next to the seeded tile, the counter at 2.
    f.board->PurchaseNum();
    EXPECT_EQ(w.prefs().getInt(keys::FirstClick), 1);
    EXPECT_FALSE(f.buyButton->activeSelf());
    EXPECT_TRUE(f.arrow->activeSelf());
    EXPECT_TRUE(f.board->SwipeTxt->object().activeSelf());
    EXPECT_EQ(f.values(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(w.prefs().getInt("Image3"), 1);
    EXPECT_TRUE(f.tile(3).ImageSource->enabled());
    EXPECT_TRUE(f.tutorial->getBool("Merge"));
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace), 2);
    EXPECT_EQ(w.cash(), 15);
    EXPECT_EQ(w.hub->TotalCash->text, "15");
    EXPECT_EQ(w.prefs().getInt(keys::SetPrice), 10);  // paid but not raised

    // The first merge ends the tutorial.
    f.dragTile(3, 7);
    EXPECT_EQ(f.values(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(f.tile(7).ImageSource->sprite, spriteOf(2));
    EXPECT_FALSE(f.tile(3).ImageSource->enabled());
    EXPECT_EQ(w.prefs().getInt(keys::IsFirstImageValue), 1);
    EXPECT_FALSE(f.tutorial->object().activeSelf());
    EXPECT_TRUE(f.playButton->activeSelf());
    EXPECT_FALSE(f.arrow->activeSelf());
    EXPECT_FALSE(f.board->SwipeTxt->object().activeSelf());
    EXPECT_TRUE(f.playTutorial->activeSelf());
    EXPECT_EQ(w.player->number, 2);
    EXPECT_EQ(f.tile(3).anchoredPosition(), tileCentre(3));  // the dragged tile went back
}

TEST(FlatMergeBoard, EveryOpeningBeforeTheFirstPurchaseGivesCash) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    FlatBoard f(w, /*open=*/false);
    engine::Object& root = f.board->object();
    for (int i = 0; i < 3; ++i) {
        root.setActive(true);
        w.frames(1);
        root.setActive(false);
    }
    EXPECT_EQ(w.cash(), 75);
    root.setActive(true);
    f.board->PurchaseNum();  // the tutorial purchase ends the gifts
    root.setActive(false);
    root.setActive(true);
    EXPECT_EQ(w.cash(), 100 - 10);
}

TEST(FlatMergeBoard, CashEqualToThePricePlaysTheAdvertAndItsPayoutIsNotYetEnough) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    pastTutorial(w.prefs(), 0);
    FlatBoard f(w);
    w.frames(1);
    EXPECT_FALSE(f.purchaseFace->activeSelf());
    EXPECT_TRUE(f.advertFace->activeSelf());

    // No cash: the payout brings the cash to exactly the price, still not enough here.
    f.board->PurchaseNum();
    EXPECT_EQ(game::Constants::WatchVideo(), "MergeNumberPlace");
    f.board->GaveRewardMergeCash();
    EXPECT_EQ(w.cash(), 10);
    EXPECT_EQ(w.hub->TotalCash->text, "10");
    EXPECT_TRUE(f.advertFace->activeSelf());
    f.board->PurchaseNum();
    EXPECT_EQ(w.cash(), 10);
    EXPECT_EQ(f.values(), std::vector<int>(kTiles, 0));
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace), 2);
    w.frames(1);
    EXPECT_EQ(w.count("ClickOn_Rewarded_PlaceNumber"), 2);

    // A second payout: now the price is below the cash and the click buys.
    f.board->GaveRewardMergeCash();
    EXPECT_TRUE(f.purchaseFace->activeSelf());
    f.board->PurchaseNum();
    EXPECT_EQ(w.cash(), 10);
    EXPECT_EQ(f.values()[0], 1);
    EXPECT_EQ(w.prefs().getInt(keys::SetPrice), 20);
    EXPECT_EQ(f.board->PurchaseNumPrice_Txt->text, "20");
}

TEST(FlatMergeBoard, BuyMergeMoveDeletePlayAndRestart) {
    mergetest::ScratchDir dir;
    {
        mergetest::MergeWorld w(dir.path());
        pastTutorial(w.prefs(), 1000);
        w.prefs().setInt(keys::CurrentNumberPlace3D, 50);  // the other board's ladder
        FlatBoard f(w);
        w.hub->IsMergePanel = true;
        w.seconds(0.6f);
        EXPECT_EQ(w.player->number, 0);  // nothing on the board yet

        for (int i = 0; i < 4; ++i) f.board->PurchaseNum();
        EXPECT_EQ(f.values(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0}));
        EXPECT_EQ(w.cash(), 1000 - (10 + 20 + 30 + 40));
        EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace), 6);
        EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace3D), 50);
        EXPECT_EQ(f.tile(2).ImageSource->sprite, spriteOf(1));

        f.dragTile(1, 0);  // merge: the lowest slot frees up
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 1, 1, 0, 0, 0, 0}));
        EXPECT_EQ(w.player->number, 2);
        f.dragTile(2, 5);  // move onto an empty tile
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 0, 1, 0, 1, 0, 0}));
        EXPECT_TRUE(f.tile(5).ImageSource->enabled());
        EXPECT_FALSE(f.tile(2).ImageSource->enabled());
        f.dragTile(5, 0);  // different values: nothing, the tile goes back
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 0, 1, 0, 1, 0, 0}));
        EXPECT_EQ(f.tile(5).anchoredPosition(), tileCentre(5));

        // Deleting: the marker shows only for a deletable tile; the maximum never goes.
        w.world.input().pointerDown(tileCentre(0));
        w.frames(1);
        EXPECT_FALSE(f.board->allimages[0]->delete_->object().activeSelf());
        w.world.input().pointerUp(tileCentre(0));
        w.frames(1);
        f.dragTile(0, kFarFromMarker);
        EXPECT_EQ(f.values()[0], 2);
        w.world.input().pointerDown(tileCentre(3));
        w.frames(1);
        EXPECT_TRUE(f.board->allimages[3]->delete_->object().activeSelf());
        w.world.input().pointerMove(kFarFromMarker);
        w.frames(1);
        w.world.input().pointerUp(kFarFromMarker);
        w.frames(1);
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(w.prefs().getInt("Image3"), 0);
        EXPECT_FALSE(f.board->allimages[3]->delete_->object().activeSelf());

        f.board->PurchaseNum();  // the lowest empty list position
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 0, 0, 1, 0, 0}));

        f.board->GetMaximumValue();  // Play
        EXPECT_FALSE(f.board->object().activeSelf());
        EXPECT_FALSE(w.hub->IsMergePanel);
        EXPECT_EQ(w.player->number, 2);
        EXPECT_TRUE(f.board->Hand->activeSelf());
        EXPECT_TRUE(f.settings->activeSelf());
        w.frames(1);
        EXPECT_EQ(w.count("PlayLevel_1"), 1);
    }
    {
        mergetest::MergeWorld again(dir.path());
        FlatBoard f(again);
        again.seconds(0.6f);
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(f.tile(0).ImageSource->sprite, spriteOf(2));
        EXPECT_FALSE(f.tile(2).ImageSource->enabled());
        EXPECT_EQ(again.player->number, 2);  // the run starts from the board's largest value
        EXPECT_EQ(f.board->PurchaseNumPrice, 60);
        EXPECT_EQ(again.cash(), 1000 - (10 + 20 + 30 + 40 + 50));
    }
}

}  // namespace
