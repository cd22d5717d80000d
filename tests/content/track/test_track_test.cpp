// The scene "Test Track", built headless the way the game builds it: every piece of the shooting
// run finds what its rule reads (no missing reference logged), the needle's zone events fire
// where the drawn zones are, and a few seconds of it run without errors with every mover at work.
// Pictures down the track are written to $ARDENT_SHOTS when it is set.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/sound/clip_recipes.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/gl/window.h"
#include "engine/render/image.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_system.h"
#include "game/common/tags.h"
#include "game/run/level_end/needle_animation_events.h"
#include "game/run/player/player_health.h"
#include "game/run/shooting/bullet_pool_manager.h"
#include "game/run/shooting/shooter_number_maker.h"
#include "game/run/shooting/target_hits.h"
#include "game/run/track/gate_controller_shooting.h"
#include "game/run/track/gate_multiplier.h"
#include "game/run/track/hazard_movers.h"
#include "game/run/track/hexagon.h"
#include "game/run/track/obstacle_controller.h"
#include "game/run/track/wall.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"

namespace content {
void registerTestTrackScene(engine::World& world);
}

namespace {

namespace fs = std::filesystem;
using engine::Object;

/// The world as the game starts it (window and renderer when GL is there), with the test track.
class TestTrack : public testing::Test {
    std::unique_ptr<engine::render::Window> window_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    int logHook_ = 0;

protected:
    engine::World world;
    std::vector<std::string> errors;

    TestTrack() {
        window_ = engine::render::Window::open({"test track", 540, 960, false, false});
        if (window_) renderer_ = engine::render::Renderer::create();
        world.device().setHeadless(true);
        if (window_) world.input().setWindowSize(window_->drawableSize().x, window_->drawableSize().y);
        engine::PreferencesService::install(world, engine::Preferences::inMemory());
        engine::AudioService::install(world, content::clipRecipes());
        if (renderer_) {
            engine::render::RenderSystem::install(world, *renderer_, window_.get()).swapAfterDraw = false;
            engine::ui::UiSystem::install(world, {.draw = true, .renderer = renderer_.get()});
        } else {
            engine::ui::UiSystem::install(world, {.draw = false});
        }
        content::registerTestTrackScene(world);
        logHook_ = engine::log::subscribe([this](engine::log::Level level, std::string_view line) {
            if (level == engine::log::Level::Error) errors.emplace_back(line);
        });
    }
    ~TestTrack() override {
        engine::log::unsubscribe(logHook_);
        world.quit();
    }

    void open() {
        ASSERT_TRUE(world.loadSceneNow("Test Track"));
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.frame(1.0f / 60.0f);
            if (window_) window_->swap();
        }
    }
    template <class T>
    std::vector<T*> all() {
        return world.findObjectsOfType<T>(true);
    }
    void shot(const std::string& name) {
        const char* dir = std::getenv("ARDENT_SHOTS");
        if (!dir || !renderer_) return;
        engine::render::writePng(renderer_->readWindow(), (fs::path(dir) / name).string());
    }
};

bool triggerOn(const Object& o) {
    auto* c = o.getComponent<engine::BoxCollider>();
    return c && c->isTrigger;
}

