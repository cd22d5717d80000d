/*
 * Builds one frame mesh, one post mesh and one face mesh, then walks down the track hanging them
 * on a new board object at each step. Parts are placed relative to their board, so its position
 * and yaw carry them all.
 */
#include "content/track/billboards.h"

#include <fmt/format.h>

#include "content/art/palette.h"
#include "content/track/track.h"
#include "content/track/track_kit.h"
#include "engine/core/world.h"
#include "platform/in_game_adverts.h"

namespace content {

namespace {
constexpr float kFaceWidth = 6.4f, kFaceHeight = 3.2f;  // world units
constexpr float kFrame = 0.25f;                         // the frame's border
// Half the framed board is 3.2 + 0.25 = 3.45, just under this gap, so a wider face needs a wider
// gap to stay off the track.
constexpr float kSideGap = 3.5f;                        // from the track's edge to the board's middle
constexpr float kFaceLift = 3.6f;                       // the face's middle above the track
constexpr float kYawDegrees = 22.0f;                    // turned toward the runway
}  // namespace

void buildAdBillboards(engine::World& w, float length, engine::Object* parent) {
    auto frame = kit::boxMesh({kFaceWidth + 2 * kFrame, kFaceHeight + 2 * kFrame, 0.3f}, {0, 0, 0.1f});
    float postHeight = kFaceLift + 4.0f;  // down into the water
    // Centred half its height down, so the post hangs from its origin, which sits at the face's
    // lower edge.
    auto post = kit::boxMesh({0.3f, postHeight, 0.3f}, {0, -postHeight * 0.5f, 0.2f});
    auto blank = kit::boxMesh({kFaceWidth, kFaceHeight, 0.04f});
    int index = 0;
    // The end is exclusive: a length of 200 gives boards at 30, 85 and 140, since 195 is past 190.
    for (float z = kBillboardFirst; z < length - 10.0f; z += kBillboardSpacing, ++index) {
        float side = index % 2 ? 1.0f : -1.0f;
        engine::Object& board = w.createObject(fmt::format("Billboard{}", index), parent);
        board.transform().setLocalPosition({side * (kTrackWidth * 0.5f + kSideGap), kTrackY + kFaceLift, z});
        board.transform().setLocalEulerAngles({0, side * kYawDegrees, 0});
        kit::drawn(w, "Frame", frame, kit::flat(palette::Navy), &board);
        for (float x : {-kFaceWidth * 0.3f, kFaceWidth * 0.3f})
            kit::drawn(w, "Post", post, kit::flat(palette::NavyLight), &board, {x, -kFaceHeight * 0.5f, 0});
        // The slab spans z -0.09 to -0.05, its back flush with the frame's front, so the frame
        // does not cover it.
        engine::Object& face =
            kit::drawn(w, "AdSurface", blank, kit::flat(palette::Snow), &board, {0, 0, -0.07f});
        auto& surface = face.addComponent<platform::InGameAdSurface>();
        surface.width = kFaceWidth;
        surface.height = kFaceHeight;
    }
}

}  // namespace content
