// Gallery pages of the interface: buttons of every colour in every face, a panel with fills, a
// slider and labels, glyph rows laid out by layout groups, and labels in the world on a gate.

#include <fmt/format.h>

#include "content/art/art.h"
#include "content/art/digits.h"
#include "content/art/palette.h"
#include "content/panels/panel_kit.h"
#include "content/panels/ui_build.h"
#include "engine/core/world.h"
#include "engine/render/components.h"
#include "engine/ui/icons.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_label.h"
#include "gallery.h"
#include "game/common/glyph_looks.h"

namespace gallery {

namespace r = engine::render;
namespace eui = engine::ui;
namespace cui = content::ui;
namespace palette = content::palette;
using engine::Object;
using engine::World;

namespace {

void camera(World& w, glm::vec3 at, glm::vec3 euler) {
    Object& cam = w.createObject("Camera");
    cam.addComponent<r::Camera>().fovYDegrees = 56;
    cam.transform().setPosition(at);
    cam.transform().setEulerAngles(euler);
}

/// Holds a button down, so the page shows its pressed face.
struct HoldPressed : engine::Component {
    Object* target = nullptr;
    int frames = 0;
    void onFrame() override {
        // The count runs only while the target has a rectangle, so frames without one do not use
        // up the press.
        auto* rect = target ? target->getComponent<eui::RectTransform>() : nullptr;
        if (!rect) return;
        auto [low, high] = rect->screenRect();
        glm::vec2 centre = (low + high) * 0.5f;
        // Presses once, in the second counted frame, at the middle of the button as it stands in
        // that frame. No release follows here. A test for 2 or more would press again in every
        // later frame.
        if (++frames == 2) world().input().pointerDown(centre);
    }
};

void buttons(World& w) {
    camera(w, {0, 6, -18}, {21, 0, 0});
    Object& canvas = cui::canvas(w);
    const eui::ButtonColor colors[] = {eui::ButtonColor::Green, eui::ButtonColor::Blue,
                                       eui::ButtonColor::Orange, eui::ButtonColor::Purple,
                                       eui::ButtonColor::Pink};
    const char* names[] = {"PLAY", "MERGE", "BUY 200", "SKINS", "RANGE"};
    cui::label(w, "Normal", canvas, {0.5f, 1}, {-340, -90}, {320, 80}, "NORMAL", 44);
    cui::label(w, "Pressed", canvas, {0.5f, 1}, {0, -90}, {320, 80}, "PRESSED", 44);
    cui::label(w, "Disabled", canvas, {0.5f, 1}, {340, -90}, {320, 80}, "DISABLED", 44);
    // The row picks both the colour and the text, so the two arrays must keep five entries in
    // matching order. The columns stand at x -340, 0 and 340 under their headings, and row 3 lies
    // at y -260 - 990 = -1250.
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
            float y = -260.0f - float(row) * 330.0f;
            // The column number keeps the object names apart: row 0 gives PLAY0, PLAY1 and PLAY2.
            auto& b = cui::button(w, fmt::format("{}{}", names[row], col), canvas, {0.5f, 1},
                                  {-340.0f + 340.0f * float(col), y}, {300, 170}, colors[row], names[row]);
            b.advert = row == 0;
            if (row == 1) b.icon = eui::icons::Settings;
            if (col == 2) b.interactable = false;
            // The holder is a separate object with a plain pointer to the button, so the button
            // must live as long as the holder runs.
            if (col == 1) w.createObject("Hold").addComponent<HoldPressed>().target = &b.object();
        }
    }
}

// Offsets count from the anchor: an item tied to the top edge (y 1) has a negative y, one tied to
// the bottom edge (y 0) a positive one. Most parts hang from the card, while the cash label hangs
// from the canvas's corner and does not follow the card when it moves.
void panel(World& w) {
    camera(w, {0, 6, -18}, {21, 0, 0});
    Object& canvas = cui::canvas(w);
    cui::backdrop(w, "Backdrop", canvas);
    auto& body = cui::card(w, "Card", canvas, {900, 1100}, {0, 40});
    Object& card = body.object();
    cui::label(w, "Title", card, {0.5f, 1}, {0, -110}, {800, 150}, "LEVEL 07", 110);
    // A level's progress bar (horizontal fill) and a timer ring (radial fill).
    cui::progressBar(w, "Bar", card, {0.5f, 1}, {640, 56}, {0, -260}, 0.62f);
    // element takes the size before the offset, as card and progressBar do, while label and button
    // take the offset first. Both are pairs of floats, so a swap still compiles and shows only in
    // the picture.
    Object& ring = cui::element(w, "Ring", card, {0.5f, 0.5f}, {300, 300}, {0, 60});
    auto& back = ring.addComponent<eui::Image>();
    back.shape = eui::ShapeKind::Circle;
    back.color = palette::Frost;
    // The pie is 260 wide inside a ring of 300, which leaves a rim of 20 all round.
    auto& pie = cui::element(w, "Pie", ring, {0.5f, 0.5f}, {260, 260}).addComponent<eui::Image>();
    pie.shape = eui::ShapeKind::Circle;
    pie.color = palette::Gold.top;
    pie.colorBottom = palette::Gold.bottom;
    // Seven tenths of the disc are filled; the Frost disc behind shows in the rest.
    pie.fill = {eui::FillMethod::Radial, 0.7f, 0, true};
    cui::label(w, "Count", ring, {0.5f, 0.5f}, {0, 0}, {200, 120}, "07", 96);
    Object& slider = cui::element(w, "Volume", card, {0.5f, 0}, {640, 80}, {0, 330});
    slider.addComponent<eui::Slider>().setValue(0.35f);
    auto& claim =
        cui::button(w, "Claim", card, {0.5f, 0}, {0, 170}, {620, 180}, eui::ButtonColor::Green, "CLAIM x3");
    claim.advert = true;
    cui::closeButton(w, "Close", card);
    auto& cash = cui::label(w, "Cash", canvas, {1, 1}, {-220, -90}, {380, 110}, "1,250", 72);
    cash.color = palette::Green.top;
}

