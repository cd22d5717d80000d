#include "content/panels/merge/merge_boards.h"

#include <chrono>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/art/palette.h"
#include "content/panels/merge/merge_art.h"
#include "content/panels/merge/merge_parts.h"
#include "content/panels/panel_motion.h"
#include "content/panels/ui_build.h"
#include "content/track/track.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/components.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/world_label.h"
#include "game/common/tags.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/merge_3d_object_parent.h"
#include "game/shell/game_manager.h"
#include "game/shell/motion/attention_animations.h"
#include "game/stage/camera_rig.h"

namespace content {
namespace {

namespace r = engine::render;
namespace eui = engine::ui;
namespace anim = engine::animation;
using engine::Object;
using engine::World;

// --- The board's place in the world (world units, degrees) ---
// The hub puts the main camera at the merge pose: 27 above the track, 15.6 behind, 60 down.
const glm::vec3 kMergeCamera{0, kTrackY + 27, -15.6f};
constexpr float kMergePitch = 60;
// The tray floats over the track high enough to swallow the player's number standing under it.
constexpr float kBoardTop = kTrackY + 3.4f;
constexpr int kCols = 4, kRows = 5;
// Rows are deeper than columns are wide, so a box looks square through the steep camera.
const glm::vec2 kPitch{2.75f, 2.55f};  ///< between box centres, x and z
const glm::vec2 kBoxSize{2.4f, 2.2f};  ///< resting boxes keep 0.35 apart: their triggers never touch
constexpr float kBoxHeight = 1.4f;
constexpr float kBoardShiftZ = 0.2f;  ///< leaves a band above the board for the dust bin
constexpr float kDigitLean = 48;      ///< degrees back, so the digits face the steep camera

/// Where the merge camera's centre line meets the board's top: the board is centred there.
float boardCentreZ() {
    return kMergeCamera.z + (kMergeCamera.y - kBoardTop) / std::tan(glm::radians(kMergePitch)) + kBoardShiftZ;
}

/// Slot i of the list: left to right from the row nearest the camera, then row by row away.
glm::vec3 slotPosition(int i) {
    float x = (float(i % kCols) - (kCols - 1) * 0.5f) * kPitch.x;
    float z = boardCentreZ() + (float(i / kCols) - (kRows - 1) * 0.5f) * kPitch.y;
    return {x, kBoardTop + kBoxHeight * 0.5f, z};
}

const r::GlyphSkin kWhiteDigits{"board", {1, 1, 1}, {0.84f, 0.89f, 1.0f}, palette::Navy.hex};

r::Material gradient(glm::vec4 top, glm::vec4 bottom, float minY, float maxY) {
    r::Material m;
    m.gradient = r::GradientSpace::Object;
    m.gradientTop = top;
    m.gradientBottom = bottom;
    m.gradientMinY = minY;
    m.gradientMaxY = maxY;
    return m;
}

/// A shape of the shared art, scaled, under `parent`.
Object& piece(World& w, const std::string& name, Object& parent, const content::MeshPtr& mesh, glm::vec3 at,
              glm::vec3 scale, const r::Material& material) {
    Object& o = w.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(scale);
    auto& mr = o.addComponent<r::MeshRenderer>();
    mr.mesh = mesh;
    mr.material = material;
    return o;
}

float rowWidth(const std::u32string& text) {
    const auto& glyphs = Art::get().glyphs();
    if (!glyphs) return 1;
    float width = 0;
    for (char32_t c : text)
        if (glyphs->has(r::NumeralStyle::Latin, c))
            width += glyphs->get(r::NumeralStyle::Latin, c, r::GlyphLod::Track).advance;
    return std::max(width, 0.1f);
}

/// One value's model on a box: the coloured body and the value in white digits on its top.
Object& valueModel(World& w, Object& box, std::int32_t value, std::size_t rank,
                   const content::MeshPtr& body) {
    std::string text = merge::blockText(value);
    Object& model = w.createObject(text, &box);
    merge::BlockColors c = merge::blockColors(rank);
    auto& mr = model.addComponent<r::MeshRenderer>();
    mr.mesh = body;
    mr.material = gradient(glm::mix(c.top, c.bottom, 0.3f), c.rim, -kBoxHeight * 0.5f, kBoxHeight * 0.5f);
    mr.outline = true;
    mr.outlineColor = palette::Navy.hex;
    mr.outlineWidth = 0.06f;
    std::u32string digits(text.begin(), text.end());
    float scale = std::min(1.3f, kBoxSize.x * 0.84f / rowWidth(digits));
    Object& row = makeDigitRow(w, digits, kWhiteDigits,
                               {.lod = r::GlyphLod::Track, .scale = scale, .shadow = false}, &model);
    row.transform().setLocalPosition({0, kBoxHeight * 0.5f - 0.05f, -0.45f * kBoxSize.y});
    row.transform().setLocalEulerAngles({kDigitLean, 0, 0});
    for (auto* digit : row.getComponentsInChildren<r::MeshRenderer>(true))
        digit->outlineWidth = 0.02f + 0.065f * scale;  // world units: thin on the small digits of long rows
    model.setActive(false);
    return model;
}

game::Merge3DobjectParent& buildBox(World& w, Object& root, int i, engine::render::Camera* cam,
                                    const std::vector<std::int32_t>& values, const content::MeshPtr& body) {
    std::string name = "Box" + std::to_string(i + 1);
    Object& o = w.createObject(name, &root);
    o.setTag(std::string(game::tags::MergeObject));
    o.transform().setPosition(slotPosition(i));
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {kBoxSize.x, kBoxHeight, kBoxSize.y};
    auto& rigidbody = o.addComponent<engine::Rigidbody>();
    rigidbody.isKinematic = true;  // moved by hand; static-against-static pairs would report nothing
    rigidbody.useGravity = false;
    auto& box = o.addComponent<game::Merge3DobjectParent>();
    box.BoxName = name;
    box.cam = cam;
    // The box stays under the finger: at a tenth of the travel a full swipe moves it about one
    // unit, too little to reach the dust bin from most slots.
    box.speedMultiplier = 1.0f;
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::int32_t value = values[k];
        box.mergeNumbers.push_back({value, {}, [value, k, body](Object& at) -> Object& {
                                        return valueModel(at.world(), at, value, k, body);
                                    }});
    }
    return box;
}

/// The tray: an orange rim, a white bed and a pale slot under every box.
void buildTray(World& w, Object& root) {
    Art& art = Art::get();
    float width = kCols * kPitch.x + 2.1f, depth = kRows * kPitch.y + 2.1f, z = boardCentreZ();
    auto& rim = piece(w, "Tray", root, art.cube, {0, kBoardTop - 0.65f, z}, {width, 1.2f, depth},
                      gradient(palette::Orange.top, palette::Orange.bottom, -0.5f, 0.5f));
    rim.getComponent<r::MeshRenderer>()->outline = true;
    piece(w, "Bed", root, art.cube, {0, kBoardTop - 0.02f, z}, {width - 1.3f, 0.1f, depth - 1.3f},
          gradient(palette::White, palette::Frost, -0.5f, 0.5f));
    for (int i = 0; i < kCols * kRows; ++i) {
        glm::vec3 at = slotPosition(i);
        piece(w, "Slot", root, art.cube, {at.x, kBoardTop + 0.02f, at.z}, {kBoxSize.x, 0.06f, kBoxSize.y},
              gradient(palette::MergeTray, palette::MergeTrayFoot, -0.5f, 0.5f));
    }
}

/// The dust bin: a red drop zone along the board's far rim, as wide as the board, so a held box
/// reaches it from any slot; it shows only while a box that may go is held.
Object& buildDustBin(World& w, Object& root) {
    Object& bin = w.createObject("DustBin", &root);
    bin.setTag(std::string(game::tags::DustBin));
    glm::vec3 farEdge = slotPosition(kCols * kRows - 1);
    const glm::vec3 size{kCols * kPitch.x, 0.5f, 2.4f};
    bin.transform().setPosition({0, kBoardTop + 0.3f, farEdge.z + kPitch.y * 0.5f + 1.3f});
    auto& trigger = bin.addComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {size.x, kBoxHeight * 2, size.z};
    auto& zone = piece(w, "Zone", bin, Art::get().cube, {0, 0, 0}, size,
                       gradient(palette::Red.top, palette::Red.bottom, -0.5f, 0.5f));
    zone.getComponent<r::MeshRenderer>()->outline = true;
    for (float side : {-1.0f, 1.0f}) {  // one mark at each end: the held box hides the middle
        Object& mark = w.createObject("Mark", &bin);
        mark.transform().setLocalPosition({side * size.x * 0.36f, 0.9f, 0});
        auto& icon = mark.addComponent<eui::WorldLabel>();
        icon.text = eui::encodeUtf8(0xE872);  // the icon font's "delete"
        icon.size = 2.2f;
        icon.outlineWidth = 0.15f;
    }
    bin.setActive(false);
    return bin;
}

/// The tutorial's guide: a line from the bought box to the seeded one and a hand moving along it.
void buildGuide(World& w, Object& root, game::Merge3DControl& board) {
    glm::vec3 from = slotPosition(1) + glm::vec3(0, 1.9f, 0), to = slotPosition(0) + glm::vec3(0, 1.9f, 0);
    Object& line = w.createObject("LineRender", &root);
    auto& lr = line.addComponent<r::LineRenderer>();
    lr.worldSpace = true;
    lr.points = {from, to};
    lr.width = 0.45f;
    lr.color = palette::White;
    lr.endColor = palette::Yellow.top;
    Object& hint = w.createObject("Hint", &line);
    hint.transform().setPosition({0, from.y + 0.4f, from.z + kPitch.y * 0.9f});
    auto& text = hint.addComponent<eui::WorldLabel>();
    text.text = "DRAG TO MERGE";
    text.size = 1.15f;
    text.color = palette::Yellow.top;
    text.outlineWidth = 0.14f;
    line.setActive(false);
    board.LineRender = &line;

    Object& hand = w.createObject("HandObject", &root);
    auto& icon = hand.addComponent<eui::WorldLabel>();
    icon.text = eui::encodeUtf8(eui::icons::TouchApp);
    icon.size = 2.4f;
    icon.outlineWidth = 0.16f;
    auto& a = hand.addComponent<anim::Animator>();
    glm::vec3 lift{0.3f, 0.4f, -0.6f};  // the fingertip, not the palm, on the line
    a.addState(
        "Slide",
        anim::Clip::build(1.4f).looping().position(
            "", {{0, from + lift}, {1.0f, to + lift, engine::tween::Ease::InOutQuad}, {1.4f, to + lift}}));
    hand.setActive(false);
    board.HandObject = &hand;
}

// --- The merge screen's interface ---

struct Screen {
    Object* root = nullptr;
    eui::Text* startNumber = nullptr;
};

Screen buildScreen(World& w, Object& canvas) {
    Object& screen = ui::fullScreen(w, "MergeScreen", canvas);
    auto& title = ui::label(w, "MergeTitle", screen, {0.5f, 1}, {0, -205}, {800, 150}, "MERGE", 120);
    // PLAY closes it (the board's rules hide BUY and PLAY at once): the title shrinks back as the
    // screen fades.
    motion::exitBy(screen, motion::growIn(title.object(), 0.6f, 0.35f));
    Object& pill = ui::element(w, "StartNumberPill", screen, {0.5f, 1}, {680, 96}, {0, -405});
    pill.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& back = pill.addComponent<eui::Image>();
    back.color = palette::Navy.withAlpha(0.85f);
    back.cornerRadius = 48;
    back.raycastTarget = false;
    auto& text = ui::label(w, "StartNumber", pill, {0.5f, 0.5f}, {0, 0}, {660, 90}, "START NUMBER 0", 46);
    text.outlineWidth = 0;
    screen.setActive(false);
    return {&screen, &text};
}

void wireBoardButtons(World& w, Object& screen, game::GameManager& hub, game::Merge3DControl& board) {
    merge::BuyButton buy = merge::buildBuyButton(w, "Purchase_Btn", screen, {0, 0}, {285, 290});
    engine::Ref<game::Merge3DControl> self(board);
    buy.button->onClick.bind([self] {
        if (self) self->PurchaseNum3D();
    });
    board.Purchase_Btn = hub.Purchase_Btn = &buy.button->object();
    board.PurchaseImage = buy.cashFace;
    board.RewImage = buy.advertFace;
    board.PurchaseNumPrice_Txt = buy.price;
    auto& play = merge::buildPlayButton(w, "Play_Btn", screen, {1, 0}, {-285, 290});
    play.onClick.bind([self] {
        if (self) self->OnClickStartPlay();
    });
    board.Play_Btn = hub.Play_Btn = &play.object();
    // The two buttons rise in with the board; PLAY pulses, as the way on.
    motion::riseIn(buy.button->object(), 500);
    motion::riseIn(play.object(), 500, 0.06f);
    auto& pulse = screen.addComponent<game::TweenAnimation>();
    pulse.playBtn = &play.object();
    pulse.scaleAmount = 1.08f;
    pulse.pulseTime = 0.7f;
    board.TutorialAnim = &merge::buildPrompt(w, "TutorialAnim", screen, "TAP BUY", {-255, -480}, {-160, -690},
                                             {-160, -690}, {-160, -690});
    board.TutorialAnim2 = &merge::buildPrompt(w, "TutorialAnim2", screen, "TAP PLAY", {255, -480},
                                              {350, -690}, {350, -690}, {350, -690});
}

void wireMenu(World& w, game::GameManager& hub, Object& canvas, game::Merge3DControl& board) {
    board.Setting_Btn = merge::findUnder(canvas, "Setting_Btn");
    if (!board.Setting_Btn) engine::log::warn("merge boards: no Setting_Btn under the canvas");
    board.Hand = hub.Hand;
    board.SwipeImage = hub.SwipeImage;
    FAIL_NULL(hub.MainCamera.get());
    board.cameraFollow = hub.MainCamera->getComponent<game::CameraFollow>();
    Object& runPose = w.createObject("MainCamPos");
    runPose.transform().setPosition({0, kTrackY + 14, -18});
    runPose.transform().setEulerAngles({21, 0, 0});
    board.MainCamPos = &runPose;
    Object& mergePose = w.createObject("MergeCameraPos");
    mergePose.transform().setPosition(kMergeCamera);
    mergePose.transform().setEulerAngles({kMergePitch, 0, 0});
    hub.MergeCameraPos = &mergePose;
}

/// The toggle between the boards: the flat board covers the screen while the 3D one is away.
void wireToggle(World& w, game::GameManager& hub, Object& canvas, Object& screen, Object& boxes) {
    engine::Ref<Object> boxesRef(boxes);
    engine::Ref<game::GameManager> hubRef(hub);
    auto flatRef = std::make_shared<engine::Ref<Object>>();
    merge::TileBoardLinks links;
    links.toBoxes = [flatRef, boxesRef, hubRef] {
        if (*flatRef) (*flatRef)->setActive(false);  // its board's disable closes the merge panel...
        if (hubRef) hubRef->IsMergePanel = true;     // ...which stays open on the 3D board
        if (boxesRef) boxesRef->setActive(true);
    };
    links.afterPlay = [hubRef] {
        game::GameManager* h = hubRef.get();
        game::Merge3DControl* board = game::Merge3DControl::Instance.get();
        if (!h || !board || !board->MainCamPos || !h->MainCamera) return;
        h->MainCamera->transform().setPositionAndRotation(board->MainCamPos->transform().position(),
                                                          board->MainCamPos->transform().rotation());
        for (auto* o : {&h->MergeControl_Btn, &h->SkinSelect_Btn, &h->Infinite_Btn}) game::setShown(*o, true);
    };
    Object& flat = merge::buildTileBoard(w, hub, canvas, links);
    *flatRef = &flat;
    auto& toggle = ui::button(w, "FlatBoard_Btn", screen, {1, 1}, {-110, -290}, {150, 150},
                              eui::ButtonColor::Purple, "2D");
    toggle.labelSize = 60;
    engine::Ref<Object> flatObj(flat);
    toggle.onClick.bind([flatObj, boxesRef, hubRef] {
        if (boxesRef) boxesRef->setActive(false);
        if (flatObj) flatObj->setActive(true);
        if (hubRef) hubRef->IsMergePanel = true;
    });
}

}  // namespace

