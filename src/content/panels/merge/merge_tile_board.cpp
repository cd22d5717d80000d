// The flat-tile merge board: a screen-space panel of twenty tiles over a card, with its own buy
// and play buttons, its tutorial hints and a delete marker, wired into NumberMergeParent and the
// tiles' DragAndMerge. Tile pictures are sprites made here from merge_art.h, one per value, painted
// on worker threads while the scene builds and handed over when the board is first shown.

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/panels/merge/merge_art.h"
#include "content/panels/merge/merge_parts.h"
#include "content/panels/panel_art.h"
#include "content/panels/ui_build.h"
#include "engine/core/log.h"
#include "engine/core/workers.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/ui_system.h"
#include "game/progression/drag_and_merge.h"
#include "game/progression/number_merge_parent.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"

namespace content::merge {

namespace eui = engine::ui;
using engine::Object;
using engine::World;

namespace {

// Canvas units from the panel's centre. Tiles, the delete marker and the hover test share them.
constexpr int kCols = 4, kRows = 5;
constexpr float kTilePitch = 215;
constexpr int kTilePixels = 196;  ///< the tile's side; its sprite is painted for it: native size is the tile
constexpr float kBoardY = 50;     ///< the grid's centre
constexpr int kTutorialSlot = 3;  ///< the tutorial purchase's list position
// The seeded tile ("Image7") sits second in the top row, beside the first place a purchase
// fills: in this scene the 3D board opens first and takes the flat board's tutorial purchase
// away (its first-enable gift sets "FirstClick"), so the first merge here is list 0 onto it.
constexpr int kSeededSlot = 1;
/// The tile's key: "Image" and its list position counted from 1, with the seeded tile's and
/// list position 6's names swapped.
std::string tileKey(int i) {
    if (i == kSeededSlot) return "Image7";
    if (i == 6) return "Image" + std::to_string(kSeededSlot + 1);
    return "Image" + std::to_string(i + 1);
}
// A drop counts as a deletion more than 1100 from the marker: with the marker this far under the
// grid every drop on the board stays within reach, and only the band above it (where the bin
// shows) is farther.
const glm::vec2 kDeleteMarker{0, -500};
constexpr float kBinAboveMarker = 1200;

/// List position i: left to right from the top row down.
glm::vec2 tilePosition(int i) {
    float x = (float(i % kCols) - (kCols - 1) * 0.5f) * kTilePitch;
    float y = kBoardY + ((kRows - 1) * 0.5f - float(i / kCols)) * kTilePitch;
    return {x, y};
}

Object& centred(World& w, const std::string& name, Object& parent, glm::vec2 at, glm::vec2 size) {
    Object& o = ui::element(w, name, parent, {0.5f, 0.5f}, size, at);
    o.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    return o;
}

/// Hands the tile pictures to the interface when the board is first shown, ahead of the board's
/// own creation: they are painted on worker threads from the moment the scene is built, so the
/// scene's first frame neither waits for them nor uploads them.
struct TilePictures : engine::Component {
    std::vector<std::int32_t> values;
    std::shared_future<std::vector<engine::render::Image>> pictures;
    float scale = 1;  ///< the pictures' pixels per screen unit
    engine::Ref<game::NumberMergeParent> board;

