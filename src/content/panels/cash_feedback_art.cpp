#include "content/panels/cash_feedback_art.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "content/art/palette.h"
#include "content/panels/ui_build.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "game/progression/cash_feedback.h"
#include "game/shell/game_manager.h"

namespace content {

namespace eui = engine::ui;
using engine::Object;
using engine::World;

namespace {

constexpr glm::vec2 kCorner{1, 1};
constexpr glm::vec2 kBanknote{-315, -100};  ///< the cash pill's banknote, from the corner
constexpr glm::vec2 kScreenMiddle{-540, -900};
constexpr glm::vec2 kPileTarget{325, 1582};  ///< where coinReward flies its coins, from its pile

Object& coin(World& w, const std::string& name, Object& parent, glm::vec2 anchor, glm::vec2 at, float size) {
    auto& c = ui::label(w, name, parent, anchor, at, {size * 1.2f, size * 1.2f},
                        eui::encodeUtf8(eui::icons::MonetizationOn), size);
    c.color = palette::Gold.top;
    c.outlineColor = palette::Gold.lip;
    c.raycastTarget = false;
    return c.object();
}

/// Six coins in a heap around the middle of the screen, each waiting at scale 0 to pop.
Object& buildPile(World& w, Object& layer, eui::Text& cashLabel) {
    // The pile's origin lies so that its coins' target is the banknote.
    Object& pile = ui::element(w, "CoinPile", layer, kCorner, {0, 0}, kBanknote - kPileTarget);
    pile.setActive(false);
    glm::vec2 heapMiddle = kScreenMiddle - (kBanknote - kPileTarget);
    const glm::vec2 spots[] = {{-110, 40}, {0, 90}, {110, 30}, {-60, -60}, {60, -50}, {0, 0}};
    for (std::size_t k = 0; k < std::size(spots); ++k) {
        Object& c = coin(w, "Coin", pile, {0.5f, 0.5f}, heapMiddle + spots[k], 110);
        c.transform().setLocalScale(glm::vec3(0));
        c.transform().setLocalEulerAngles({0, 0, float(int(k) * 37 % 60 - 30)});
    }
    auto& reward = pile.addComponent<game::coinReward>();
    reward.pileOfCoins = &pile;
    reward.counter = &cashLabel;
    reward.counterPosition = kPileTarget;
    return pile;
}

}  // namespace

Object& buildCashFeedback(World& w, Object& canvas, game::GameManager& hub) {
    Object& layer = ui::fullScreen(w, "CashFeedback", canvas);
    Object& flight = ui::element(w, "CoinFlight", layer, kCorner, {0, 0}, {0, 0});
    Object& prefab = coin(w, "Coin", flight, {0.5f, 0.5f}, {0, 0}, 80);
    prefab.setActive(false);
    auto& coins = flight.addComponent<game::CoinManager>();
    coins.coinPrefab = &prefab;
    coins.StartPos = &ui::element(w, "StartPos", flight, {0.5f, 0.5f}, {0, 0}, kScreenMiddle);
    coins.targetPosition = &ui::element(w, "Target", flight, {0.5f, 0.5f}, {0, 0}, kBanknote);
    // Eight coins 0.1 s apart, each flying 0.8 s: the last lands before a banking's reload.
    coins.numberOfCoins = 8;
    coins.animationDuration = 0.8f;
    coins.setEnabled(false);  // it flies on payouts only, not at the scene's start
    auto& feedback = layer.addComponent<game::CashPayoutFeedback>();
    feedback.coins = &coins;
    if (hub.TotalCash) feedback.pileTemplate = &buildPile(w, layer, *hub.TotalCash);
    return layer;
}

}  // namespace content