void buildMergeBoards(World& w, game::GameManager& hub, Object& canvas) {
    const auto started = std::chrono::steady_clock::now();
    engine::render::Camera* cam =
        hub.MainCamera ? hub.MainCamera->getComponent<engine::render::Camera>() : nullptr;
    if (!cam) engine::log::error("merge boards: the hub's main camera has no Camera; boxes cannot be picked");

    Object& root = w.createObject("MergeControl");
    root.setActive(false);  // before its board is added: the first enable belongs to the merge button
    auto& board = root.addComponent<game::Merge3DControl>();
    buildTray(w, root);
    const std::vector<std::int32_t> values = merge::boxValues();
    const content::MeshPtr body = merge::boxMesh(kBoxSize, kBoxHeight);
    for (int i = 0; i < kCols * kRows; ++i)
        board.AllObjects.push_back(&buildBox(w, root, i, cam, values, body));
    board.DustBin = &buildDustBin(w, root);
    buildGuide(w, root, board);

    Screen screen = buildScreen(w, canvas);
    wireBoardButtons(w, *screen.root, hub, board);
    wireMenu(w, hub, canvas, board);
    wireToggle(w, hub, canvas, *screen.root, root);

    auto& follower = root.addComponent<merge::MergeScreenFollower>();
    follower.screen = screen.root;
    follower.stepAsideFrom(canvas);
    follower.startNumber = screen.startNumber;
    engine::log::debug("merge boards built in {} ms", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          std::chrono::steady_clock::now() - started)
                                                          .count());
    hub.MergeControl = &root;
}

}  // namespace content
