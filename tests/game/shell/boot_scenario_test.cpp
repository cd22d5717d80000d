// The game started through its scenes on a headless world with a small hand-built main scene:
// consent -> splash -> "Ardentfall", the menu with the stored level and cash, the level-start
// event, a tap on a button that does not start the run and one on free screen that does, and the
// settings switches surviving a restart on the same preference file.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/common/sound_manager.h"
#include "game/services/analytics_manager.h"
#include "game/services/google_app_tracking.h"
#include "game/shell/boot_scenes.h"
#include "game/shell/game_manager.h"
#include "game/stage/camera_rig.h"
#include "game/stage/object_mover.h"
#include "shell_fixture.h"

namespace {

constexpr glm::vec2 kSoundButton{540, 360};  ///< screen units: the centre of the sound switch
constexpr glm::vec2 kFreeScreen{540, 1500};

/// Refs into the last built main scene, for the test to read.
struct MainScene {
    engine::Ref<game::GameManager> hub;
    engine::Ref<game::ObjectMover> mover;
    engine::Ref<engine::Object> menu, soundOn, soundOff, camera;
    engine::Ref<engine::AudioSource> music;
};

engine::Object& uiElement(engine::World& w, const char* name, engine::Object& parent, glm::vec2 centre,
                          glm::vec2 size) {
    engine::Object& o = w.createObject(name, &parent);
    auto& rect = o.addComponent<engine::ui::RectTransform>();
    rect.place({0, 0}, size, centre);  // from the parent's bottom-left corner...
    rect.pivot = {0.5f, 0.5f};         // ...to the element's centre
    return o;
}

void buildMain(engine::World& w, MainScene& out) {
    engine::Object& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    engine::Object& menu = uiElement(w, "MainMenu", canvas, {540, 960}, {1080, 1920});
    auto& cash = uiElement(w, "Cash", menu, {540, 1800}, {400, 80}).addComponent<game::Label>();
    auto& level = uiElement(w, "Level", menu, {540, 1700}, {400, 80}).addComponent<game::Label>();
    engine::Object& soundButton = uiElement(w, "SoundOn", menu, kSoundButton, {300, 150});
    auto& button = soundButton.addComponent<game::Button>();
    engine::Object& barOn = uiElement(w, "SoundBarOn", menu, {540, 200}, {100, 40});
    engine::Object& barOff = uiElement(w, "SoundBarOff", menu, {540, 200}, {100, 40});

    engine::Object& player = w.createObject("Player");
    player.setTag("Player");
    auto& mover = player.addComponent<game::ObjectMover>();
    mover.setEnabled(false);
    w.createObject("LevelSettings").addComponent<game::LevelManagerShooter>().Playerspeed = 10;
    engine::Object& camera = w.createObject("Main Camera");
    camera.transform().setPosition({0, 8, -18});
    camera.addComponent<game::CameraFollow>().followSpeedZ = 100;
    w.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
    shelltest::addAnalyticsPeers(w);
    engine::Object& sound = w.createObject("SoundManager");
    sound.addComponent<game::SoundManager>().audioSource = &sound.addComponent<engine::AudioSource>();
    auto& music = w.createObject("Music").addComponent<engine::AudioSource>();

    auto& hub = w.createObject("GameManager").addComponent<game::GameManager>();
    for (int i = 0; i < 3; ++i) hub.Levels.push_back(&w.createObject("Level" + std::to_string(i)));
    hub.MainMenu = &menu;
    hub.TotalCash = &cash;
    hub.LevelNoText = &level;
    hub.SoundBarOn = &barOn;
    hub.SoundBarOff = &barOff;
    hub.MainPlayer = &mover;
    hub.MainCamera = &camera;
    hub.audioSources = {&music};
    game::GameManager* h = &hub;
    button.onClick.bind([h] { h->onClickSettingBtns("SoundOn"); });
    out = {&hub, &mover, &menu, &barOn, &barOff, &camera, &music};
}

/// A world as the app makes it: preferences on a file, analytics beside them, the interface.
struct Game {
    engine::World world;
    MainScene main;

