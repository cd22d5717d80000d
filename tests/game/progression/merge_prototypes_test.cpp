// The 3D drag-and-merge prototypes in a small world with a camera looking down on the ground:
// which drops merge and what they leave in the store, and the drag object that follows the
// pointer, goes home when let go and leaves over an equal "MergeObject".

#include "game/progression/merge_prototypes.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "support/screen_point.h"

namespace game {
namespace {

using engine::Object;

// Each test builds a fresh world, sets boxes on the ground and steers them with pointer input
// given as world points. A point is projected through the camera to the screen, and at least one
// frame follows each pointer event, so the pieces react before the next one. Results are read from
// the components and from this world's preferences.
struct PrototypeWorld {
    engine::World world;
    engine::render::Camera* camera = nullptr;

    PrototypeWorld() {
        Object& eye = world.createObject("Main Camera");
        eye.transform().setPositionAndRotation({0, 10, -10}, engine::eulerToQuat({45, 0, 0}));
        camera = &eye.addComponent<engine::render::Camera>();
        Object& ground = world.createObject("Ground");
        // One unit thick and centred at -0.5, the ground has its top face at y = 0. A unit box
        // centred at y = 0.5 therefore rests on it with its top at y = 1, where the piece tests
        // press.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().size = {40, 1, 40};
    }
    /// A unit box at `at` with a kinematic body, so its triggers report.
    Object& box(const std::string& name, glm::vec3 at, bool trigger = false) {
        Object& o = world.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().isTrigger = trigger;
        auto& body = o.addComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return o;
    }
    DragAndMerge3D& piece(const std::string& name, glm::vec3 at, int value) {
        Object& o = box(name, at);
        auto& p = o.addComponent<DragAndMerge3D>();
        p.Value = value;
        p.ObjectName = name;
        p.ObjectRenderer = &o.addComponent<engine::render::MeshRenderer>();
        // The store starts with the piece's value under its own name, so a merge, which changes
        // both pieces' keys, can be told from a drop that leaves them alone.
        engine::preferences(world).setInt(name, value);
        return p;
    }
    glm::vec2 screenOf(glm::vec3 p) { return testsupport::screenOf(world, *camera, p); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1 / 60.0f);
    }
    /// Press at `from`, move to `to` over a few frames, release there.
    void drag(glm::vec3 from, glm::vec3 to, bool release = true) {
        world.input().pointerDown(screenOf(from));
        frames(1);
        for (int s = 1; s <= 8; ++s) {
            world.input().pointerMove(screenOf(from + (to - from) * (float(s) / 8)));
            frames(1);
        }
        // The pointer rests at the end point for three more frames, so the last move has taken
        // effect before the release or the caller's checks.
        frames(3);
        // Without the release the pointer stays down: the caller sees the object still held and
        // must send pointerUp itself to let go.
        if (!release) return;
        world.input().pointerUp(screenOf(to));
        frames(2);
    }
    int key(const std::string& name) { return engine::preferences(world).getInt(name); }
};

TEST(DragAndMerge3DDrop, MergesOnlyACarriedPieceIntoAnEqualOneCloseBy) {
    struct Case {
        const char* what;
        int carried, other;
        float gap;     ///< world units between the two before the drop
        bool pressOn;  ///< the press lands on the carried piece (else on the ground)
        bool merges;
    };
    // Unit boxes 0.5 apart overlap by half, while 1.5 apart leaves 0.5 of clear ground. The last
    // two rows stay close but spoil another condition: the values, or the carrying.
    const Case cases[] = {
        {"equal, 0.5 apart", 4, 4, 0.5f, true, true},
        {"equal, 1.5 apart", 4, 4, 1.5f, true, false},
        {"unequal", 4, 2, 0.5f, true, false},
        {"equal but never carried", 4, 4, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        PrototypeWorld w;
        DragAndMerge3D& carried = w.piece("Piece1", {0, 0.5f, 0}, c.carried);
        DragAndMerge3D& other = w.piece("Piece2", {c.gap, 0.5f, 0}, c.other);
        w.frames(2);
        // The ground point lies well clear of both pieces, so that press picks up neither.
        glm::vec3 press = c.pressOn ? glm::vec3(0, 1.0f, 0) : glm::vec3(-6, 0, 4);
        // Start and end are the same point, so the pointer never travels and the drop happens at
        // the gap the case names.
        w.drag(press, press);
        // The resting piece takes the sum, 4 + 4 = 8, and the carried one is emptied; without a
        // merge both keep their values, live and in the store.
        EXPECT_EQ(other.Value, c.merges ? c.carried + c.other : c.other) << c.what;
        EXPECT_EQ(w.key("Piece2"), other.Value) << c.what;
        EXPECT_EQ(w.key("Piece1"), c.merges ? 0 : c.carried) << c.what;
        EXPECT_EQ(carried.Value, c.merges ? 0 : c.carried) << "a hidden piece holds nothing: " << c.what;
        EXPECT_EQ(carried.ObjectRenderer->enabled(), !c.merges) << c.what;
        EXPECT_EQ(carried.object().getComponent<engine::BoxCollider>()->enabled(), !c.merges) << c.what;
        EXPECT_EQ(engine::preferences(w.world).getInt(prefs::IsFirstValue), c.merges ? 1 : 0) << c.what;
        if (!c.merges) continue;
        // Hidden, it is neither picked again nor merged a second time.
        w.drag({0, 1.0f, 0}, {0, 1.0f, 0});
        // Still 8: a second merge would have changed it.
        EXPECT_EQ(other.Value, c.carried + c.other) << c.what;
    }
}

TEST(DragAndMerge3DDrop, ACarriedPieceFollowsThePointerOverTheGround) {
    PrototypeWorld w;
    DragAndMerge3D& piece = w.piece("Piece1", {0, 0.5f, 0}, 4);
    w.frames(2);
    w.drag({0, 1.0f, 0}, {4, 1.0f, 2}, false);
    EXPECT_TRUE(piece.IsDrag);
    // The aim point is at y = 1, and the camera ray through it runs on: at y = 0.5, the height of
    // the piece's centre, it has reached about x = 4.22, z = 2.67. The tolerances leave room for
    // that offset.
    EXPECT_NEAR(piece.transform().position().x, 4, 0.6f);
    EXPECT_NEAR(piece.transform().position().z, 2, 0.9f);
}

TEST(DragObjectMove, FollowsWhileHeldAndGoesHomeWhenLetGo) {
    PrototypeWorld w;
    Object& o = w.box("Drag", {0, 0.5f, 0});
    auto& drag = o.addComponent<DragObject>();
    drag.cam = w.camera;
    w.frames(2);
    w.drag({0, 0.5f, 0}, {3, 0.5f, 0}, false);
    EXPECT_TRUE(drag.dragging);
    // The camera is pitched but not turned sideways, so moving along x keeps the same view depth.
    // An object held at its own depth therefore lands on the aim point itself, hence the tight
    // tolerance.
    EXPECT_NEAR(o.transform().position().x, 3, 0.05f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.05f) << "at its own depth";
    w.world.input().pointerUp(w.screenOf({3, 0.5f, 0}));
    w.frames(1);
    EXPECT_FALSE(drag.dragging);
    // Compared exactly after a single frame: the object jumps back to where it was built and does
    // not glide.
    EXPECT_EQ(o.transform().position(), glm::vec3(0, 0.5f, 0));
}

TEST(DragObjectMove, LeavesOverAnEqualMergeObjectOnly) {
    for (int otherValue : {2, 4}) {
        PrototypeWorld w;
        Object& o = w.box("Drag", {0, 0.5f, 0}, true);
        auto& drag = o.addComponent<DragObject>();
        drag.cam = w.camera;
        drag.Value = 2;
        Object& target = w.box("Target", {3, 0.5f, 0}, true);
        target.setTag(std::string(tags::MergeObject));
        target.addComponent<DragObject>().Value = otherValue;
        w.frames(2);
        // The pointer is still down here, so an equal target must take the object during the drag,
        // without waiting for a drop. Over the 4 it simply stays held.
        w.drag({0, 0.5f, 0}, {3, 0.5f, 0}, false);
        bool equal = otherValue == 2;
        EXPECT_EQ(o.activeSelf(), !equal) << otherValue;
        EXPECT_EQ(drag.Value, equal ? 0 : 2) << otherValue;
        EXPECT_EQ(drag.dragging, !equal) << otherValue;
    }
}

}  // namespace
}  // namespace game
