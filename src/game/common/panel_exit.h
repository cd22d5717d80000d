#pragma once
// A panel's way out that moves. Content puts a PanelExit on a panel whose card plays an exit
// before the panel hides (a shrink, a slide, a sink), and the rules close a panel a player leaves
// through closePanel: the panel stays shown while its exit plays, its controls take no input,
// and it hides at the exit's end; then what follows the close runs (a reload, the next panel).
//
// The rules store what a close stores before they close the panel, so a kill or a reload during
// an exit loses nothing. A panel shown again while its exit plays (setShown, or an enable after
// someone hid it) is shown: the exit stops, what was to follow it is dropped, and the panel's
// entrance plays again. The panel's canvas group (added when it has none) carries the exit's
// fade; its alpha is back to 1 whenever nothing is closing.

#include <functional>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/world.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

class PanelExit : public engine::Component {
public:
    /// Starts the exit; the motion calls finished() once it has hidden the panel.
    std::function<void()> play;
    /// Stops a playing exit and plays the entrance again on the shown panel.
    std::function<void()> replayEntrance;

    bool closing() const { return closing_; }
    /// Plays the exit (once, however often it is asked for while it plays); `then` runs after it.
    void close(std::function<void()> then);
    /// The exit has hidden the panel.
    void finished();
    /// The panel is shown again while its exit plays: it stays.
    void reopen();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void settle();
    bool closing_ = false;
    std::vector<std::function<void()>> then_;
    engine::Ref<engine::ui::CanvasGroup> group_;
};

/// Hides `panel` as a player's close does: through its exit when it has one, at once otherwise
/// (and when it is already hidden); `then` runs once the panel is hidden.
void closePanel(const engine::Ref<engine::Object>& panel, std::function<void()> then = {});

}  // namespace game
