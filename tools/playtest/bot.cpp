#include "playtest/bot.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/rect_transform.h"
#include "game/common/pref_keys.h"
#include "game/common/ui_types.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_health.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"
#include "platform/local/local_ad_network.h"
#include "playtest/session.h"

namespace playtest {
glm::vec2 startTapPoint(const engine::Input& input) {
    return {input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
}

void holdStartTap(engine::World& w) {
    glm::vec2 at = startTapPoint(w.input());
    w.input().pointerMove(at);
    w.input().pointerDown(at);
}

double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) * 1e-3;
}

namespace {

// --- Tunables ---
constexpr float kFrameSeconds = 1.0f / 60.0f;  ///< headless play's fixed frame
constexpr int kTraceEveryFrames = 15;          ///< a traced run logs its choices this often
constexpr float kLookAheadUnits = 45.0f;       ///< world units ahead the bot reads the track
constexpr float kBehindUnits = 1.5f;           ///< world units behind the player still counted
constexpr float kNearnessUnits = 12.0f;        ///< a piece this far ahead counts half as much
constexpr float kClearanceUnits = 0.4f;        ///< margin kept around a piece, world units
constexpr float kMoveCostPerUnit = 0.5f;       ///< score a lane loses per unit of sideways travel
constexpr float kDeadZoneUnits = 0.12f;        ///< closer than this to the lane: the finger rests
constexpr float kMaxFingerStep = 36.0f;        ///< screen units a finger travels in one frame
constexpr float kFingerMargin = 90.0f;         ///< screen units kept from the screen's sides
constexpr float kDefaultLaneLimit = 7.6f;      ///< world x of the lane's sides outside limit zones
constexpr float kWatchBehindUnits = 5.0f;      ///< hazards are watched from this far behind...
constexpr float kWatchAheadUnits = 90.0f;      ///< ...to this far ahead, so their rhythm is known in time
constexpr float kLateralSpeedShare = 0.8f;     ///< of the finger's top speed, for the lifts between drags
constexpr float kPathStepSeconds = 1.0f / 30;  ///< spacing of the moments a crossing is checked at
constexpr float kCommitSeconds = 0.8f;         ///< about a full crossing of the lane: what the move decides
constexpr float kBeyondCommitShare = 0.15f;    ///< weight of what lies beyond that
constexpr float kFar = 1e6f;                   ///< world units: no limit along z
constexpr float kStoppedWindowSeconds = 1.0f;  ///< how far ahead a hazard is judged while the player stands

// Scores of meeting a piece, per strategy.
constexpr float kGoodBlockScore = 20, kGoodGateScore = 30, kBadGateScore = -60, kHexagonScore = -200;
constexpr float kHexagonHitScore = -2;  ///< per bullet a hexagon still needs: the lane that breaks first
constexpr float kFinaleScore = 50;
/// A multiply gate is worth more the more it multiplies, as a player weighs x1.7 against x1.2 or
/// a skill gate: per unit of factor above 1.
constexpr float kFactorScore = 100;
constexpr float kBadBlockScore = -1000, kHazardScore = -500, kCutterScore = -300, kStopBlockScore = -200;
constexpr float kRecklessHazardScore = 500, kRecklessBlockScore = 400, kRecklessCutterScore = 300;

// Timing of the run around the play, seconds.
constexpr float kSettleSeconds = 0.3f;  ///< after the load, before the first tap
constexpr int kStartTapTries = 10;
constexpr float kPanelSettleSeconds = 0.6f;  ///< the level-end panel's entrance
constexpr float kNeedleWaitSeconds = 4.0f;   ///< waiting for the needle's best zone at most
constexpr float kClaimGiveUpSeconds = 3.0f;  ///< the panel still up after the advert: decline
constexpr float kPopUpWaitSeconds = 3.0f;    ///< for the upgrade pop-up's decline button
constexpr float kRestartWaitSeconds = 8.0f;  ///< for the restart panel to show
constexpr float kReloadWaitSeconds = 15.0f;  ///< for the scene to load again (an advert may play)
constexpr int kBestZone = 4;                 ///< the needle's best multiplier
constexpr const char* kRevivePanel = "RevivePannel";
constexpr const char* kReviveDecline = "ReviveNoThanks_Btn";
constexpr float kFramesPerSecondCap = 3.0f;  ///< real frames allowed per second of game time

int framesFor(float seconds) { return std::max(1, int(std::lround(seconds / kFrameSeconds))); }

bool shown(const engine::Ref<engine::Object>& object) { return object && object->activeInHierarchy(); }

/// The player's colliders merged (world), or a box of the player's usual size at its position.
engine::Bounds playerBox(const engine::Object& player) {
    glm::vec3 p = player.transform().position();
    engine::Bounds box{p + glm::vec3(-1.25f, 0, -0.5f), p + glm::vec3(1.25f, 2.8f, 0.5f)};
    bool first = true;
    for (engine::Collider* c : player.getComponentsInChildren<engine::Collider>()) {
        if (!c->inWorld()) continue;
        engine::Bounds b = c->bounds();
        box = first ? b : engine::Bounds{glm::min(box.min, b.min), glm::max(box.max, b.max)};
        first = false;
    }
    return box;
}

/// The middle of an interface element on the screen, screen units; none while it is not shown.
std::optional<glm::vec2> centreOf(const engine::Object* element) {
    if (!element || !element->activeInHierarchy()) return std::nullopt;
    engine::ui::ElementFrame f = engine::ui::frameOf(*element);
    return glm::vec2(f.toScreen * glm::vec4(f.center(), 0, 1));
}

}  // namespace

