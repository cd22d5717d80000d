// The 3D merge board on a headless main scene, driven by the pointer: boxes are picked by a ray
// from the board camera, dragged in the board plane, and meet through their triggers (kinematic
// bodies, real physics steps). The first-run tutorial, the equal-cash purchase, and a session that
// buys, merges, moves and throws away, plays, and finds the board's largest value as the run's
// starting number after a restart of the program.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/merge_3d_object_parent.h"
#include "game/stage/camera_rig.h"
#include "merge_fixture.h"
#include "support/screen_point.h"

namespace {

namespace keys = game::prefs;

constexpr int kBoxes = 6;
constexpr float kSpacing = 1.2f;  ///< world units between box centres
const glm::vec3 kDustBin{3 * kSpacing, 0, 0};
const std::vector<int> kModels{1, 2, 4, 8, 1000};

/// Box i stands in a row of three, two rows deep, on y = 0.
glm::vec3 boxPosition(int i) { return {kSpacing * float(i % 3 - 1), 0, kSpacing * float(i / 3)}; }

struct BoxBoard {
    mergetest::MergeWorld& w;
    engine::Ref<game::Merge3DControl> board;
    std::vector<engine::Ref<game::Merge3DobjectParent>> boxes;
    engine::Ref<engine::render::Camera> camera;
    engine::Ref<engine::Object> dustBin, purchaseFace, advertFace, buyButton, playButton, settings, line,
        hand;
    engine::Ref<engine::Object> mainCamPos;
    engine::Ref<engine::animation::Animator> tutorial, tutorial2;
    engine::Ref<game::CameraFollow> follow;

    explicit BoxBoard(mergetest::MergeWorld& world) : w(world) {
        engine::Object& eye = w.object("MergeCamera");
        eye.transform().setPositionAndRotation({0, 27, -15.6f}, engine::eulerToQuat({60, 0, 0}));
        camera = &eye.addComponent<engine::render::Camera>();
        camera->fovYDegrees = 43;

        engine::Object& root = w.object("Merge3D");
        auto& b = root.addComponent<game::Merge3DControl>();
        for (int i = 0; i < kBoxes; ++i) b.AllObjects.push_back(&makeBox(root, i));
        dustBin = &w.object("DustBin", &root);
        dustBin->setTag(std::string(game::tags::DustBin));
        dustBin->transform().setPosition(kDustBin);
        dustBin->addComponent<engine::BoxCollider>().isTrigger = true;
        dustBin->setActive(false);
        b.DustBin = dustBin;
        b.TutorialAnim = tutorial = &animator("TutorialAnim", root);
        b.TutorialAnim2 = tutorial2 = &animator("TutorialAnim2", root);
        b.LineRender = line = hidden("LineRender", &root);
        b.HandObject = hand = hidden("HandObject", &root);
        b.Play_Btn = playButton = &w.object("Play", w.canvas.get());
        b.Purchase_Btn = buyButton = &w.object("Buy", w.canvas.get());
        b.Setting_Btn = settings = &w.object("Settings", w.canvas.get());
        b.PurchaseImage = purchaseFace = &w.object("CashFace", buyButton.get());
        b.RewImage = advertFace = &w.object("AdvertFace", buyButton.get());
        b.PurchaseNumPrice_Txt =
            &w.element("Price", *w.canvas, {300, 200}, {200, 80}).addComponent<game::Label>();
        b.Hand = hidden("Hand", nullptr);
        b.SwipeImage = hidden("SwipeImage", nullptr);
        engine::Object& mainCamera = w.object("Main Camera");
        follow = &mainCamera.addComponent<game::CameraFollow>();
        follow->setEnabled(false);
        mainCamPos = &w.object("MainCamPos");
        mainCamPos->transform().setPositionAndRotation({0, 14, -18}, engine::eulerToQuat({21, 0, 0}));
        b.cameraFollow = follow;
        b.MainCamPos = mainCamPos;
        board = &b;
    }