TEST_F(TestTrack, EveryPieceFindsWhatItsRuleReads) {
    open();
    EXPECT_TRUE(errors.empty()) << errors.front();

    auto skills = all<game::GateControllerShooting>();
    ASSERT_EQ(skills.size(), 2u);
    for (auto* g : skills) {
        SCOPED_TRACE(g->object().name());
        EXPECT_TRUE(g->object().compareTag("Gate") && triggerOn(g->object()));
        EXPECT_TRUE(g->_cubeRenderer && g->_poleRenderer && g->_gateText && g->shootparticle && g->Red &&
                    g->Green);
        ASSERT_TRUE(g->Anim);
        EXPECT_TRUE(g->Anim->hasState("Pop") && g->Anim->hasState("GatePopinX"));
        // The look follows the amount: the rule dressed the panel in Green or Red at creation.
        EXPECT_EQ(g->_cubeRenderer->material, g->_skillAmount >= 0 ? *g->Green : *g->Red);
        EXPECT_EQ(g->_gateText->text, game::GateControllerShooting::labelOf(g->_skillAmount));
    }

    auto multipliers = all<game::GateMultiplier>();
    ASSERT_EQ(multipliers.size(), 2u);
    for (auto* g : multipliers) {
        // A bullet-count gate is no multiply gate to the player's rules.
        EXPECT_TRUE(g->object().compareTag(g->IsBullet ? "Gate" : "MultiplyGate") && triggerOn(g->object()));
        EXPECT_TRUE(g->Textvalue && g->ShootParticle);
        EXPECT_EQ(g->currentScale, g->object().transform().localScale());
    }
    auto pickups = all<game::RangeRew>();
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_TRUE(pickups[0]->object().compareTag("RangeGateRew") && triggerOn(pickups[0]->object()) &&
                pickups[0]->BlastParticle);

    EXPECT_NE(world.findWithTag(game::tags::Track), nullptr);
    auto hexagons = all<game::MoneyHexagonListiner>();
    ASSERT_EQ(hexagons.size(), 3u);
    for (auto* h : hexagons) {
        EXPECT_TRUE(h->object().compareTag("HexaGone") && triggerOn(h->object()));
        ASSERT_TRUE(h->hexagon && h->breakedHexagon && h->numberText && h->dollaryRb);
        EXPECT_NE(h->hexagon->getComponent<engine::render::MeshRenderer>(), nullptr);
        EXPECT_EQ(h->hexagon->transform().localScale(), glm::vec3(1.0f));  // the pulse returns to 1
        EXPECT_FALSE(h->breakedHexagon->activeSelf());
        EXPECT_EQ(h->numberText->text, std::to_string(h->hexagonValue));
        Object& dollar = h->dollaryRb->object();
        EXPECT_EQ(dollar.layer(), 18);
        EXPECT_FALSE(h->dollaryRb->isKinematic || h->dollaryRb->useGravity);
        ASSERT_NE(dollar.getComponent<game::tstScrpt>(), nullptr);
        EXPECT_FALSE(dollar.getComponent<game::tstScrpt>()->enabled());
    }

    auto walls = all<game::WallsData>();
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_TRUE(walls[0]->collider && walls[0]->collider->isTrigger && walls[0]->ValueText);
    EXPECT_GT(walls[0]->brickRigidbodies.size(), 20u);
    for (auto& brick : walls[0]->brickRigidbodies) {
        auto* box = brick->object().getComponent<engine::BoxCollider>();
        EXPECT_TRUE(brick->isKinematic && box && !box->isTrigger);
    }
}

TEST_F(TestTrack, HazardsHeartsAndPanelsAreWired) {
    open();
    EXPECT_TRUE(errors.empty()) << errors.front();

    const std::set<std::string> kinds{"hammer", "spike", "punch"};
    auto hazards = all<game::ObstacleController>();
    EXPECT_GE(hazards.size(), 9u);
    for (auto* h : hazards) {
        SCOPED_TRACE(h->object().name());
        EXPECT_TRUE(kinds.count(h->objTag));
        ASSERT_TRUE(h->col);  // found at the first frame: on the part itself
        EXPECT_FALSE(h->col->isTrigger);
        EXPECT_TRUE(h->hitParticles);
    }
    EXPECT_EQ(all<game::PendulumRotation>().size(), 1u);
    EXPECT_EQ(all<game::Rotator>().size(), 1u);
    EXPECT_EQ(all<game::SpikeRotatorX>().size(), 1u);
    EXPECT_EQ(all<game::spinner>().size(), 2u);  // the fan and the cutter
    EXPECT_EQ(all<game::SawTrap>().size(), 1u);
    EXPECT_EQ(all<game::PunchMover>().size(), 1u);
    EXPECT_EQ(all<game::PunchMove>().size(), 1u);
    EXPECT_EQ(all<game::MoveUpDownWithDelay>().size(), 1u);
    auto rows = all<game::SpikeRowMovement>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->rows.size(), 4u);
    auto* spikes = rows[0]->getComponent<game::SpikesSet>();
    ASSERT_NE(spikes, nullptr);
    EXPECT_EQ(spikes->mesh.size(), 4u * rows[0]->rows[0].size());
    // Cutters (the spike rows among them) meet the player by collision and say how far it goes back.
    auto cutters = world.findObjectsWithTag("Cutter");
    EXPECT_EQ(cutters.size(), 2u);
    for (Object* c : cutters) {
        auto* solid = c->getComponent<engine::BoxCollider>();
        EXPECT_TRUE(solid && !solid->isTrigger && c->getComponent<game::SpikesSet>());
    }
    for (const char* tag : {"CenterLine", "LimitPlayer"}) {
        Object* lane = world.findWithTag(tag);
        ASSERT_NE(lane, nullptr) << tag;
        EXPECT_TRUE(triggerOn(*lane)) << tag;
    }
    EXPECT_NE(world.findWithTag("LimitPlayer")->getComponent<game::PlayerLimitValue>(), nullptr);

    Object* player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->layer(), 11);
    auto* health = player->getComponent<game::PlayerHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->currentHealth, 3);
    EXPECT_EQ(health->heartParticles.size(), health->hearts.size());
    EXPECT_TRUE(health->heartAudioSource && health->heartHitClip);
    ASSERT_TRUE(health->RestartPanel && health->restartButton);
    EXPECT_FALSE(health->RestartPanel->activeSelf());
    EXPECT_EQ(
        health->restartButton->object().getComponentInParent<game::RestartPanelControl>()->RestartPanel.get(),
        health->RestartPanel.get());
    EXPECT_TRUE(game::ObjectMover::Instance);

    auto* hub = game::GameManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->CompletePannel && hub->CoinAnim && hub->TotalCash && hub->HexagoneAudio);
    EXPECT_FALSE(hub->CompletePannel->activeSelf() || hub->CoinAnim->activeSelf());
    auto* needle = hub->CompletePannel->getComponent<game::NeedleAnimationEvents>();
    ASSERT_NE(needle, nullptr);
    EXPECT_TRUE(needle->CashText && needle->ValueText && needle->TotalRewTxt && needle->LevelNoText);
    auto* older = hub->CompletePannel->getComponent<game::ConpletePannel>();
    ASSERT_NE(older, nullptr);
    EXPECT_TRUE(older->needle && older->MultiplierText);
}