/// The one finger: where it is held, and a release due at the next frame (a tap).
struct Bot::Finger {
    bool down = false;
    glm::vec2 at{0};
    bool releaseNextFrame = false;
};

/// What the bot keeps of the run it watches.
struct Bot::Watch {
    engine::Ref<game::GameManager> hub;
    engine::Ref<game::NumberPlayer> number;
    engine::Ref<game::PlayerHealth> health;
    engine::Ref<game::PlayerShootController> shooter;
    engine::Ref<game::ObjectMover> mover;
    int32_t startCash = 0;
    int startHearts = 0;
    double startTime = 0;
    float lastFireTime = 0;
    int lastCutterHits = 0;
    bool banked = false;
    bool recording = false;
    // The needle panel.
    int panelFrames = 0;    ///< frames the panel has been up with no advert over it
    int reviveFrames = 0;   ///< frames the revive offer has been up
    int skinBarFrames = 0;  ///< frames a button of the skin-unlock bar has been up
    bool claimTapped = false, declineTapped = false;
    int framesSinceClaim = 0;  ///< with no advert over the panel
    int claimedZone = 0;       ///< the needle's multiplier when the claim was tapped
    std::string finaleKind;    ///< of the level shown
    bool finaleReached = false;
    RunResult result;
};

Bot::Bot(app::Runtime& runtime, BotSettings settings)
    : runtime_(runtime),
      world_(runtime.world()),
      settings_(settings),
      track_(runtime.world()),
      finger_(std::make_unique<Finger>()),
      watch_(std::make_unique<Watch>()) {}

Bot::~Bot() = default;

// --- Frames and the finger ---

void Bot::frame() {
    runtime_.pumpWindow();
    double before = threadMicros();
    world_.frame(kFrameSeconds);
    runtime_.swap();  // also without the world drawn: the interface's frame must be shown to be let go
    double spent = threadMicros() - before;
    // A release asked for lands in the next frame, so the press was held for this whole one.
    if (finger_->releaseNextFrame) {
        world_.input().pointerUp(finger_->at);
        finger_->down = finger_->releaseNextFrame = false;
    }
    if (watch_->recording) {
        watch_->result.frameMicros.push_back(spent);
        ++watch_->result.frames;
    }
}

void Bot::idle(float seconds) {
    if (finger_->down && !finger_->releaseNextFrame) finger_->releaseNextFrame = true;
    for (int i = framesFor(seconds); i > 0; --i) frame();
}

bool Bot::tap(glm::vec2 at) {
    if (finger_->down) {
        // Lift the steering finger first: a tap is a fresh press.
        world_.input().pointerUp(finger_->at);
        finger_->down = false;
        frame();
    }
    engine::Input& input = world_.input();
    input.pointerMove(at);
    input.pointerDown(at);
    finger_->down = true;
    finger_->at = at;
    finger_->releaseNextFrame = true;  // held for one frame, released in the next, as `tap` does
    return true;
}