    engine::Object* hidden(const std::string& name, engine::Object* parent) {
        engine::Object& o = w.object(name, parent);
        o.setActive(false);
        return &o;
    }
    engine::animation::Animator& animator(const std::string& name, engine::Object& parent) {
        auto& a = w.object(name, &parent).addComponent<engine::animation::Animator>();
        a.object().setActive(false);
        return a;
    }
    game::Merge3DobjectParent& makeBox(engine::Object& root, int i) {
        engine::Object& o = w.object("Box" + std::to_string(i + 1), &root);
        o.setTag(std::string(game::tags::MergeObject));
        o.transform().setPosition(boxPosition(i));
        o.addComponent<engine::BoxCollider>().isTrigger = true;
        auto& body = o.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& box = o.addComponent<game::Merge3DobjectParent>();
        box.BoxName = "Box" + std::to_string(i + 1);
        box.cam = camera;
        for (int v : kModels) {
            engine::Object& model = w.object(std::to_string(v), &o);
            model.setActive(false);
            box.mergeNumbers.push_back({v, &model, {}});
        }
        boxes.push_back(&box);
        return box;
    }

    game::Merge3DobjectParent& box(int i) { return *boxes[size_t(i)]; }
    std::vector<int> values() {
        std::vector<int> out;
        for (auto& b : boxes) out.push_back(b->Value);
        return out;
    }
    /// The models a box shows, by their values.
    std::vector<int> shownModels(int i) {
        std::vector<int> out;
        for (auto& m : box(i).mergeNumbers)
            if (m.NumberPrefab && m.NumberPrefab->activeSelf()) out.push_back(m.value);
        return out;
    }
    /// A world point on screen (screen units, origin bottom left), as the board camera sees it.
    glm::vec2 screenOf(glm::vec3 p) { return testsupport::screenOf(w.world, *camera, p); }
    /// Presses on box `from` and moves the pointer by `travel` (world units along x, at the box's
    /// depth) over a few frames, without releasing.
    void grabAndMove(int from, float travel) {
        glm::vec3 start = boxPosition(from);
        w.world.input().pointerDown(screenOf(start));
        w.frames(1);
        for (int s = 1; s <= 8; ++s) {
            w.world.input().pointerMove(screenOf(start + glm::vec3(travel * float(s) / 8, 0, 0)));
            w.frames(1);
        }
        w.frames(3);  // a few physics steps in place, so the triggers report
    }
    void release() {
        w.world.input().pointerUp(w.world.input().mousePosition());
        w.frames(2);
    }
    /// Drags box `from` onto the point `to` of the board (on the same row).
    void dragTo(int from, glm::vec3 to) {
        grabAndMove(from, (to.x - boxPosition(from).x) / 0.1f);  // the box follows a tenth
        release();
    }
    void dragBox(int from, int onto) { dragTo(from, boxPosition(onto)); }
};

void pastTutorial(engine::Preferences& p, int cash) {
    p.setInt(keys::FirstClick, 1);
    p.setInt(keys::FirstClick3D, 1);
    p.setInt(keys::IsFirtMerge3D, 1);
    p.setInt(keys::IsFirstImageValue3D, 1);
    p.setInt(keys::CurrentNumberPlace3D, 2);
    p.setInt(keys::SetPrice3D, 10);
    p.setInt(keys::TotalCash, cash);
}

TEST(BoxMergeBoard, TutorialOnAFreshStore) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    BoxBoard f(w);
    w.hub->IsMergePanel = true;
    w.frames(1);
    EXPECT_EQ(w.prefs().getInt(keys::FirstClick), 1);  // also the flat board's flag
    EXPECT_EQ(w.cash(), 25);
    EXPECT_EQ(w.prefs().getInt(keys::IsTutorial), 1);
    EXPECT_TRUE(f.tutorial->object().activeSelf());
    EXPECT_FALSE(f.playButton->activeSelf());
    EXPECT_FALSE(f.settings->activeSelf());
    EXPECT_EQ(f.values(), (std::vector<int>{1, 0, 0, 0, 0, 0}));  // "Box1" is seeded
    EXPECT_EQ(f.shownModels(0), std::vector<int>{1});
    w.seconds(1.1f);
    EXPECT_EQ(w.prefs().getInt(keys::IsFirtMerge3D), 1);
    EXPECT_EQ(w.player->number, 1);

    // The gift comes once: a second opening adds nothing.
    f.board->object().setActive(false);
    f.board->object().setActive(true);
    EXPECT_EQ(w.cash(), 25);

