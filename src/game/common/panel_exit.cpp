#include "game/common/panel_exit.h"

#include "engine/ui/rect_transform.h"

namespace game {

void PanelExit::onCreate() {
    group_ = getComponent<engine::ui::CanvasGroup>();
    if (!group_) group_ = &object().addComponent<engine::ui::CanvasGroup>();
}

void PanelExit::onEnable() {
    // Shown after someone hid it mid-exit: that exit is over, and nothing follows it.
    if (closing_) settle();
}

void PanelExit::close(std::function<void()> then) {
    if (then) then_.push_back(std::move(then));
    if (closing_) return;
    if (!play) {  // no motion after all: hidden at once
        closing_ = true;
        object().setActive(false);
        finished();
        return;
    }
    closing_ = true;
    // Still over what lies under it, but its buttons no longer answer: a second tap during the
    // exit neither closes twice nor starts anything else.
    if (group_) group_->interactable = false;
    play();
}

void PanelExit::finished() {
    if (!closing_) return;
    std::vector<std::function<void()>> after = std::move(then_);
    settle();
    engine::Ref<PanelExit> self(this);
    for (auto& call : after) {
        call();
        if (!self) return;  // what followed tore the panel down
    }
}

void PanelExit::reopen() {
    if (!closing_) return;
    settle();
    if (replayEntrance) replayEntrance();
}

void PanelExit::settle() {
    closing_ = false;
    then_.clear();
    if (!group_) return;
    group_->interactable = true;
    group_->alpha = 1;  // an exit that faded the panel is over
}

void closePanel(const engine::Ref<engine::Object>& panel, std::function<void()> then) {
    if (!panel) {
        if (then) then();
        return;
    }
    auto* exit = panel->getComponent<PanelExit>();
    if (!panel->activeInHierarchy() || !exit || !exit->isActiveAndEnabled()) {
        panel->setActive(false);
        if (then) then();
        return;
    }
    exit->close(std::move(then));
}

}  // namespace game