std::optional<glm::vec2> Bot::freePoint() const {
    const engine::Input& input = world_.input();
    glm::vec2 centre = startTapPoint(input);
    const float offsetsY[] = {0, -180, 180, -360, 360, -540, 540};
    const float offsetsX[] = {0, -200, 200, -380, 380};
    for (float dy : offsetsY)
        for (float dx : offsetsX) {
            glm::vec2 p = centre + glm::vec2(dx, dy);
            if (!game::pointerOverUi(world_, p)) return p;
        }
    return std::nullopt;
}

bool Bot::tapNamed(const char* name) {
    engine::Object* element = world_.find(name);
    std::optional<glm::vec2> at = centreOf(element);
    return at && tap(*at);
}

std::optional<glm::vec2> Bot::buttonCentre(const char* name) const {
    game::GameManager* hub = watch_->hub.get();
    engine::Object* panel = hub ? hub->CompletePannel.get() : nullptr;
    return centreOf(panel ? panel->find(name) : nullptr);
}

bool Bot::fullScreenAdvertUp() const {
    auto* network = platform::local::LocalAdNetwork::of(world_);
    return network && network->fullScreen().has_value();
}

// --- The run ---

bool Bot::tapToStart() {
    for (int attempt = 0; attempt < kStartTapTries; ++attempt) {
        game::GameManager* hub = game::GameManager::Instance.get();
        if (hub && hub->IsPlayerRun) return true;
        std::optional<glm::vec2> at = freePoint();
        if (!at) {
            engine::log::error("playtest: no free point on the screen for the start tap");
            return false;
        }
        tap(*at);
        frame();
        frame();
    }
    game::GameManager* hub = game::GameManager::Instance.get();
    return hub && hub->IsPlayerRun;
}

RunResult Bot::play() {
    *watch_ = Watch{};
    Watch& w = *watch_;
    idle(kSettleSeconds);
    w.hub = game::GameManager::Instance.get();
    w.number = game::NumberPlayer::Instance.get();
    w.mover = game::ObjectMover::Instance.get();
    w.shooter = game::PlayerShootController::Instance.get();
    if (w.mover) w.health = w.mover->object().getComponentInChildren<game::PlayerHealth>(true);
    if (!w.health && w.number) w.health = w.number->object().getComponentInParent<game::PlayerHealth>();
    w.startCash = engine::preferences(world_).getInt(game::prefs::TotalCash);
    if (const content::LevelData* level = shownLevel(world_)) {
        w.result.levelFile = level->file;
        w.finaleKind = finaleName(level->finale.kind);
    }
    if (!w.hub || !w.mover) {
        w.result.outcome = Outcome::Failed;
        w.result.reason = "no run in this scene";
        return w.result;
    }
    track_.rescan();
    declinePopUp();
    for (int i = 0; i < settings_.startDelayFrames; ++i) frame();
    if (!tapToStart()) {
        w.result.outcome = Outcome::Failed;
        w.result.reason = "the start tap was not taken";
        return w.result;
    }
    w.startHearts = w.health ? w.health->currentHealth : 0;
    w.startTime = world_.time().timeAsDouble();
    w.lastFireTime = w.shooter ? w.shooter->nextFireTime : 0;
    w.recording = true;
    const int frameCap = framesFor(settings_.timeoutSeconds * kFramesPerSecondCap);
    std::optional<Outcome> outcome;
    while (!(outcome = ended())) {
        if (w.result.frames >= frameCap) {
            outcome = Outcome::TimedOut;
            w.result.reason = "timed out (frames)";
            break;
        }
        answerSkinBar();
        answerNeedle();
        steer();
        frame();
        observe();
        if (settings_.afterFrame && settings_.afterFrame()) {
            outcome = Outcome::Stopped;
            w.result.reason = "stopped by its watcher";
            break;
        }
    }
    w.recording = false;
    if (finger_->down) idle(kFrameSeconds);
    w.result.outcome = *outcome;
    w.result.seconds = float(world_.time().timeAsDouble() - w.startTime);
    w.result.cashBanked = engine::preferences(world_).getInt(game::prefs::TotalCash) - w.startCash;
    if (w.finaleReached) w.result.finale = w.finaleKind.empty() ? "unknown" : w.finaleKind;
    // The grant multiplies the number before the bank; an advert closed early leaves it as it was.
    const RunResult& r = w.result;
    if (r.claimed && w.claimedZone > 0 && r.numberAtPanel && r.number != *r.numberAtPanel)
        w.result.multiplier = w.claimedZone;
    return w.result;
}

