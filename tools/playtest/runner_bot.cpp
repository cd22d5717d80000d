#include "playtest/runner_bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/rect_transform.h"
#include "game/common/pref_keys.h"
#include "game/common/tags.h"
#include "game/common/ui_types.h"
#include "game/runner/jumps_and_props.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/runner/trigger_controller.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"
#include "platform/local/local_ad_network.h"

namespace playtest {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kBootSeconds = 10.0f;
constexpr float kSettleSeconds = 0.5f;       ///< after the runner's scene is up, before the delay
constexpr float kLookAheadUnits = 42.0f;     ///< world units ahead the bot reads the track
constexpr float kBehindUnits = 0.5f;         ///< a piece this far behind the runner's front still counts
constexpr float kClearanceUnits = 0.35f;     ///< margin kept around a piece, world units
constexpr float kLaneLimit = 7.6f;           ///< the runner's lane outside limit zones
constexpr float kMaxFingerStep = 36.0f;      ///< screen units a finger travels in one frame
constexpr float kFingerMargin = 90.0f;       ///< screen units kept from the screen's sides
constexpr float kDeadZoneUnits = 0.12f;      ///< closer than this to the lane: the finger rests
constexpr float kLateralShare = 0.8f;        ///< of the finger's top speed, for the sideways reach
constexpr float kBladeCost = 20.0f;          ///< what a pass by a blade is counted to cost the number...
constexpr double kBladeShare = 0.3;          ///< ...or this share of it, the larger
constexpr float kMoveCost = 0.02f;           ///< score a lane loses per unit of sideways travel
constexpr float kPanelSettleSeconds = 1.0f;  ///< the level-end panel's entrance
constexpr float kBankWaitSeconds = 25.0f;    ///< from the decline to the bank's reload at most
constexpr double kLost = -1e12;
constexpr float kRowDepthUnits = 1.0f;         ///< pieces whose fronts lie this close are one row
constexpr float kPathStepSeconds = 1.0f / 30;  ///< spacing of the moments a crossing is checked at ///< the
                                               ///< score of a lane that ends the run

void frameOfGame(app::Runtime& runtime) {
    runtime.pumpWindow();
    runtime.world().frame(kFrameSeconds);
    runtime.swap();  // also without the world drawn: the interface's frame must be shown to be let go
}

int framesFor(float seconds) { return std::max(1, int(std::lround(seconds / kFrameSeconds))); }

bool shown(const engine::Ref<engine::Object>& object) { return object && object->activeInHierarchy(); }

std::optional<glm::vec2> centreOf(const engine::Object* element) {
    if (!element || !element->activeInHierarchy()) return std::nullopt;
    engine::ui::ElementFrame f = engine::ui::frameOf(*element);
    return glm::vec2(f.toScreen * glm::vec4(f.center(), 0, 1));
}

engine::Bounds boundsOf(const engine::Object& object) {
    bool first = true;
    engine::Bounds box{object.transform().position() - glm::vec3(1),
                       object.transform().position() + glm::vec3(1)};
    for (engine::Collider* c : object.getComponentsInChildren<engine::Collider>()) {
        if (!c->inWorld()) continue;
        engine::Bounds b = c->bounds();
        box = first ? b : engine::Bounds{glm::min(box.min, b.min), glm::max(box.max, b.max)};
        first = false;
    }
    return box;
}

/// The runner's body box, which meets the pieces (the probes at its sides do not). A box sized
/// negative along x still spans its width.
engine::Bounds bodyOf(const game::Number& number) {
    glm::vec3 p = number.transform().position();
    engine::BoxCollider* box = number.AllNumberCollider.get();
    if (!box || !box->inWorld()) return {p - glm::vec3(1.25f, 0, 0.5f), p + glm::vec3(1.25f, 2.8f, 0.5f)};
    engine::Bounds b = box->bounds();
    return {glm::min(b.min, b.max), glm::max(b.min, b.max)};
}

/// What meeting a piece does to the runner's number.
enum class Effect { Add, Subtract, Multiply, Collect, Wear, Blade, Advert };

struct RunnerPiece {
    engine::Ref<engine::Object> object;
    Effect effect;
    double amount = 0;
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
};

/// The pieces of the runner's shown track, their boxes taken once (none of them moves along z; a
/// blade's box is its whole sweep).
std::vector<RunnerPiece> scan(engine::World& world) {
    std::vector<RunnerPiece> out;
    auto add = [&](engine::Object& o, Effect e, double amount, engine::Bounds b) {
        if (!o.activeInHierarchy()) return;
        out.push_back({engine::Ref<engine::Object>(o), e, amount, b.min.x, b.max.x, b.min.z, b.max.z});
    };
    for (auto* gate : world.findObjectsOfType<game::GateController>())
        add(gate->object(), gate->IsGreen ? Effect::Add : Effect::Subtract, gate->Value,
            boundsOf(gate->object()));
    for (engine::Object* o : world.findObjectsWithTag(game::tags::Multiply))
        add(*o, Effect::Multiply, 2, boundsOf(*o));
    for (engine::Object* o : world.findObjectsWithTag(game::tags::TwoX))
        if (auto* f = o->getComponent<game::MuliplicationValue>())
            add(*o, Effect::Multiply, f->valuemultiplierfloat, boundsOf(*o));
    for (auto* number : world.findObjectsOfType<game::NumberValue>())
        if (!number->IsPlayer)
            add(number->object(), Effect::Collect, number->Value, boundsOf(number->object()));
    for (auto* block : world.findObjectsOfType<game::ReduceAbleObject>())
        add(block->object(), Effect::Wear, block->Value, boundsOf(block->object()));
    for (auto* blade : world.findObjectsOfType<game::CutterAnim>()) {
        engine::Bounds b = boundsOf(blade->object());
        float reach = std::abs(blade->max_pos.x);
        float centre = blade->object().parent() ? blade->object().parent()->transform().position().x
                                                : (b.min.x + b.max.x) * 0.5f;
        b.min.x = centre - reach - 0.3f;
        b.max.x = centre + reach + 0.3f;
        add(blade->object(), Effect::Blade, kBladeCost, b);
    }
    // The magnet asks for an advert first: a player who wants none steers round it.
    for (engine::Object* o : world.findObjectsWithTag(game::tags::Magnet))
        add(*o, Effect::Advert, 1, boundsOf(*o));
    std::sort(out.begin(), out.end(),
              [](const RunnerPiece& a, const RunnerPiece& b) { return a.zMin < b.zMin; });
    return out;
}

/// The number a runner of `value` keeps after meeting the piece; kLost when the run ends there.
double meet(const RunnerPiece& p, double value) {
    switch (p.effect) {
        case Effect::Add:
            return value + p.amount;
        case Effect::Subtract:
            return value <= p.amount ? kLost : value - p.amount;
        case Effect::Multiply:
            return std::trunc(value * p.amount);
        case Effect::Collect:
            return p.amount < value ? value + p.amount : kLost;  // an equal number may still stand solid
        case Effect::Wear:
            return value <= p.amount ? kLost : value - p.amount;
        case Effect::Blade: {
            // A blade holds the runner while it cuts: the longer the number, the longer it cuts.
            double cut = std::max(double(p.amount), value * kBladeShare);
            return value <= cut ? kLost : value - cut;
        }
        case Effect::Advert:
            return value - p.amount * 0.5;
    }
    return value;
}

class RunnerBot {
public:
    RunnerBot(app::Runtime& runtime, const BotSettings& settings)
        : runtime_(runtime), world_(runtime.world()), settings_(settings) {}