/// The zone the gauge draws under a needle at `degrees` (positive to the left).
int drawnZone(float degrees) {
    float a = std::abs(degrees);
    return a < 16 ? 4 : a < 48 ? 3 : 2;
}

TEST_F(TestTrack, NeedleEventsFireWhereTheDrawnZonesAre) {
    open();
    auto* hub = game::GameManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    hub->CompletePannel->setActive(true);
    auto* events = hub->CompletePannel->getComponent<game::NeedleAnimationEvents>();
    Object* needle = world.findIncludingInactive("Canvas/CompletePannel/Card/Gauge/Needle");
    ASSERT_NE(needle, nullptr);
    std::set<int> seen;
    int last = 0, changes = 0;
    for (int i = 0; i < 180; ++i) {  // three seconds: more than one swing there and back
        frames(1);
        float z = needle->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        if (events->MultiplierValue == last) continue;
        last = events->MultiplierValue;
        ++changes;
        seen.insert(last);
        // The event comes within the frame the needle crosses into the zone: at most one frame's
        // travel (about 5 degrees at full swing) past the border.
        float off = 0;
        if (drawnZone(z) != last)
            for (float border : {16.0f, 48.0f}) off = std::max(off, 6.0f - std::abs(std::abs(z) - border));
        EXPECT_TRUE(drawnZone(z) == last || off > 0) << "x" << last << " at " << z << " degrees";
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_GE(changes, 8);
    if (std::getenv("ARDENT_SHOTS")) shot("test_track_needle.png");
}

TEST_F(TestTrack, RunsAFewSecondsWithoutErrors) {
    open();
    auto saws = all<game::SawTrap>();
    auto lifts = all<game::MoveUpDownWithDelay>();
    ASSERT_TRUE(saws.size() == 1 && lifts.size() == 1);
    Object* saw = &saws[0]->object();
    auto* lift = lifts[0];
    Object* block = &lift->object();
    float sawX = saw->transform().position().x, blockY = lift->startPos.y;
    float sawSpan = 0, blockRise = 0;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        sawSpan = std::max(sawSpan, std::abs(saw->transform().position().x - sawX));
        blockRise = std::max(blockRise, block->transform().localPosition().y - blockY);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(sawSpan, 3.0f);
    EXPECT_NEAR(blockRise, 2.4f, 0.01f);
    // Nothing was knocked loose: the bricks stay kinematic until bullets break the wall.
    for (auto& brick : all<game::WallsData>()[0]->brickRigidbodies) EXPECT_TRUE(brick->isKinematic);

    // Pictures down the track, the chase camera stepped from row to row.
    if (!std::getenv("ARDENT_SHOTS")) return;
    Object* camera = world.find("Main Camera");
    for (float z : {0.0f, 30.0f, 60.0f, 90.0f, 118.0f, 140.0f, 170.0f}) {
        camera->transform().setPosition({0, -8 + 14, z - 18});
        frames(2);
        shot("test_track_" + std::to_string(int(z)) + ".png");
    }
    world.findWithTag("Player")->getComponent<game::PlayerHealth>()->RestartPanel->setActive(true);
    frames(2);
    shot("test_track_restart.png");
}

}  // namespace

