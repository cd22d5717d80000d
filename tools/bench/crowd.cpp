// Benchmark "crowd": the game's own crowd clash, headless with its drawing queued. A runner level
// that ends in the clash (assets/levels/runner/test/crowd-clash.json) is played from a free tap;
// the crowds are made up to 64 men and 48 enemies, and every frame from the spread until the
// winners have bobbed a second is timed (main-thread CPU): the median, the worst frame, and the
// draw calls of the busiest frame; the clash with the median frame of three gives the figures.
// Compared with the engine's "clash" figure of the same run.

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/runtime.h"
#include "bench.h"
#include "content/scenes/scenes.h"
#include "engine/core/log.h"
#include "engine/storage/preferences_service.h"
#include "game/common/pref_keys.h"
#include "game/runner/crowds.h"
#include "game/runner/trigger_controller.h"
#include "temp_folder.h"

namespace bench {
namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr size_t kMen = 64, kEnemies = 48;

/// The runtime's frame, as the game runs it.
void frame(app::Runtime& runtime) {
    runtime.pumpWindow();
    runtime.world().frame(kFrame);
    runtime.swap();
}

/// Fills `list` with hidden copies of its first figure, parented alike, up to `count`.
void makeUp(engine::World& w, std::vector<engine::Ref<engine::Object>>& list, size_t count) {
    if (list.empty() || !list[0]) return;
    engine::Object& first = *list[0];
    while (list.size() < count) {
        engine::Object& copy = w.clone(first, first.parent());
        copy.setActive(false);
        list.emplace_back(copy);
    }
}

/// One clash, played through: the frames' main-thread CPU in us, what was removed, the most draw
/// calls of a frame. Empty (with the reason printed) when it could not be played.
struct Round {
    std::vector<double> micros;
    int removed = 0, draws = 0;
    double median = 0, worst = 0;
};

std::optional<Round> playClash() {
    tools::TempFolder folder("ardentfall-bench-crowd");
    app::RuntimeSettings settings;
    settings.headless = true;
    settings.prefsFile = folder / "prefs.db";
    auto runtime = app::Runtime::start(settings);
    if (!runtime) {
        fmt::print("crowd: not measured (the game did not start)\n");
        return std::nullopt;
    }
    engine::World& world = runtime->world();
    engine::preferences(world).setInt(game::prefs::RunMode, 1);
    content::registerRunnerTrialScene(world, "Crowd Bench", "test/crowd-clash.json");
    world.loadSceneNow("Crowd Bench");
    game::PlayerCrowd* crowd = nullptr;
    for (int i = 0; i < 120 && !(crowd && game::EnemyCreator::Instance && crowd->spawnClone > 0); ++i) {
        frame(*runtime);
        crowd = world.findObjectOfType<game::PlayerCrowd>();
    }
    game::EnemyCreator* enemies = game::EnemyCreator::Instance.get();
    if (!crowd || !enemies) {
        fmt::print("crowd: not measured (no clash in the level)\n");
        return std::nullopt;
    }
    makeUp(world, crowd->AllEnemies, kMen);
    makeUp(world, enemies->AllEnemies, kEnemies);
    // The free tap that starts the run; the runner keeps to the middle and stops at the clash.
    engine::Input& input = world.input();
    glm::vec2 at{input.screenWidth() * 0.5f, input.screenHeight() * 0.42f};
    input.pointerMove(at);
    input.pointerDown(at);
    frame(*runtime);
    input.pointerUp(at);
    for (int i = 0; i < 60 * 30 && !crowd->spread(); ++i) frame(*runtime);
    if (!crowd->spread()) {
        fmt::print("crowd: not measured (the runner never reached the clash)\n");
        return std::nullopt;
    }
    Round round;
    int ended = -1;
    for (int i = 0; i < 60 * 30 && (ended < 0 || i < ended + 60); ++i) {
        double start = threadSeconds();
        frame(*runtime);
        round.micros.push_back((threadSeconds() - start) * 1e6);
        round.draws = std::max(round.draws, runtime->drawing().lastStats().drawCalls);
        if (ended < 0 && crowd->IsComplete) ended = i;
    }
    round.removed = int(kMen - crowd->AllEnemies.size() + kEnemies - enemies->AllEnemies.size());
    round.worst = *std::max_element(round.micros.begin(), round.micros.end());
    round.median = median(round.micros);
    runtime.reset();
    return round;
}

}  // namespace

/// Three clashes; the figures are those of the one with the median frame.
void crowd(Results& results) {
    const int rounds = 3;
    std::vector<Round> played;
    for (int i = 0; i < rounds; ++i) {
        std::optional<Round> round = playClash();
        if (!round) return;
        played.push_back(std::move(*round));
    }
    std::sort(played.begin(), played.end(),
              [](const Round& a, const Round& b) { return a.median < b.median; });
    const Round& mid = played[played.size() / 2];
    fmt::print("crowd: {:.1f} us/frame ({} men, {} removed; worst {:.0f} us)\n", mid.median, kMen + kEnemies,
               mid.removed, mid.worst);
    fmt::print("crowd draw calls: {} (the busiest frame, {} men drawn instanced; median of {})\n", mid.draws,
               kMen + kEnemies, rounds);
    if (results.clashMicros && *results.clashMicros > 0)
        printRatio("crowd/clash", mid.median / *results.clashMicros, 1.5);
    if (mid.median > 0) printRatio("crowd worst/median", mid.worst / mid.median, 3);
}

}  // namespace bench