    RunResult play(int delayFrames);

private:
    void frame();
    void tap(glm::vec2 at);
    std::optional<glm::vec2> freePoint() const;
    bool fullScreenAdvertUp() const;
    void steer();
    float chooseLane();
    void answerPanel();

    app::Runtime& runtime_;
    engine::World& world_;
    BotSettings settings_;
    std::vector<RunnerPiece> pieces_;
    struct Zone {
        float zMin, zMax, left, right;
    };
    std::vector<Zone> zones_;  ///< the lane limits along the track
    engine::Ref<game::GameManager> hub_;
    engine::Ref<game::Number> number_;
    engine::Ref<game::TriggerController> trigger_;
    engine::Ref<game::ObjectMover> mover_;
    bool fingerDown_ = false, releaseNext_ = false;
    glm::vec2 fingerAt_{0};
    int panelFrames_ = 0;
    bool declined_ = false;
    bool recording_ = false;
    RunResult result_;
};

void RunnerBot::frame() {
    const double before = threadMicros();
    frameOfGame(runtime_);
    const double spent = threadMicros() - before;
    if (releaseNext_) {
        world_.input().pointerUp(fingerAt_);
        fingerDown_ = releaseNext_ = false;
    }
    if (recording_) {
        result_.frameMicros.push_back(spent);
        ++result_.frames;
    }
}

void RunnerBot::tap(glm::vec2 at) {
    if (fingerDown_) {
        world_.input().pointerUp(fingerAt_);
        fingerDown_ = false;
        frame();
    }
    world_.input().pointerMove(at);
    world_.input().pointerDown(at);
    fingerDown_ = true;
    fingerAt_ = at;
    releaseNext_ = true;
}

std::optional<glm::vec2> RunnerBot::freePoint() const {
    const engine::Input& input = world_.input();
    glm::vec2 centre = startTapPoint(input);
    for (float dy : {0.0f, -180.0f, 180.0f, -360.0f, 360.0f})
        for (float dx : {0.0f, -200.0f, 200.0f, -380.0f, 380.0f}) {
            glm::vec2 p = centre + glm::vec2(dx, dy);
            if (!game::pointerOverUi(world_, p)) return p;
        }
    return std::nullopt;
}

bool RunnerBot::fullScreenAdvertUp() const {
    auto* network = platform::local::LocalAdNetwork::of(world_);
    return network && network->fullScreen().has_value();
}

RunResult RunnerBot::play(int delayFrames) {
    for (int i = framesFor(kSettleSeconds) + std::max(0, delayFrames); i > 0; --i) frame();
    hub_ = game::GameManager::Instance.get();
    number_ = game::Number::Instance.get();
    trigger_ = game::TriggerController::Instance.get();
    mover_ = number_ ? number_->getComponent<game::ObjectMover>() : nullptr;
    std::int32_t startCash = engine::preferences(world_).getInt(game::prefs::TotalCash);
    if (!hub_ || !number_ || !trigger_ || !mover_) {
        result_.outcome = Outcome::Failed;
        result_.reason = "no runner in this scene";
        return result_;
    }
    pieces_ = scan(world_);
    for (auto* zone : world_.findObjectsOfType<game::PlayerLimitValue>()) {
        engine::Bounds b = boundsOf(zone->object());
        zones_.push_back({b.min.z, b.max.z, zone->Left, zone->Right});
    }
    if (settings_.trace)
        for (auto* level : world_.findObjectsOfType<game::LevelManager>())
            engine::log::info("playtest: level shown: {} ({} pieces)", level->object().name(),
                              pieces_.size());
    for (int attempt = 0; attempt < 10 && !hub_->IsPlayerRun; ++attempt) {
        auto at = freePoint();
        if (!at) break;
        tap(*at);
        frame();
        frame();
    }
    if (!hub_->IsPlayerRun) {
        result_.outcome = Outcome::Failed;
        result_.reason = "the start tap was not taken";
        return result_;
    }
    double startTime = world_.time().timeAsDouble();
    recording_ = true;
    bool panelSeen = false;
    std::optional<Outcome> outcome;
    const int frameCap = framesFor(settings_.timeoutSeconds * 3);
    while (!outcome) {
        if (number_) result_.number = number_->number;
        if (hub_ && shown(hub_->CompletePannel)) {
            if (!panelSeen) result_.numberAtPanel = result_.number;
            panelSeen = true;
        }
        if (hub_ && shown(hub_->CoinAnim) && panelSeen) {
            outcome = Outcome::Completed;
            break;
        }
        if (!hub_ || !number_) {
            // The scene loaded again: after the panel, the bank's reload; before it, a lost run.
            outcome = panelSeen ? Outcome::Completed : Outcome::Failed;
            if (!panelSeen) result_.reason = "the scene reloaded";
            break;
        }
        if (trigger_ && trigger_->IsFail && !panelSeen) {
            outcome = Outcome::Failed;
            glm::vec3 at = number_->transform().position();
            result_.reason = number_->number <= 0 ? "number used up"
                             : at.y < -12         ? "fell off the track"
                                                  : "hit a greater number";
            result_.reason += fmt::format(" at z {:.0f}", at.z);
            break;
        }
        if (world_.time().timeAsDouble() - startTime > settings_.timeoutSeconds ||
            result_.frames >= frameCap) {
            outcome = Outcome::TimedOut;
            result_.reason = "timed out";
            break;
        }
        answerPanel();
        steer();
        frame();
        if (settings_.afterFrame && settings_.afterFrame()) {
            outcome = Outcome::Stopped;
            result_.reason = "stopped by its watcher";
            break;
        }
    }
    recording_ = false;
    result_.outcome = *outcome;
    result_.seconds = float(world_.time().timeAsDouble() - startTime);
    result_.cashBanked = engine::preferences(world_).getInt(game::prefs::TotalCash) - startCash;
    return result_;
}

void RunnerBot::answerPanel() {
    if (declined_ || !hub_ || !shown(hub_->CompletePannel) || fullScreenAdvertUp() || releaseNext_) return;
    if (++panelFrames_ < framesFor(kPanelSettleSeconds)) return;
    for (const char* name : {"SliderPanel/NoThanks_Btn", "NeedlePanel/NoThanks_Btn"})
        if (auto at = centreOf(hub_->CompletePannel->find(name))) {
            tap(*at);
            declined_ = true;
            return;
        }
}

float RunnerBot::chooseLane() {
    game::ObjectMover& mover = *mover_;
    glm::vec3 p = mover.transform().position();
    engine::Bounds body = bodyOf(*number_);
    float left = p.x - body.min.x, right = body.max.x - p.x;
    float speed = std::max(1.0f, mover.isFinish ? mover.moveSpeed * 1.5f : mover.moveSpeed);
    const float lateral = kLateralShare * kMaxFingerStep * mover.speed / kFrameSeconds;
    auto xAt = [&](float target, float t) {
        return p.x + std::clamp(target - p.x, -lateral * t, lateral * t);
    };
    double value = game::NumberValue::Instacne ? game::NumberValue::Instacne->Value : number_->number;
    std::vector<const RunnerPiece*> ahead;
    for (const RunnerPiece& piece : pieces_)
        if (shown(piece.object) && piece.zMax >= body.min.z - kBehindUnits &&
            piece.zMin <= p.z + kLookAheadUnits)
            ahead.push_back(&piece);
    // The body's reach to either side of the runner's x for a number: its box by digit count, at
    // the runner's scale for it. The body widens the moment a gain adds a digit.
    auto reach = [&](double v) -> std::pair<float, float> {
        if (v < 10) return {left, right};
        std::int32_t n = std::int32_t(std::min(v, 2e9));
        const game::ColliderBand& band = n >= 1000  ? game::kRunnerColliderBands.thousands
                                         : n >= 100 ? game::kRunnerColliderBands.hundreds
                                                    : game::kRunnerColliderBands.tens;
        float scale = game::runnerScaleFor(n);
        float half = std::abs(band.sizeX.value_or(1.0f)) * scale * 0.5f,
              centre = band.centerX.value_or(0.0f) * scale;
        return {half - centre, half + centre};
    };
    // Whether a runner of number `v` steering for `target` meets the piece while level with it:
    // by a margin kept for what harms, and only by a real overlap for what it gains.
    // The lane where a piece lies: a limit zone's, else what leaving the zone the runner stands in
    // gives it, else the lane it has now.
    bool inZone = false;
    for (const Zone& zone : zones_) inZone |= p.z >= zone.zMin && p.z <= zone.zMax;
    auto laneAt = [&](float z) -> std::pair<float, float> {
        for (const Zone& zone : zones_)
            if (z >= zone.zMin && z <= zone.zMax) return {zone.left, zone.right};
        if (inZone) return {-kLaneLimit, kLaneLimit};
        return {mover.SwapLeftLimit, mover.SwapRightLimit};
    };
    auto meets = [&](const RunnerPiece& piece, double v, float target) {
        float from = std::max(0.0f, (piece.zMin - body.max.z) / speed);
        float to = (piece.zMax - body.min.z) / speed;
        auto [l, r] = reach(v);
        float margin = meet(piece, v) >= v ? -kClearanceUnits : kClearanceUnits;
        auto [laneLeft, laneRight] = laneAt(piece.zMin);
        for (float t = from; t <= to + 1e-4f; t += kPathStepSeconds) {
            float x = std::clamp(xAt(target, t), laneLeft, laneRight);
            if (x + r + margin > piece.xMin && x - l - margin < piece.xMax) return true;
        }
        return false;
    };
    auto score = [&](float target) {
        double v = value;
        // A row of pieces side by side is met at once: what it takes is weighed against the number
        // the runner brings to the row, before what the row gives it.
        for (size_t i = 0; i < ahead.size();) {
            size_t end = i;
            while (end < ahead.size() && ahead[end]->zMin < ahead[i]->zMin + kRowDepthUnits) ++end;
            const double before = v;
            for (size_t k = i; k < end; ++k) {
                const RunnerPiece& piece = *ahead[k];
                if (!meets(piece, before, target)) continue;
                if (meet(piece, before) <= kLost / 2) return kLost + double(piece.zMin);  // later is better
            }
            for (size_t k = i; k < end; ++k)
                if (meets(*ahead[k], before, target)) v = std::max(1.0, meet(*ahead[k], v));
            i = end;
        }
        return v - kMoveCost * std::abs(target - p.x);
    };
    return std::clamp(bestLane(p.x, kLaneLimit, 1e-6, score), mover.SwapLeftLimit, mover.SwapRightLimit);
}

void RunnerBot::steer() {
    if (settings_.strategy == Strategy::Straight) return;
    game::ObjectMover* mover = mover_.get();
    bool running = mover && mover->enabled() && mover->speed > 0 && trigger_ && !trigger_->Iscomplete &&
                   !trigger_->IsFail;
    if (!running || fullScreenAdvertUp()) {
        if (fingerDown_ && !releaseNext_) releaseNext_ = true;
        return;
    }
    if (releaseNext_) return;
    float x = mover->transform().position().x;
    float target = chooseLane();
    if (settings_.trace && world_.time().frameCount() % 15 == 0)
        engine::log::info("playtest: z {:.1f} x {:.2f} -> lane {:.2f}, number {}",
                          mover->transform().position().z, x, target, number_ ? number_->number : 0);
    float gap = target - x;
    if (std::abs(gap) < kDeadZoneUnits) return;
    if (!fingerDown_) {
        auto at = freePoint();
        if (!at) return;
        world_.input().pointerMove(*at);
        world_.input().pointerDown(*at);
        fingerDown_ = true;
        fingerAt_ = *at;
        return;
    }
    float step = std::clamp(gap / mover->speed, -kMaxFingerStep, kMaxFingerStep);
    float next = fingerAt_.x + step;
    if (next < kFingerMargin || next > world_.input().screenWidth() - kFingerMargin) {
        releaseNext_ = true;
        return;
    }
    fingerAt_.x = next;
    world_.input().pointerMove(fingerAt_);
    result_.steered = true;
}

}  // namespace

