#pragma once
// The revive offer's rules. The first blocking number stops the run and, a second later, opens
// the level-complete panel; that opening is the moment a revive makes sense, so the complete
// panel carries a gate (ReviveGate) that lays the revive panel over it then. The offer runs a
// count-down ring; its REVIVE button asks for the rewarded advert (GameManager::Revive) and its
// NO THANKS way out closes it. When the reward arrives the player number turns on its revive
// (NumberPlayer::IsRevive) and both panels close, so the run resumes; when the ring runs out,
// RevivePannelControl::TimeEnd runs and the needle panel stays to bank. The ring holds while the
// advert is asked for and goes on when it ends unpaid (closed early, failed, none to show), so
// the player can try again, decline or let it run out.
//
// Content builds both panels and fills the fields. Seconds of game time.

#include <functional>

#include "engine/core/world.h"
#include "game/common/ui_types.h"

namespace game {

class NumberPlayer;
class RevivePannelControl;

inline constexpr float kReviveSeconds = 10;  ///< the ring's time, as the hub's countdown panels

/// The revive panel's clock and buttons' state, on the panel.
class ReviveOffer : public engine::Component {
public:
    float seconds = kReviveSeconds;
    engine::Ref<engine::ui::Image> ring;  ///< radial fill: the share of time left
    engine::Ref<Label> count;             ///< whole seconds left
    engine::Ref<RevivePannelControl> control;
    engine::Ref<engine::Object> completePanel;  ///< closed with this one when the revive comes

    float remaining() const { return remaining_; }
    /// The REVIVE button: asks the hub for the advert; the clock waits for its outcome.
    void onRevive();
    /// The NO THANKS button: the offer closes and the complete panel stays.
    void onDecline();

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void close(bool withCompletePanel, std::function<void()> then = {});
    void showTime();
    float remaining_ = kReviveSeconds;
    bool waitingForAdvert_ = false;
    bool closing_ = false;  ///< closed this showing; its exit may still play
    engine::ListenerId paid_ = 0, unpaid_ = 0, noVideo_ = 0;
};

/// On the complete panel: opens the revive panel when the complete panel opens at a revivable stop.
class ReviveGate : public engine::Component {
public:
    engine::Ref<engine::Object> revivePanel;

protected:
    void onEnable() override;
};

/// Whether the player number stands at its first blocking stop with a revive still to come.
bool reviveOffered(const NumberPlayer& player);

}  // namespace game