    void onCreate() override {
        eui::UiSystem* ui = eui::UiSystem::of(world());
        if (!ui || !board || !pictures.valid() || values.empty()) return;
        const auto started = std::chrono::steady_clock::now();
        const std::vector<engine::render::Image>& painted = pictures.get();
        for (std::size_t k = 0; k < values.size(); ++k)
            board->imageInfos.push_back({values[k], ui->addSprite(painted[k], scale)});
        // The scene's picture: the seeded and the tutorial tile keep it.
        for (auto& tile : board->allimages)
            if (tile && tile->ImageSource) tile->ImageSource->sprite = board->imageInfos.front().imagesource;
        engine::log::debug(
            "flat merge board: {} tile sprites handed over in {} ms", values.size(),
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                .count());
        pictures = {};  // the interface keeps its own copies
    }
};

/// Starts painting the picture of every value; logged and left without pictures when there is no
/// text font.
void paintTilePictures(World& w, TilePictures& job) {
    eui::UiSystem* ui = eui::UiSystem::of(w);
    eui::FontAtlas* atlas = ui ? ui->atlas() : nullptr;
    if (!atlas) {
        engine::log::error("flat merge board: no text font; tiles will have no pictures");
        return;
    }
    job.values = tileValues();
    // At the pixels a tile covers on this screen; its native size stays the tile's, to the unit.
    const int pixels = scaledPixels(kTilePixels, pictureScale(w));
    job.scale = float(pixels) / float(kTilePixels);
    job.pictures =
        engine::Workers::shared()
            .run([texts = layOutTiles(*atlas, job.values), pixels] { return paintTiles(texts, pixels); })
            .share();
}

game::DeleteImage& buildDeleteMarker(World& w, Object& panel) {
    Object& marker = centred(w, "DeleteImage", panel, kDeleteMarker, {10, 10});
    auto& del = marker.addComponent<game::DeleteImage>();
    Object& bin = ui::element(w, "Bin", marker, {0.5f, 0.5f}, {190, 190}, {0, kBinAboveMarker});
    bin.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& disc = bin.addComponent<eui::Image>();
    disc.shape = eui::ShapeKind::Circle;
    disc.color = palette::Red.top;
    disc.colorBottom = palette::Red.bottom;
    disc.raycastTarget = false;
    auto& can = ui::label(w, "BinIcon", bin, {0.5f, 0.5f}, {0, 0}, {130, 130}, "", 130);
    can.text = eui::encodeUtf8(0xE872);  // the icon font's "delete"
    marker.setActive(false);
    return del;
}

/// The empty places, all before the tiles so a dragged tile passes over them.
void buildSlots(World& w, Object& panel) {
    for (int i = 0; i < kCols * kRows; ++i) {
        Object& slot = centred(w, "Slot", panel, tilePosition(i), {kTilePixels, kTilePixels});
        auto& bed = slot.addComponent<eui::Image>();
        bed.color = palette::MergeTray;
        bed.colorBottom = palette::MergeBedFoot;
        bed.cornerRadius = 36;
        bed.raycastTarget = false;
    }
}

game::DragAndMerge& buildTile(World& w, Object& panel, int i, eui::Canvas* canvas,
                              game::DeleteImage& marker) {
    Object& o =
        centred(w, "Tile" + std::to_string(i + 1), panel, tilePosition(i), {kTilePixels, kTilePixels});
    auto& image = o.addComponent<eui::Image>();
    image.shape = eui::ShapeKind::Sprite;
    // Its picture comes with the others when the board is first shown (TilePictures).
    Object& hover = ui::element(w, "HoverImage", o, {0.5f, 0.5f}, {kTilePixels + 24, kTilePixels + 24});
    hover.getComponent<eui::RectTransform>()->pivot = {0.5f, 0.5f};
    auto& glow = hover.addComponent<eui::Image>();
    glow.color = palette::Yellow.top.withAlpha(0.45f);
    glow.cornerRadius = 44;
    glow.raycastTarget = false;
    hover.setActive(false);
    auto& tile = o.addComponent<game::DragAndMerge>();
    tile.canvas = canvas;
    tile.ImageName = tileKey(i);
    tile.ImageSource = &image;
    tile.HoverImage = &hover;
    tile.delete_ = &marker;
    return tile;
}

void buildTutorial(World& w, Object& panel, game::NumberMergeParent& board) {
    // The hand waits on the buy button, then slides from the first bought tile onto the seeded one.
    const glm::vec2 fingertip{45, -70};
    board.TutorialAnim = &buildPrompt(w, "TileTutorialAnim", panel, "TAP BUY", {-255, -540}, {-160, -690},
                                      tilePosition(0) + fingertip, tilePosition(kSeededSlot) + fingertip);
    auto& arrow = ui::label(w, "Arrow", panel, {0.5f, 0.5f}, tilePosition(kTutorialSlot) + glm::vec2(0, 170),
                            {140, 140}, "", 130);
    arrow.text = eui::encodeUtf8(0xE5DB);  // arrow_downward
    arrow.color = palette::Yellow.top;
    arrow.object().setActive(false);
    board.Arrow = &arrow.object();
    auto& swipe = ui::label(w, "SwipeTxt", panel, {0.5f, 0.5f}, {0, 610}, {900, 110}, "DRAG 1 ONTO 1", 64);
    swipe.object().setActive(false);
    board.SwipeTxt = &swipe;
    auto& playHand = ui::label(w, "playbtnTutorial", panel, {0.5f, 0.5f}, {350, -690}, {150, 150}, "", 150);
    playHand.text = eui::encodeUtf8(eui::icons::TouchApp);
    playHand.object().setActive(false);
    board.playbtnTutorial = &playHand.object();
}

void buildButtons(World& w, Object& panel, game::GameManager& hub, game::NumberMergeParent& board,
                  const TileBoardLinks& links) {
    engine::Ref<game::NumberMergeParent> self(board);
    BuyButton buy = buildBuyButton(w, "TilePurchase_Btn", panel, {0, 0}, {285, 290});
    buy.button->onClick.bind([self] {
        if (self) self->PurchaseNum();
    });
    board.Purchase_Btn = &buy.button->object();
    board.PurchaseImage = buy.cashFace;
    board.RewImage = buy.advertFace;
    board.PurchaseNumPrice_Txt = buy.price;
    auto& play = buildPlayButton(w, "TilePlay_Btn", panel, {1, 0}, {-285, 290});
    auto afterPlay = links.afterPlay;
    play.onClick.bind([self, afterPlay] {
        if (!self) return;
        self->GetMaximumValue();
        if (afterPlay) afterPlay();
    });
    board.Play_Btn = &play.object();
    auto& toggle = ui::button(w, "BoxBoard_Btn", panel, {1, 1}, {-110, -290}, {150, 150},
                              eui::ButtonColor::Purple, "3D");
    toggle.labelSize = 60;
    toggle.onClick.bind(links.toBoxes);
}

}  // namespace

Object& buildTileBoard(World& w, game::GameManager& hub, Object& canvas, const TileBoardLinks& links) {
    Object& panel = ui::fullScreen(w, "NumberMergeParent", canvas);
    panel.setActive(false);  // before its board is added: the first enable belongs to the toggle
    // The dim stops short of the top band, so the cash stays readable.
    ui::backdrop(w, "Backdrop", panel).object().getComponent<eui::RectTransform>()->stretch(0, 0, 0, 220);
    ui::card(w, "Card", panel, {900, 1110}, {0, kBoardY});
    ui::label(w, "TileTitle", panel, {0.5f, 1}, {0, -205}, {800, 150}, "MERGE", 120);
    auto& pictures = panel.addComponent<TilePictures>();  // before the board: it fills the board's list
    paintTilePictures(w, pictures);
    auto& board = panel.addComponent<game::NumberMergeParent>();
    pictures.board = &board;
    buildSlots(w, panel);
    game::DeleteImage& marker = buildDeleteMarker(w, panel);
    eui::Canvas* screen = canvas.getComponent<eui::Canvas>();
    for (int i = 0; i < kCols * kRows; ++i) {
        game::DragAndMerge& tile = buildTile(w, panel, i, screen, marker);
        board.allimages.push_back(&tile);
        board.AllHovers.push_back(tile.HoverImage);
    }
    buildTutorial(w, panel, board);
    buildButtons(w, panel, hub, board, links);
    board.Setting_Btn = findUnder(canvas, "Setting_Btn");
    board.Hand = hub.Hand;
    board.SwipeImage = hub.SwipeImage;
    if (hub.MainCamera) board.cameraFollow = hub.MainCamera->getComponent<game::CameraFollow>();
    panel.addComponent<MergeScreenFollower>().stepAsideFrom(canvas);
    return panel;
}

}  // namespace content::merge