void Bot::observe() {
    Watch& w = *watch_;
    RunResult& r = w.result;
    if (game::PlayerShootController* shooter = w.shooter.get()) {
        // One volley each time the shooter moves its next fire time on.
        if (shooter->nextFireTime != w.lastFireTime) {
            int volley = shooter->CurrentSpawnBullet;
            if (volley == 1 || volley == 3 || volley == 5) r.shotsFired += volley;
            if (settings_.trace && w.mover)
                engine::log::info("playtest: volley at z {:.1f}", w.mover->transform().position().z);
            w.lastFireTime = shooter->nextFireTime;
        }
    }
    if (game::PlayerHealth* health = w.health.get()) {
        int lost = w.startHearts - health->currentHealth;
        if (settings_.trace && lost > r.heartsLost && w.mover) {
            glm::vec3 p = w.mover->transform().position();
            engine::log::info("playtest: heart lost at x {:.2f} z {:.2f}", p.x, p.z);
        }
        r.heartsLost = std::max(r.heartsLost, lost);
    }
    if (game::ObjectMover* mover = w.mover.get()) {
        float z = mover->transform().position().z;
        track_.watchHazards(z - kWatchBehindUnits, z + kWatchAheadUnits);
        if (mover->isFinish) w.finaleReached = true;  // past the finish line, where the finale starts
    }
    if (game::NumberPlayer* number = w.number.get()) {
        if (settings_.trace && number->number != r.number && w.mover)
            engine::log::info(
                "playtest: number {} at z {:.1f} (pause {:.2f} s, range {:.1f}, volley {})", number->number,
                w.mover->transform().position().z, w.shooter ? w.shooter->_fireRate : 0.0f,
                w.shooter ? w.shooter->_attackRange : 0.0f, w.shooter ? w.shooter->CurrentSpawnBullet : 0);
        r.number = number->number;
        w.lastCutterHits = number->CutterTrigger;
        if (number->isFinish) w.finaleReached = true;  // the finale's own tiles
    }
    game::GameManager* hub = w.hub.get();
    if (hub && shown(hub->CompletePannel) && !r.numberAtPanel) r.numberAtPanel = r.number;
    // The coins fly at the bank. The cash itself is stored earlier, when the level end is decided,
    // so it tells the end of the run only in a scene without the coins.
    if (hub && shown(hub->CoinAnim)) w.banked = true;
    bool cashMoved = engine::preferences(world_).getInt(game::prefs::TotalCash) != w.startCash;
    if (cashMoved && (!hub || !hub->CoinAnim)) w.banked = true;
}

std::optional<Outcome> Bot::ended() {
    Watch& w = *watch_;
    RunResult& r = w.result;
    if (w.banked) return Outcome::Completed;
    game::PlayerHealth* health = w.health.get();
    if (health && health->isDead) {
        r.reason = "out of hearts";
        return Outcome::Failed;
    }
    game::NumberPlayer* number = w.number.get();
    if (number && number->IsFail) {
        r.reason = "negative block";
        return Outcome::Failed;
    }
    if (!w.hub || !number) {
        // The scene loaded again before any bank: a lost run that restarts by itself.
        r.reason = w.lastCutterHits >= 2 ? "cutter" : "the scene reloaded";
        return Outcome::Failed;
    }
    if (world_.time().timeAsDouble() - w.startTime > settings_.timeoutSeconds) {
        r.reason = "timed out";
        return Outcome::TimedOut;
    }
    return std::nullopt;
}

// --- Steering ---