    f.board->PurchaseNum3D();
    EXPECT_EQ(w.prefs().getInt(keys::IsFirstImageValue3D), 1);
    EXPECT_EQ(w.prefs().getInt(keys::FirstClick3D), 1);
    EXPECT_FALSE(f.buyButton->activeSelf());
    EXPECT_EQ(f.values(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(f.shownModels(1), std::vector<int>{1});
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace3D), 2);
    EXPECT_EQ(w.cash(), 15);
    EXPECT_EQ(w.hub->TotalCash->text, "15");
    EXPECT_TRUE(f.line->activeSelf());
    EXPECT_TRUE(f.hand->activeSelf());
    EXPECT_FALSE(f.tutorial->object().activeSelf());

    // An empty box cannot be picked up; during the tutorial a box does not move onto an empty one.
    f.grabAndMove(2, -5);
    EXPECT_FALSE(f.box(2).dragging);
    f.release();
    f.dragBox(1, 2);
    EXPECT_EQ(f.values(), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(f.box(1).transform().position(), boxPosition(1));

    // The first merge ends the tutorial.
    f.dragBox(1, 0);
    EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.shownModels(0), std::vector<int>{2});
    EXPECT_EQ(f.shownModels(1), std::vector<int>{});
    EXPECT_EQ(w.prefs().getInt(keys::IsTutorial), 0);
    EXPECT_FALSE(f.line->activeSelf());
    EXPECT_FALSE(f.hand->activeSelf());
    EXPECT_TRUE(f.playButton->activeSelf());
    EXPECT_TRUE(f.tutorial2->object().activeSelf());
    EXPECT_EQ(w.player->number, 2);
    EXPECT_EQ(f.box(1).transform().position(), boxPosition(1));
}

TEST(BoxMergeBoard, CashEqualToThePriceBuysAndAPayoutFromNothingIsEnough) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    pastTutorial(w.prefs(), 10);
    BoxBoard f(w);
    w.frames(1);
    // At the first frame the equal cash shows the advert face, though a click buys.
    EXPECT_TRUE(f.advertFace->activeSelf());
    EXPECT_FALSE(f.purchaseFace->activeSelf());
    f.board->PurchaseNum3D();
    EXPECT_EQ(w.cash(), 0);
    EXPECT_EQ(f.values()[0], 1);
    EXPECT_EQ(w.prefs().getInt(keys::SetPrice3D), 20);
    EXPECT_EQ(f.board->PurchaseNumPrice_Txt->text, "20");
    EXPECT_TRUE(f.advertFace->activeSelf());

    f.board->PurchaseNum3D();  // no cash: the advert
    EXPECT_EQ(game::Constants::WatchVideo(), "MergeNumberPlace3D");
    EXPECT_EQ(f.values()[1], 0);
    f.board->GaveRewardMergeCash();
    EXPECT_EQ(w.cash(), 20);
    EXPECT_TRUE(f.purchaseFace->activeSelf());  // the after-purchase rule: cash at least the price
    f.board->PurchaseNum3D();
    EXPECT_EQ(w.cash(), 0);
    EXPECT_EQ(f.values()[1], 1);
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace3D), 4);
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace), 0);  // the flat board's ladder stays
    w.frames(1);
    EXPECT_EQ(w.count("ClickOn_Rewarded_PlaceNumber"), 1);
}

TEST(BoxMergeBoard, TheFreeFillButtonPutsAOneInTheFirstEmptyBoxForNothing) {
    mergetest::ScratchDir dir;
    mergetest::MergeWorld w(dir.path());
    pastTutorial(w.prefs(), 0);
    w.prefs().setInt("Box1", 4);
    BoxBoard f(w);
    w.frames(1);
    f.board->PurchaseNum();
    f.board->PurchaseNum();
    EXPECT_EQ(f.values(), (std::vector<int>{4, 1, 1, 0, 0, 0}));
    EXPECT_EQ(w.prefs().getInt("Box3"), 1);
    EXPECT_EQ(f.shownModels(2), std::vector<int>{1});
    EXPECT_EQ(w.cash(), 0);
    EXPECT_EQ(w.prefs().getInt(keys::CurrentNumberPlace3D), 2);
}