namespace {

TEST_F(TestTrack, RunningIntoAHazardCostsAHeart) {
    open();
    Object* player = world.findWithTag("Player");
    auto* health = player->getComponent<game::PlayerHealth>();
    // Into the spike roller's lane, stepped like the mover does, a little each physics step.
    // Lifted out of the physics for the jump, so it does not sweep through the gates on its way.
    auto* box = player->getComponent<engine::BoxCollider>();
    box->setEnabled(false);
    player->transform().setPosition({-3.6f, -8, 96});
    frames(1);
    box->setEnabled(true);
    frames(1);
    for (int i = 0; i < 40 && health->currentHealth == 3; ++i) {
        player->transform().setPosition(player->transform().position() + glm::vec3(0, 0, 0.15f));
        frames(1);
    }
    EXPECT_EQ(health->currentHealth, 2);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace

namespace {

/// Bare bullets as the pool hands them out (layer 8, a trigger box, no glyphs), to shoot the
/// track's targets by handing them to the targets' contact handlers.
struct Bullets {
    game::BulletPoolManager* pool = nullptr;

    explicit Bullets(engine::World& world) {
        Object& prefab = world.createObject("Bullet");
        prefab.setActive(false);
        prefab.setLayer(8);
        prefab.addComponent<engine::BoxCollider>().isTrigger = true;
        prefab.addComponent<game::ShooterNumberMaker>();
        Object& poolObject = world.createObject("Pool");
        poolObject.setActive(false);
        pool = &poolObject.addComponent<game::BulletPoolManager>();
        pool->bulletPrefab = prefab;
        pool->poolSize = 4;
        poolObject.setActive(true);
    }
    engine::Collider& fire(std::int32_t value) {
        Object* bullet = pool->GetBullet();
        bullet->getComponent<game::ShooterNumberMaker>()->number = value;
        return *bullet->getComponent<engine::BoxCollider>();
    }
};

TEST_F(TestTrack, ShotTargetsBreakAndTheirPiecesComeToRestOnTheTrack) {
    open();
    Bullets bullets(world);
    frames(1);
    auto hexagons = all<game::MoneyHexagonListiner>();
    game::MoneyHexagonListiner* hexagon = hexagons[0];
    ASSERT_EQ(hexagon->hexagonValue, 10);
    for (int i = 0; i < 10; ++i) hexagon->onTriggerEnter(bullets.fire(1));
    ASSERT_TRUE(hexagon->broken());
    auto* wall = all<game::WallsData>()[0];
    std::vector<glm::vec3> before;
    for (auto& brick : wall->brickRigidbodies) before.push_back(brick->transform().position());
    wall->onTriggerEnter(bullets.fire(100));
    ASSERT_TRUE(wall->broken());
    frames(180);

    // The dollar jumped out, fell and landed on the track's surface ("Track").
    auto* dollar = hexagon->dollaryRb->object().getComponent<game::tstScrpt>();
    EXPECT_TRUE(dollar->IsCollided);
    EXPECT_NEAR(dollar->transform().position().y, -8.0f, 0.6f);
    // The bricks scattered and most came to rest on the track; none sank into it.
    int moved = 0, onTrack = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        auto& brick = wall->brickRigidbodies[i];
        EXPECT_FALSE(brick->isKinematic);
        glm::vec3 p = brick->transform().position();
        moved += glm::length(p - before[i]) > 0.5f;
        if (std::abs(p.x) > 8.0f) continue;  // over the edge: into the sea, as bricks may
        ++onTrack;
        EXPECT_GT(p.y, -8.0f) << "a brick sank into the track at x " << p.x;
    }
    EXPECT_GT(moved, int(wall->brickRigidbodies.size()) / 2);
    EXPECT_GT(onTrack, int(wall->brickRigidbodies.size()) * 3 / 4);
    world.find("Main Camera")->transform().setPosition({0, -8 + 14, 128});
    frames(2);
    shot("test_track_broken.png");
}

}  // namespace