float Bot::pieceScore(const Piece& piece) const {
    const PieceKind kind = piece.kind;
    if (settings_.strategy == Strategy::Reckless) {
        switch (kind) {
            case PieceKind::Hazard:
                return kRecklessHazardScore;
            case PieceKind::BadBlock:
                return kRecklessBlockScore;
            case PieceKind::Cutter:
                return kRecklessCutterScore;
            default:
                return 0;
        }
    }
    switch (kind) {
        case PieceKind::GoodBlock:
            return kGoodBlockScore;
        case PieceKind::GoodGate:
            return kGoodGateScore + (piece.factor > 1 ? kFactorScore * (piece.factor - 1) : 0);
        case PieceKind::BadGate:
            return kBadGateScore;
        case PieceKind::Hexagon:
            return kHexagonScore + kHexagonHitScore * float(piece.hitsLeft);
        case PieceKind::BadBlock:
            return kBadBlockScore;
        case PieceKind::StopBlock:
            return kStopBlockScore;
        case PieceKind::Finale:
            return kFinaleScore;
        case PieceKind::Hazard:
            return kHazardScore;
        case PieceKind::Cutter:
            return kCutterScore;
    }
    return 0;
}

float Bot::chooseLane(const engine::Bounds& player) {
    game::ObjectMover& mover = *watch_->mover;
    float z = mover.transform().position().z;
    float playerX = mover.transform().position().x;
    float left = playerX - player.min.x, right = player.max.x - playerX;  // reach to either side
    float speed = mover.isFinish ? mover.moveSpeed * 1.5f : mover.moveSpeed;
    Lane now{mover.SwapLeftLimit, mover.SwapRightLimit};
    // Inside a limit zone the mover holds the zone's limits; past it the lane opens to its sides.
    Lane outside = track_.zoneAt(z) ? Lane{-kDefaultLaneLimit, kDefaultLaneLimit} : now;
    std::vector<Piece> pieces = track_.piecesBetween(z - kBehindUnits, z + kLookAheadUnits);
    if (settings_.trace && world_.time().frameCount() % kTraceEveryFrames == 0)
        for (const Piece& p : pieces)
            engine::log::info("playtest:   piece {} x {:.1f}..{:.1f} z {:.1f}..{:.1f} rhythm {}", int(p.kind),
                              p.xMin, p.xMax, p.zMin, p.zMax,
                              p.hazard && p.hazard->period() ? *p.hazard->period() : 0);
    // Where the player will be `t` seconds from now on its way to the lane `target`.
    const float lateral = kLateralSpeedShare * kMaxFingerStep * mover.speed / kFrameSeconds;
    auto xAt = [&](float target, float t) {
        return playerX + std::clamp(target - playerX, -lateral * t, lateral * t);
    };
    // When the player will be level with the piece: seconds from now, from and to.
    auto window = [&](const Piece& p) -> std::optional<std::pair<float, float>> {
        if (speed > 0)
            return std::pair{std::max(0.0f, (p.zMin - player.max.z) / speed),
                             (p.zMax - player.min.z) / speed};
        // Standing still, only what is level with the player counts.
        if (p.zMin > player.max.z || p.zMax < player.min.z) return std::nullopt;
        return std::pair{0.0f, kStoppedWindowSeconds};
    };
    // Whether the player, steering for `target`, meets the piece while level with it. The margin
    // keeps clear of what harms and makes sure of what pays: a piece worth having counts as met
    // only when the player overlaps it by the margin.
    auto meets = [&](const Piece& p, float target, float from, float to) {
        Lane lane = track_.zoneAt(p.zMin).value_or(outside);
        const float margin = pieceScore(p) > 0 ? -kClearanceUnits : kClearanceUnits;
        for (float t = from; t <= to + 1e-4f; t += kPathStepSeconds) {
            float at = std::clamp(xAt(target, t), lane.left, lane.right);  // the mover's clamp holds it there
            glm::vec3 lo{at - left - margin, player.min.y, -kFar};
            glm::vec3 hi{at + right + margin, player.max.y, kFar};
            bool hit = p.hazard ? p.hazard->mayOverlap(lo, hi, t) : hi.x > p.xMin && lo.x < p.xMax;
            if (hit) return true;
        }
        return false;
    };
    auto score = [&](float target) {
        float s = -kMoveCostPerUnit * std::abs(target - playerX);
        for (const Piece& p : pieces) {
            auto w = window(p);
            if (!w || w->second < 0 || !meets(p, target, w->first, w->second)) continue;
            // What comes later can still be steered for or around after this move: it only leans.
            float weight = kNearnessUnits / (kNearnessUnits + std::max(0.0f, p.zMin - z));
            if (w->first > kCommitSeconds) weight *= kBeyondCommitShare;
            s += pieceScore(p) * weight;
        }
        return s;
    };
    return std::clamp(bestLane(playerX, kDefaultLaneLimit, 1e-3f, score), now.left, now.right);
}