std::unique_ptr<app::Runtime> startRunner(const SessionSettings& session, const RunnerStart& start) {
    SessionSettings s = session;
    s.level = start.endless ? 0 : start.level;
    auto runtime = startLevel(s);
    if (!runtime) return nullptr;
    engine::World& world = runtime->world();
    // The main scene's first frame reads (and clears) the endless flag: let it pass first.
    stepUntil(
        *runtime, [] { return false; }, kSettleSeconds);
    engine::Preferences& prefs = engine::preferences(world);
    prefs.setInt(game::prefs::RunMode, 1);
    if (start.endless) prefs.setInt(game::prefs::InFiniteTrack, 1);
    if (!world.loadScene(std::string(s.scene))) return nullptr;
    engine::Ref<game::GameManager> before(game::GameManager::Instance.get());
    bool up = stepUntil(
        *runtime, [&] { return !before && game::Number::Instance && game::TriggerController::Instance; },
        kBootSeconds);
    if (!up) {
        engine::log::error("playtest: the runner's scene did not come up");
        return nullptr;
    }
    return runtime;
}

int runnerLevelCount(engine::World& world) {
    auto* hub = world.findObjectOfType<game::GameManager>(true);
    if (!hub || !game::Number::Instance) return 0;
    // The last level object is the runner's test track, which only test mode shows.
    return std::max(0, int(hub->Levels.size()) - 1);
}

bool hasRunnerEndless(engine::World& world) {
    auto* hub = world.findObjectOfType<game::GameManager>(true);
    return hub && game::Number::Instance && hub->InfiniteTrack;
}

RunResult playRunner(app::Runtime& runtime, const BotSettings& settings, int delayFrames) {
    RunnerBot bot(runtime, settings);
    return bot.play(delayFrames);
}

}  // namespace playtest
