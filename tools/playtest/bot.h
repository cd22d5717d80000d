#pragma once
// The playtest bot: plays one level of the real game headless, as a player would. It starts the
// run with a free tap, then each frame reads the pieces ahead (track_view.h), picks the lane a
// player would want and steers towards it with one finger dragged through the world's input,
// exactly as the script driver's `drag` does; the player's transform is never touched. Before the
// run it declines the upgrade pop-up when one is up. At the level end it goes on past the
// skin-unlock bar (continue, or "No thanks" at a full bar), then answers the needle panel by
// tapping its claim button (after scripting the outcome of the rewarded advert with the local
// advert network) or its decline button.
//
// It records what a designer wants to know of the run: completed or failed (and why), seconds of
// game time from the tap to the end, the final number, the cash banked ("TotalCash" after minus
// before), hearts lost, shots fired, whether it ever steered, and whether it reached the level's
// finale (the finish line) before the bank. A run ends at the bank (completed),
// at the loss of the run (failed), or after `timeoutSeconds` of game time (timed out).
//
// The bot drives the frames itself through the Runtime: one frame of 1/60 s each, as headless
// play does. Frame times (CPU time of this thread in the game's frame, the bot's own reading
// excluded) are kept for the benchmark.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/runtime.h"
#include "engine/physics/collider.h"
#include "playtest/track_view.h"

namespace playtest {

enum class Strategy {
    Player,    ///< takes good pieces, avoids bad ones
    Straight,  ///< never steers: a level it completes is too easy
    Reckless,  ///< steers into hazards and negative blocks: the losing run
};

/// How the bot answers the level-end needle panel.
enum class NeedleAnswer {
    ClaimEarned,  ///< tap claim; the rewarded advert is watched to its end
    ClaimClosed,  ///< tap claim; the advert is closed early (no reward), then decline
    Decline,      ///< tap "No thanks"
};

struct BotSettings {
    Strategy strategy = Strategy::Player;
    NeedleAnswer needle = NeedleAnswer::Decline;
    float timeoutSeconds = 180;  ///< game time from the tap
    bool trace = false;          ///< log the bot's choices and every heart lost
    /// Frames the bot waits, once the run could start, before its start tap: a player taps a
    /// little sooner or later, and the level's outcome must not hang on it.
    int startDelayFrames = 0;
    /// Called after each frame of the run; true ends the run there (a screenshot taken, say).
    std::function<bool()> afterFrame{};
};

enum class Outcome { Completed, Failed, TimedOut, Stopped };

struct RunResult {
    Outcome outcome = Outcome::TimedOut;
    std::string reason;                    ///< why a run failed ("out of hearts", "negative block", ...)
    float seconds = 0;                     ///< game time from the tap to the end
    int32_t number = 0;                    ///< the player's number at the end
    std::optional<int32_t> numberAtPanel;  ///< the number when the level-complete panel opened
    int32_t cashBanked = 0;                ///< "TotalCash" at the end minus at the start
    int heartsLost = 0;
    int shotsFired = 0;
    bool steered = false;             ///< the finger ever moved the player sideways
    bool claimed = false;             ///< the needle panel's claim was tapped
    int multiplier = 1;               ///< the needle's multiplier the claim paid; 1 without one
    std::string levelFile;            ///< the file of the level played ("levels/01-first-shots.json")
    std::string finale;               ///< the kind of its finale once the run reached it; else empty
    int frames = 0;                   ///< frames from the tap to the end
    std::vector<double> frameMicros;  ///< CPU time of each of those frames, microseconds
};

class Bot {
public:
    Bot(app::Runtime& runtime, BotSettings settings);
    ~Bot();

    /// Plays the level the loaded scene shows, from the free tap to the end of the run.
    RunResult play();

    /// After a run lost its hearts: waits for the restart panel, taps its button and waits for
    /// the scene to load again. False when the panel never came or the scene did not reload.
    bool restartFromPanel();

    /// Taps the centre of the active interface element called `name`; false when there is none.
    bool tapNamed(const char* name);

    /// Lets `seconds` of frames pass (1/60 s each) with the finger up.
    void idle(float seconds);

    /// One frame of the game: input fed, the world stepped, the window swapped.
    void frame();

private:
    struct Finger;
    struct Watch;

    bool tapToStart();
    bool tap(glm::vec2 at);
    std::optional<glm::vec2> freePoint() const;
    std::optional<glm::vec2> buttonCentre(const char* name) const;
    void steer();
    float chooseLane(const engine::Bounds& player);
    float pieceScore(const Piece& piece) const;
    void declinePopUp();
    void answerSkinBar();
    void answerNeedle();
    bool fullScreenAdvertUp() const;
    void observe();
    std::optional<Outcome> ended();

    app::Runtime& runtime_;
    engine::World& world_;
    BotSettings settings_;
    TrackView track_;
    std::unique_ptr<Finger> finger_;
    std::unique_ptr<Watch> watch_;
};

const char* outcomeName(Outcome outcome);
const char* strategyName(Strategy strategy);
std::optional<Strategy> strategyFromName(std::string_view name);
std::optional<NeedleAnswer> needleAnswerFromName(std::string_view name);

/// Where a finger starts a run: around the middle of the screen, a little low, where nothing of
/// the interface lies.
glm::vec2 startTapPoint(const engine::Input& input);
/// The free tap that starts a run, held there: the runner runs straight on.
void holdStartTap(engine::World& w);

/// CPU time this thread has spent, microseconds: what a frame of the game costs, whatever else runs.
double threadMicros();

/// Spacing of the lanes a bot compares, world x.
inline constexpr float kLaneStepUnits = 0.4f;

/// The lane a bot steers for: of `here` and the lanes across -limit..limit, the one `score` rates
/// highest; `here` is kept unless another beats it by more than `tie`.
template <class Score>
float bestLane(float here, float limit, std::invoke_result_t<Score&, float> tie, Score score) {
    float best = here;
    auto bestScore = score(here);
    for (float x = -limit; x <= limit + 1e-3f; x += kLaneStepUnits) {
        auto s = score(x);
        if (s > bestScore + tie) {
            best = x;
            bestScore = s;
        }
    }
    return best;
}

}  // namespace playtest