TEST(BoxMergeBoard, BuyMergeMoveThrowAwayPlayAndRestart) {
    mergetest::ScratchDir dir;
    {
        mergetest::MergeWorld w(dir.path());
        pastTutorial(w.prefs(), 1000);
        w.prefs().setInt(keys::PlayerNumber, 50);
        BoxBoard f(w);
        w.hub->IsMergePanel = true;
        w.seconds(0.6f);
        for (int i = 0; i < 4; ++i) f.board->PurchaseNum3D();
        EXPECT_EQ(f.values(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
        EXPECT_EQ(w.cash(), 1000 - (10 + 20 + 30 + 40));

        // A held box follows a tenth of the pointer's travel, in the board plane only.
        // (Small moves: the boxes stand 0.2 apart, and a touching box of equal value would merge.)
        f.grabAndMove(0, 1);
        EXPECT_TRUE(f.box(0).dragging);
        EXPECT_NEAR(f.box(0).transform().position().x, boxPosition(0).x + 0.1f, 1e-3f);
        EXPECT_FLOAT_EQ(f.box(0).transform().position().y, 0);
        glm::vec2 at = w.world.input().mousePosition();
        w.world.input().pointerMove(at + glm::vec2(0, 100));  // straight up the screen
        w.frames(1);
        EXPECT_FLOAT_EQ(f.box(0).transform().position().y, 0);
        EXPECT_GT(f.box(0).transform().position().z, boxPosition(0).z);
        f.release();
        EXPECT_EQ(f.box(0).transform().position(), boxPosition(0));
        EXPECT_EQ(f.values(), (std::vector<int>{1, 1, 1, 1, 0, 0}));

        f.dragBox(1, 0);  // merge
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 1, 1, 0, 0}));
        EXPECT_EQ(w.player->number, 2);
        f.dragBox(5, 4);  // both empty: nothing to pick up
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 1, 1, 0, 0}));
        f.dragBox(2, 1);  // move onto the emptied box
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 1, 0, 0}));
        EXPECT_EQ(f.shownModels(1), std::vector<int>{1});
        f.dragBox(1, 0);  // different values: back it goes
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 1, 0, 0}));
        EXPECT_EQ(f.box(1).transform().position(), boxPosition(1));

        // The dust bin shows for a deletable box only; the board maximum never goes in.
        f.grabAndMove(0, 1);
        EXPECT_FALSE(f.dustBin->activeSelf());
        f.release();
        f.grabAndMove(1, 1);
        EXPECT_TRUE(f.dustBin->activeSelf());
        f.release();
        EXPECT_FALSE(f.dustBin->activeSelf());
        f.dragTo(1, kDustBin);
        EXPECT_EQ(f.values(), (std::vector<int>{2, 0, 0, 1, 0, 0}));
        EXPECT_EQ(w.prefs().getInt("Box2"), 0);
        EXPECT_FALSE(f.dustBin->activeSelf());
        EXPECT_EQ(f.box(1).transform().position(), boxPosition(1));

        f.board->PurchaseNum3D();  // the lowest empty list position
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 1, 0, 0}));

        f.board->OnClickStartPlay();
        EXPECT_FALSE(f.board->object().activeSelf());
        EXPECT_FALSE(w.hub->IsMergePanel);
        EXPECT_EQ(w.player->number, 2);
        EXPECT_EQ(w.prefs().getInt(keys::PlayerNumber), 2);  // also when smaller than before
        EXPECT_TRUE(f.follow->enabled());
        EXPECT_EQ(f.follow->transform().position(), f.mainCamPos->transform().position());
        EXPECT_FALSE(f.playButton->activeSelf());
        EXPECT_FALSE(f.buyButton->activeSelf());
        EXPECT_TRUE(f.settings->activeSelf());
        w.frames(1);
        EXPECT_EQ(w.count("PlayLevel_1"), 1);
    }
    {
        mergetest::MergeWorld again(dir.path());
        BoxBoard f(again);
        again.seconds(0.6f);
        EXPECT_EQ(f.values(), (std::vector<int>{2, 1, 0, 1, 0, 0}));
        EXPECT_EQ(f.shownModels(0), std::vector<int>{2});
        EXPECT_EQ(again.player->number, 2);
        EXPECT_EQ(again.prefs().getInt(keys::PlayerNumber), 2);
        EXPECT_EQ(f.board->PurchaseNumPrice, 60);
    }
}

}  // namespace