void Bot::steer() {
    if (settings_.strategy == Strategy::Straight) return;
    game::ObjectMover* mover = watch_->mover.get();
    game::NumberPlayer* number = watch_->number.get();
    bool running = mover && mover->enabled() && mover->speed > 0 && !(number && number->Iscomplete);
    if (!running || fullScreenAdvertUp()) {
        if (finger_->down && !finger_->releaseNextFrame) finger_->releaseNextFrame = true;
        return;
    }
    if (finger_->releaseNextFrame) return;  // a lift is under way
    float x = mover->transform().position().x;
    float target = chooseLane(playerBox(mover->object()));
    if (settings_.trace && world_.time().frameCount() % kTraceEveryFrames == 0)
        engine::log::info("playtest: z {:.1f} x {:.2f} -> lane {:.2f} (box x {:.2f}..{:.2f})",
                          mover->transform().position().z, x, target, playerBox(mover->object()).min.x,
                          playerBox(mover->object()).max.x);
    float gap = target - x;
    if (std::abs(gap) < kDeadZoneUnits) return;
    if (!finger_->down) {
        std::optional<glm::vec2> at = freePoint();
        if (!at) return;
        world_.input().pointerMove(*at);
        world_.input().pointerDown(*at);
        finger_->down = true;
        finger_->at = *at;
        return;  // the press lands this frame; the drag starts in the next
    }
    float step = std::clamp(gap / mover->speed, -kMaxFingerStep, kMaxFingerStep);
    float next = finger_->at.x + step;
    if (next < kFingerMargin || next > world_.input().screenWidth() - kFingerMargin) {
        finger_->releaseNextFrame = true;  // out of room: lift, and press again where there is
        return;
    }
    finger_->at.x = next;
    world_.input().pointerMove(finger_->at);
    watch_->result.steered = true;
}

// --- The pop-up before the run, the skin bar after it ---

void Bot::declinePopUp() {
    game::GameManager* hub = watch_->hub.get();
    if (!hub || !shown(hub->UpgradeBaseNumberPopUp)) return;
    engine::Object* decline = hub->UpgradeBaseNumberPopUp->find("NoThanksRow/NoThanks_Btn");
    // Its decline button comes a little after the pop-up.
    for (int i = framesFor(kPopUpWaitSeconds); i > 0 && !centreOf(decline); --i) idle(kFrameSeconds);
    if (auto at = centreOf(decline)) {
        tap(*at);
        idle(kFrameSeconds * 2);
        // The pop-up moves out before it is gone; until then it takes the taps meant for the run.
        for (int i = framesFor(1.0f); i > 0 && shown(hub->UpgradeBaseNumberPopUp); --i) idle(kFrameSeconds);
    }
}

void Bot::answerSkinBar() {
    game::GameManager* hub = watch_->hub.get();
    if (!hub || !shown(hub->SkinFillenUnlockPannel) || fullScreenAdvertUp() || finger_->releaseNextFrame)
        return;
    engine::Object* bar = hub->SkinFillenUnlockPannel.get();
    for (const char* button : {"Continue_Btn", "Select_btns/NoThanks_Btn"}) {
        auto at = centreOf(bar->find(button));
        if (!at) continue;
        // As a player would, once the button has settled in.
        if (++watch_->skinBarFrames < framesFor(kPanelSettleSeconds)) return;
        tap(*at);
        watch_->skinBarFrames = 0;
        return;
    }
}

// --- The level-end panel ---