/// Two numbers built as rows of digit objects, spaced by a horizontal layout group.
void rows(World& w) {
    camera(w, {0, 0, -16}, {0, 0, 0});
    const auto& skins = game::looks::kAll;
    struct Row {
        const char32_t* text;
        float y;
        size_t skin;
    };
    // The last number indexes the skins, so kAll must hold at least three.
    for (Row row : {Row{U"12345", 2.5f, 0}, Row{U"1.2M", -2.5f, 2}}) {
        Object& parent = w.createObject("Row");
        parent.transform().setPosition({0, row.y, 0});
        auto& layout = parent.addComponent<eui::HorizontalLayoutGroup>();
        // A cell and its gap take 1.35 units, so five digits span 5 × 1.1 + 4 × 0.25 = 6.5 units,
        // centred on the row.
        layout.cellWidth = 1.1f;
        layout.spacing = 0.25f;
        layout.childAlignment = eui::ChildAlignment::MiddleCenter;
        Object& built = content::makeDigitRow(w, row.text, skins[row.skin], {.scale = 1.6f, .shadow = false});
        // The layout group places the digits, not the builder: move them under the laid-out row.
        std::vector<Object*> digits = built.children();
        // Goes over a copy of the child list, because setParent takes each digit away from the
        // built row while the loop runs.
        for (Object* d : digits) {
            d->setParent(&parent, false);
            // Set again after the move, so each digit has a scale of 1.6 under its new parent,
            // whether the builder had put the scale on the digits or on its own row.
            d->transform().setLocalScale(glm::vec3(1.6f));
        }
        // By now the builder's row has no digits left, so destroying it does not take them along.
        w.destroy(built);
    }
    Object& canvas = cui::canvas(w);
    cui::label(w, "Caption", canvas, {0.5f, 0}, {0, 220}, {900, 100}, "rows laid out by layout groups", 52);
}

void worldLabels(World& w) {
    camera(w, {0, 6, -16}, {16, 0, 0});
    auto& art = content::Art::get();
    Object& gate = w.createObject("Gate");
    auto& face = gate.addComponent<r::MeshRenderer>();
    face.mesh = art.cube;
    face.material.color = palette::Go.withAlpha(0.75f);
    gate.transform().setPosition({-3.2f, 1.5f, 4});
    // With a cube of unit size, a width of 5.6 around x -3.2 and 3.2 leaves a gap of 0.8 between
    // the two gates.
    gate.transform().setLocalScale({5.6f, 5, 0.3f});
    Object& bad = w.createObject("BadGate");
    auto& badFace = bad.addComponent<r::MeshRenderer>();
    badFace.mesh = art.cube;
    badFace.material.color = palette::Danger.withAlpha(0.75f);
    bad.transform().setPosition({3.2f, 1.5f, 4});
    bad.transform().setLocalScale({5.6f, 5, 0.3f});
    struct L {
        const char* text;
        glm::vec3 at;
        float size;
        r::NumeralStyle style;
    };
    // A gate is centred on z 4 and 0.3 deep, so with a unit cube its near face is at 3.85 and the
    // text at 3.7 floats 0.15 before it, on the camera's side. The labels are not children of the
    // gates: moving a gate means moving its two labels as well. The last three show the same +12
    // in each numeral style.
    for (L l : {L{"FIRE RATE", {-3.2f, 3.2f, 3.7f}, 0.9f, r::NumeralStyle::Latin},
                L{"+12", {-3.2f, 1.3f, 3.7f}, 1.8f, r::NumeralStyle::Latin},
                L{"RANGE", {3.2f, 3.2f, 3.7f}, 0.9f, r::NumeralStyle::Latin},
                L{"-5", {3.2f, 1.3f, 3.7f}, 1.8f, r::NumeralStyle::Latin},
                L{"+12", {-4, -2.2f, 2}, 1.4f, r::NumeralStyle::EasternArabic},
                L{"+12", {0, -2.2f, 2}, 1.4f, r::NumeralStyle::Devanagari},
                L{"+12", {4, -2.2f, 2}, 1.4f, r::NumeralStyle::Latin}}) {
        Object& o = w.createObject("Label");
        o.transform().setPosition(l.at);
        auto& label = o.addComponent<eui::WorldLabel>();
        label.text = l.text;
        label.size = l.size;
        label.numerals = l.style;
        label.color = palette::White;
        label.outlineColor = palette::Navy;
        label.outlineWidth = 0.15f;
    }
}

}  // namespace

// The list is made once and lives until the program ends, so the returned reference stays valid;
// pages() copies its entries. The number in an entry is how many frames main runs before the one
// it captures: buttons needs more than the two that HoldPressed counts, or the press has no time
// to show.
const std::vector<Page>& uiPages() {
    static const std::vector<Page> list = {
        {"buttons", buttons, 6},
        {"panel", panel, 4},
        {"rows", rows, 4},
        {"world_labels", worldLabels, 4},
    };
    return list;
}

}  // namespace gallery
