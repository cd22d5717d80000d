/*
 * Plays one level of the number runner from the scene load to the banked money and measures it.
 * play() is a chain of waits: each step hands a condition to until(), which advances the game
 * through frame() until the condition holds or its time is used up, and a step that cannot go on
 * returns through failed() or timedOut(). result_ fills up along the way, so an early return still
 * carries what was measured so far. The small queries fetch the game's shared instances anew on
 * each call instead of keeping pointers across frames.
 */
#include "playtest/runner_run.h"

#include <ctime>
#include <functional>

#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "platform/local/local_ad_network.h"
#include "playtest/session.h"

namespace playtest {
namespace {

// Waits are counted in steps of this length, so their limits are game time and a slow machine does
// not use them up sooner.
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kSettleSeconds = 0.5f;   ///< after the load, before the tap
constexpr float kAdvertSeconds = 25.0f;  ///< for the level end's interstitial to come and go
constexpr float kAnswerSeconds = 5.0f;   ///< for the panel's decline button to show
constexpr float kBankSeconds = 25.0f;    ///< from the decline to the coins (or the reload)
constexpr const char* kPanels[] = {"SliderPanel", "NeedlePanel"};

// Thread CPU time instead of wall time, so time spent asleep is not counted. The result is in
// microseconds: 2 s and 500 ns give 2000000.5.
double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

bool shown(const engine::Object* object) { return object && object->activeInHierarchy(); }

// One object serves one run: result_ and recording_ are not reset, so a second play() would add
// its frames to those of the first.
class RunnerRun {
public:
    RunnerRun(app::Runtime& runtime, float timeoutSeconds)
        : runtime_(runtime), world_(runtime.world()), timeout_(timeoutSeconds) {}

    RunResult play() {
        engine::Preferences& prefs = engine::preferences(world_);
        // Stored before the load, so the scene already finds the runner mode when it comes up.
        prefs.setInt(game::prefs::RunMode, 1);
        world_.loadScene(std::string(kMainScene));
        if (!until([] { return bool(game::Number::Instance); }, 5)) return failed("no runner in the scene");
        // A condition that is never true turns until() into a plain pause, here of about 30
        // frames.
        until([] { return false; }, kSettleSeconds);
        // The balance before the run goes in negated and the balance after it is added at the end,
        // which leaves the difference: 100 before and 130 after give -100 + 130 = 30.
        result_.cashBanked = -prefs.getInt(game::prefs::TotalCash);
        if (!tapToStart()) return failed("the start tap was not taken");
        recording_ = true;
        const double start = world_.time().timeAsDouble();
        bool ended = until(
            [&] {
                // Copied every frame while the runner exists, so the last value read remains once
                // the instance is gone.
                if (game::Number* number = game::Number::Instance.get()) result_.number = number->number;
                auto* trigger = game::TriggerController::Instance.get();
                return panelUp() || !trigger || trigger->IsFail;
            },
            timeout_);
        result_.seconds = float(world_.time().timeAsDouble() - start);
        if (!ended) return timedOut();
        // The wait ends on the panel, on a fail or on a missing trigger hub. The panel is asked
        // first, so a run that shows it goes on even if the fail flag is set too.
        if (!panelUp()) return failed("the run was lost");
        result_.numberAtPanel = result_.number;
        // The level end's interstitial plays first and closes itself.
        auto* network = platform::local::LocalAdNetwork::of(world_);
        // The result is ignored on purpose: an interstitial that does not appear within 3 s is no
        // failure, and the next wait then passes at once.
        until([&] { return network && network->fullScreen(); }, 3);
        if (!until([&] { return !network || !network->fullScreen(); }, kAdvertSeconds))
            return failed("the interstitial never closed");
        engine::ui::Button* decline = nullptr;
        until(
            [&] {
                decline = declineButton();
                return decline != nullptr;
            },
            kAnswerSeconds);
        if (!decline) return failed("the panel showed no decline button");
        decline->click();
        engine::Ref<game::Number> runner(*game::Number::Instance);
        // Either sign will do: the coin animation shows, or the reference taken before this wait
        // no longer finds its runner because the scene was replaced.
        if (!until([&] { return coinsShown() || !runner; }, kBankSeconds))
            return failed("nothing was banked");
        // Frame times thus cover the stretch from the tap to the bank, the interstitial and the
        // panel included. The seconds written at the end of the run are replaced to cover the same
        // stretch.
        recording_ = false;
        result_.seconds = float(world_.time().timeAsDouble() - start);
        result_.cashBanked += prefs.getInt(game::prefs::TotalCash);
        result_.outcome = Outcome::Completed;
        return result_;
    }

private:
    void frame() {
        runtime_.pumpWindow();
        // The clock starts after the window's events are pumped, so a sample holds the game's
        // frame and the swap but not the event handling.
        double before = threadMicros();
        world_.frame(kFrameSeconds);
        runtime_.swap();
        double spent = threadMicros() - before;
        // Both grow together, so the frame count equals the number of stored times.
        if (recording_) result_.frameMicros.push_back(spent), ++result_.frames;
    }

    bool until(const std::function<bool()>& done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // test after the loop covers the last frame.
        for (int i = int(seconds / kFrameSeconds); i > 0; --i) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    bool tapToStart() {
        engine::Input& input = world_.input();
        glm::vec2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
        // Each attempt holds the finger down for one frame and up for the next, so ten attempts
        // take at most 20 frames. Testing before pressing avoids another tap once the run has
        // started.
        for (int attempt = 0; attempt < 10; ++attempt) {
            auto* hub = game::GameManager::Instance.get();
            if (hub && hub->IsPlayerRun) return true;
            input.pointerMove(at);
            input.pointerDown(at);
            frame();
            input.pointerUp(at);
            frame();
        }
        auto* hub = game::GameManager::Instance.get();
        return hub && hub->IsPlayerRun;
    }

    bool panelUp() const {
        auto* hub = game::GameManager::Instance.get();
        return hub && shown(hub->CompletePannel.get());
    }

    bool coinsShown() const {
        auto* hub = game::GameManager::Instance.get();
        return hub && shown(hub->CoinAnim.get());
    }

    engine::ui::Button* declineButton() const {
        auto* hub = game::GameManager::Instance.get();
        engine::Object* complete = hub ? hub->CompletePannel.get() : nullptr;
        if (!complete) return nullptr;
        for (const char* name : kPanels) {
            engine::Object* panel = complete->find(name);
            // A panel that is hidden, or shown without a visible button, does not end the search;
            // the next name is tried. Null means not yet, and play() asks again next frame.
            if (!shown(panel)) continue;
            engine::Object* button = panel->find("NoThanks_Btn");
            if (shown(button)) return button->getComponent<engine::ui::Button>();
        }
        return nullptr;
    }

    RunResult failed(const char* reason) {
        result_.outcome = Outcome::Failed;
        result_.reason = reason;
        return result_;
    }

    RunResult timedOut() {
        result_.outcome = Outcome::TimedOut;
        result_.reason = "timed out";
        return result_;
    }

    app::Runtime& runtime_;
    engine::World& world_;
    float timeout_;
    bool recording_ = false;
    RunResult result_;
};

}  // namespace

RunResult playRunnerLevel(app::Runtime& runtime, float timeoutSeconds) {
    return RunnerRun(runtime, timeoutSeconds).play();
}

}  // namespace playtest