void Bot::answerNeedle() {
    Watch& w = *watch_;
    game::GameManager* hub = w.hub.get();
    if (!hub || !shown(hub->CompletePannel) || fullScreenAdvertUp() || finger_->releaseNextFrame) return;
    // A revive offer laid over the panel is turned down first: the run ends here.
    engine::Object* canvas = hub->CompletePannel->parent();
    engine::Object* revive = canvas ? canvas->find(kRevivePanel) : nullptr;
    if (revive && revive->activeInHierarchy()) {
        if (++w.reviveFrames < framesFor(kPanelSettleSeconds)) return;
        if (auto at = centreOf(revive->find(kReviveDecline))) {
            tap(*at);
            w.reviveFrames = 0;
        }
        return;
    }
    if (w.declineTapped) return;
    ++w.panelFrames;
    if (w.panelFrames < framesFor(kPanelSettleSeconds)) return;
    auto decline = [&] {
        if (auto at = buttonCentre("NoThanks_Btn")) {
            tap(*at);
            w.declineTapped = true;
        }
    };
    if (settings_.needle == NeedleAnswer::Decline) {
        decline();
        return;
    }
    if (w.claimTapped) {
        // Still up after the advert: it paid nothing, so take the way out.
        if (++w.framesSinceClaim >= framesFor(kClaimGiveUpSeconds)) decline();
        return;
    }
    auto* events = hub->CompletePannel->getComponent<game::NeedleAnimationEvents>();
    bool bestZone = events && events->MultiplierValue == kBestZone;
    bool waitedEnough = w.panelFrames >= framesFor(kPanelSettleSeconds + kNeedleWaitSeconds);
    if (!bestZone && !waitedEnough) return;
    auto at = buttonCentre("Claim_Btn");
    if (!at) return;
    if (auto* network = platform::local::LocalAdNetwork::of(world_))
        network->scriptShow(platform::local::AdKind::Rewarded,
                            settings_.needle == NeedleAnswer::ClaimEarned
                                ? platform::local::ShowOutcome::Earned
                                : platform::local::ShowOutcome::ClosedEarly);
    tap(*at);
    w.claimTapped = true;
    w.claimedZone = events ? events->MultiplierValue : 0;
    w.result.claimed = true;
}

// --- After a lost run ---

bool Bot::restartFromPanel() {
    game::PlayerHealth* health = watch_->health.get();
    engine::Ref<game::GameManager> oldHub = watch_->hub;
    if (!health || !health->RestartPanel) return false;
    engine::Ref<engine::Object> panel = health->RestartPanel;
    for (int i = framesFor(kRestartWaitSeconds); i > 0 && !shown(panel); --i) idle(kFrameSeconds);
    if (!shown(panel)) return false;
    idle(kPanelSettleSeconds);
    std::optional<glm::vec2> at =
        centreOf(health->restartButton ? &health->restartButton->object() : nullptr);
    if (!at) return false;
    tap(*at);
    for (int i = framesFor(kReloadWaitSeconds); i > 0; --i) {
        frame();
        if (!oldHub && game::GameManager::Instance) {
            idle(kSettleSeconds);  // the new scene's first frames
            return true;
        }
    }
    return false;
}

// --- Names ---

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Completed:
            return "completed";
        case Outcome::Failed:
            return "failed";
        case Outcome::TimedOut:
            return "timed-out";
        case Outcome::Stopped:
            return "stopped";
    }
    return "?";
}

const char* strategyName(Strategy strategy) {
    switch (strategy) {
        case Strategy::Player:
            return "player";
        case Strategy::Straight:
            return "straight";
        case Strategy::Reckless:
            return "reckless";
    }
    return "?";
}

std::optional<Strategy> strategyFromName(std::string_view name) {
    for (Strategy s : {Strategy::Player, Strategy::Straight, Strategy::Reckless})
        if (name == strategyName(s)) return s;
    return std::nullopt;
}

std::optional<NeedleAnswer> needleAnswerFromName(std::string_view name) {
    if (name == "claim") return NeedleAnswer::ClaimEarned;
    if (name == "claim-closed") return NeedleAnswer::ClaimClosed;
    if (name == "decline") return NeedleAnswer::Decline;
    return std::nullopt;
}

}  // namespace playtest