    explicit Game(const std::filesystem::path& folder) {
        world.device().setHeadless(true);
        world.setExecutionOrder<game::GameManager>(-100);  // the hub settles the level first
        engine::PreferencesService::install(world, engine::Preferences::open(folder / "prefs.db").value());
        game::AnalyticsRecorder::install(world, folder);
        engine::ui::UiSystem::install(world, engine::ui::UiSettings{.draw = false});
        world.registerScene("Consent", [](engine::World& w) {
            w.createObject("Consent").addComponent<GpAppTrackingg::GoogleAppTracking>();
        });
        world.registerScene("Splash", [](engine::World& w) {
            engine::Object& canvas = w.createObject("Canvas");
            canvas.addComponent<engine::ui::Canvas>();
            auto& bar = uiElement(w, "Bar", canvas, {540, 300}, {800, 40}).addComponent<game::FillImage>();
            w.createObject("Splash").addComponent<game::SplashScene>().ProgressBar = &bar;
        });
        world.registerScene("Ardentfall", [this](engine::World& w) { buildMain(w, main); });
    }
    std::string scene() const { return world.activeScene() ? world.activeScene()->name : ""; }
    void tap(glm::vec2 at) {
        world.input().pointerDown(at);
        world.frame(1.0f / 60);
        world.input().pointerUp(at);
        world.frame(1.0f / 60);
    }
};

TEST(BootScenario, FromConsentToAFreeTapAndSettingsThatOutliveARestart) {
    shelltest::ScratchDir dir;
    {
        engine::Preferences seed = engine::Preferences::open(dir.path() / "prefs.db").value();
        seed.setInt(game::prefs::TotalCash, -250);
        seed.close();
    }
    {
        Game game(dir.path());
        game.world.loadSceneNow("Consent");
        game.world.frame(1.0f / 60);
        ASSERT_EQ(game.scene(), "Splash");  // no consent service to ask: the scene hands over at once

        // Splash: the bar fills over 3 s, then "Ardentfall" loads in the background.
        engine::Ref<game::FillImage> bar = game.world.findObjectOfType<game::FillImage>();
        ASSERT_TRUE(bar);
        float lastFill = 0, seconds = 0;
        while (game.scene() == "Splash" && seconds < 5) {
            lastFill = game::fillOf(*bar);
            if (seconds < 2.9f) {
                EXPECT_LT(lastFill, 1.0f) << seconds;
            }
            game.world.frame(1.0f / 60);
            seconds += 1.0f / 60;
        }
        ASSERT_EQ(game.scene(), "Ardentfall");
        EXPECT_FLOAT_EQ(lastFill, 1.0f);
        EXPECT_GE(seconds, 3.0f);
        EXPECT_LT(seconds, 3.2f);

        // The menu: first level, the repaired cash, sound on.
        game.world.frame(1.0f / 60);
        MainScene& m = game.main;
        ASSERT_TRUE(m.hub);
        EXPECT_EQ(m.hub->LevelNoText->text, "LEVEL 01");
        EXPECT_EQ(m.hub->TotalCash->text, "250");
        EXPECT_TRUE(m.hub->Levels[0]->activeSelf());
        EXPECT_FALSE(m.hub->Levels[1]->activeSelf());
        EXPECT_TRUE(m.soundOn->activeSelf());
        EXPECT_FALSE(m.soundOff->activeSelf());

        // The level-start event, 5 s after the hub's first frame.
        shelltest::run(game.world, 4.8f);
        EXPECT_EQ(shelltest::cloudEvents(dir.path()), std::vector<std::string>{});
        shelltest::run(game.world, 0.3f);
        EXPECT_EQ(shelltest::cloudEvents(dir.path()), std::vector<std::string>{"Start_level_1"});

        // A tap on the sound switch belongs to the interface: sound goes off, the run waits.
        game.tap(kSoundButton);
        EXPECT_FALSE(m.hub->IsPlayerRun);
        EXPECT_FALSE(m.mover->enabled());
        EXPECT_FALSE(m.soundOn->activeSelf());
        EXPECT_TRUE(m.soundOff->activeSelf());
        EXPECT_FALSE(m.music->enabled());

        // A tap on free screen starts the run: the menu goes, the player moves, the camera follows.
        game.tap(kFreeScreen);
        EXPECT_TRUE(m.hub->IsPlayerRun);
        EXPECT_TRUE(m.mover->enabled());
        EXPECT_FALSE(m.menu->activeSelf());
        float startZ = m.mover->transform().position().z;
        shelltest::run(game.world, 1.0f);
        float z = m.mover->transform().position().z;
        EXPECT_NEAR(z - startZ, 10.0f, 0.3f);  // Playerspeed 10 for a second
        EXPECT_NEAR(m.camera->transform().position().z, z - 18.0f, 0.3f);
    }
    {
        Game again(dir.path());
        again.world.loadSceneNow("Ardentfall");
        again.world.frame(1.0f / 60);
        MainScene& m = again.main;
        EXPECT_EQ(engine::preferences(again.world).getInt(game::prefs::GameSounds), 1);
        EXPECT_FALSE(m.soundOn->activeSelf());
        EXPECT_TRUE(m.soundOff->activeSelf());
        EXPECT_FALSE(m.music->enabled());
        EXPECT_EQ(m.hub->TotalCash->text, "250");
    }
}

}  // namespace
