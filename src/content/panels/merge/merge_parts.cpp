/*
 * Builds the interface pieces the merge boards share and keeps the merge screen in step with the
 * board it sits on. The builders create a piece once and hand back pointers to it; switching faces
 * or firing the prompt's trigger is left to whoever holds them. The follower works from its
 * object's enable and disable: enabling records which home pieces were shown and hides them,
 * disabling brings back just those, so its list has to be filled before the first enable.
 */
#include "content/panels/merge/merge_parts.h"

#include <fmt/format.h>

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/common/panel_exit.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/merge_3d_object_parent.h"
#include "game/shell/game_manager.h"

namespace content::merge {

namespace eui = engine::ui;
namespace anim = engine::animation;
using engine::Object;
using engine::World;

namespace {

/// An icon from the icon font as a label: white on an ink outline unless coloured.
eui::Text& icon(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 at,
                char32_t glyph, float size) {
    auto& t = ui::label(w, name, parent, anchor, at, {size, size}, "", size);
    // The code point goes in as UTF-8 because a label holds ordinary text.
    t.text = eui::encodeUtf8(glyph);
    return t;
}

}  // namespace

BuyButton buildBuyButton(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 at) {
    BuyButton out;
    auto& b = ui::button(w, name, parent, anchor, at, {460, 230}, eui::ButtonColor::Orange, "");
    out.button = &b;
    Object& o = b.object();
    ui::label(w, "BuyText", o, {0.5f, 1}, {0, -22}, {400, 90}, "BUY", 76);

    Object& cash = ui::element(w, "PurchaseImage", o, {0.5f, 0}, {420, 100}, {0, 34});
    auto& note = icon(w, "CashIcon", cash, {0.5f, 0.5f}, {-75, 0}, eui::icons::Payments, 84);
    note.color = palette::Green.top;
    out.price = &ui::label(w, "PurchaseNumPrice_Txt", cash, {0.5f, 0.5f}, {100, 0}, {230, 90}, "10", 72);
    // Left-aligned, so a longer price grows away from the icon and not back over it.
    out.price->alignment = eui::TextAlign::Left;
    out.cashFace = &cash;

    // Same anchor, size and offset as the cash face: with both active they would overlap, so this
    // one starts switched off.
    Object& advert = ui::element(w, "RewImage", o, {0.5f, 0}, {420, 100}, {0, 34});
    icon(w, "VideoIcon", advert, {0.5f, 0.5f}, {-90, 0}, eui::icons::Videocam, 84);
    auto& free = ui::label(w, "FreeText", advert, {0.5f, 0.5f}, {70, 0}, {220, 90}, "FREE", 66);
    free.color = palette::Yellow.top;
    advert.setActive(false);
    out.advertFace = &advert;
    return out;
}

eui::Button& buildPlayButton(World& w, const std::string& name, Object& parent, glm::vec2 anchor,
                             glm::vec2 at) {
    auto& b = ui::button(w, name, parent, anchor, at, {460, 230}, eui::ButtonColor::Green, "PLAY");
    b.icon = eui::icons::PlayArrow;
    b.labelSize = 96;
    return b;
}

anim::Animator& buildPrompt(World& w, const std::string& name, Object& parent, const std::string& text,
                            glm::vec2 textAt, glm::vec2 handAt, glm::vec2 slideFrom, glm::vec2 slideTo) {
    Object& prompt = ui::fullScreen(w, name, parent);
    auto& caption = ui::label(w, "Caption", prompt, {0.5f, 0.5f}, textAt, {560, 110}, text, 72);
    caption.color = palette::Yellow.top;
    auto& hand = icon(w, "Hand", prompt, {0.5f, 0.5f}, handAt, eui::icons::TouchApp, 150);
    hand.outlineWidth = 12;
    // The clips below find the children by name, so "Hand" and "Caption" must match the names
    // given above.
    auto& a = prompt.addComponent<anim::Animator>();
    glm::vec3 at{slideFrom, 0}, to{slideTo, 0};
    // The caption belongs to the first step; the slide has its own hint on the board.
    a.addState("Idle", anim::Clip::build(0.9f)
                           .looping()
                           .scale("Hand", {{0, {1, 1, 1}},
                                           {0.45f, {1.18f, 1.18f, 1}, engine::tween::Ease::OutQuad},
                                           {0.9f, {1, 1, 1}}})
                           .scale("Caption", {{0, {1, 1, 1}}}));
    // The hand arrives at 1.1 s and rests until 1.6 s, so the eye catches the target before the
    // loop jumps back to the start.
    a.addState("Merge",
               anim::Clip::build(1.6f)
                   .looping()
                   .position("Hand", {{0, at}, {1.1f, to, engine::tween::Ease::InOutQuad}, {1.6f, to}})
                   .scale("Caption", {{0, {0, 0, 0}}}));
    a.addTransition(anim::Transition::fromAny().toState("Merge").whenTrigger("Merge"));
    prompt.setActive(false);
    return a;
}

// Depth-first: a child's whole subtree is searched before its next sibling, so with duplicate
// names a deep match in an earlier branch wins over a shallower one in a later branch.
Object* findUnder(Object& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (Object* child : root.children())
        if (Object* found = findUnder(*child, name)) return found;
    return nullptr;
}

void MergeScreenFollower::stepAsideFrom(Object& canvas) {
    for (const char* name : {"LevelNoText", "BaseNum_Btn", "BaseNumber2X"})
        if (Object* o = findUnder(canvas, name)) stepAside.push_back(o);
}

// Each piece is recorded before it is hidden, and a missing one is recorded as false, which keeps
// the two lists aligned. Pieces shown, hidden, shown give true, false, true, and only the first
// and third return later.
void MergeScreenFollower::onEnable() {
    game::setShown(screen, true);
    wasShown_.clear();
    for (auto& o : stepAside) {
        wasShown_.push_back(o && o->activeSelf());
        game::setShown(o, false);
    }
}

void MergeScreenFollower::onDisable() {
    if (world().tearingDown() || destroying())
        game::setShown(screen, false);
    else
        game::closePanel(screen);  // it moves out over the run
    // The second bound covers pieces added since the last enable, which have no recorded state.
    for (std::size_t i = 0; i < stepAside.size() && i < wasShown_.size(); ++i)
        if (wasShown_[i]) game::setShown(stepAside[i], true);
}

void MergeScreenFollower::onFrame() {
    // Counted here rather than read from the board's maximum, which waits for the next merge.
    game::Merge3DControl* board = game::Merge3DControl::Instance.get();
    if (!board || !startNumber) return;
    // An empty board gives 0, and since `shown_` starts at -1 even that first 0 is written. Boxes
    // 2, 8 and 4 give 8.
    std::int32_t best = 0;
    for (const auto& box : board->AllObjects)
        if (box) best = std::max(best, box->Value);
    // Skips formatting and touching the label on frames where the best value has not changed.
    if (best == shown_) return;
    shown_ = best;
    startNumber->text = fmt::format("START NUMBER {}", best);
}

}  // namespace content::merge
