// The hub's start-up, menu and settings on a small hand-built scene without a renderer.

#include <gtest/gtest.h>

#include <span>

#include "engine/audio/audio_source.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/ui_system.h"
#include "game/common/pref_keys.h"
#include "game/services/analytics_manager.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"
#include "shell_fixture.h"

namespace {

namespace keys = game::prefs;

/// A hub with its switch bars, sources, levels and buttons; `arrange` runs before its first frame.
struct Menu {
    // Declared before the world, so the folder object outlives the recorder that writes into it.
    shelltest::ScratchDir dir;
    engine::World world;
    game::GameManager* hub = nullptr;
    game::ObjectMover* mover = nullptr;
    // The music follows the sound switch and the game sound follows the VFX switch.
    engine::AudioSource *music = nullptr, *gameSound = nullptr;

    explicit Menu(std::function<void(Menu&)> arrange = {}) {
        world.device().setHeadless(true);
        game::AnalyticsRecorder::install(world, dir.path());
        engine::ui::UiSystem::install(world, engine::ui::UiSettings{.draw = false});
        world.createObject("Analytics").addComponent<game::DruvAnalysisManager>();
        shelltest::addAnalyticsPeers(world);
        mover = &world.createObject("Player").addComponent<game::ObjectMover>();
        // Starts off, so an enabled mover later means that the hub started the run.
        mover->setEnabled(false);
        hub = &world.createObject("GameManager").addComponent<game::GameManager>();
        // Each field gets an object of its own, active from the start, so switching one cannot be
        // mistaken for another.
        for (auto* field : {&hub->SoundBarOn, &hub->SoundBarOff, &hub->VfxBarOn, &hub->VfxBarOff,
                            &hub->VibrationBaron, &hub->Vibrationbaroff, &hub->MainMenu, &hub->InfiniteTrack,
                            &hub->Infinite_Btn, &hub->LevelMode_Btn, &hub->SkinSelect_Btn,
                            &hub->MergeControl_Btn, &hub->SkinPannel, &hub->ButtonParents})
            *field = &world.createObject("menu object");
        // An open skin panel would hold back the start tap, so it begins closed. The level-mode
        // button is hidden so that the infinite track can be seen to bring it up.
        hub->SkinPannel->setActive(false);
        hub->LevelMode_Btn->setActive(false);
        // Four levels make the choice cycle through the first three.
        for (int i = 0; i < 4; ++i) hub->Levels.push_back(&world.createObject("Level" + std::to_string(i)));
        for (const char* name : {"A", "B", "C"}) world.createObject(name, hub->ButtonParents.get());
        hub->TotalCash = &world.createObject("Cash").addComponent<game::Label>();
        hub->LevelNoText = &world.createObject("LevelText").addComponent<game::Label>();
        music = &world.createObject("Music").addComponent<engine::AudioSource>();
        gameSound = &world.createObject("GameSound").addComponent<engine::AudioSource>();
        // Off here, so the hub's start-up has to turn it on.
        gameSound->setEnabled(false);
        hub->audioSources = {music};
        hub->gamesoundaudio = gameSound;
        hub->MainPlayer = mover;
        // Stored values and test-mode fields belong in this hook: the hub reads them at its start,
        // and setting them after the frame below would be too late.
        if (arrange) arrange(*this);
        world.frame(1.0f / 60);
    }
    engine::Preferences& prefs() { return engine::preferences(world); }
    bool shown(const engine::Ref<engine::Object>& o) const { return o->activeSelf(); }
    // Press and release get a frame each so that both are seen. The menu objects have no rectangle
    // on screen, so no button can claim the tap.
    void tap(glm::vec2 at = {540, 1500}) {
        world.input().pointerDown(at);
        world.frame(1.0f / 60);
        world.input().pointerUp(at);
        world.frame(1.0f / 60);
    }
};

TEST(Menu, FirstLaunchStartsWithDefaultsAndEverythingOn) {
    Menu m;
    // Nothing was stored beforehand, so the 2 and the 1 were written by the hub's start.
    EXPECT_EQ(m.prefs().getInt(keys::PannelValuesOrder), 2);
    EXPECT_EQ(m.prefs().getInt(keys::Skin0), 1);
    EXPECT_EQ(m.hub->LevelNoText->text, "LEVEL 01");
    EXPECT_EQ(m.hub->TotalCash->text, "0");
    EXPECT_TRUE(m.shown(m.hub->Levels[0]));
    EXPECT_TRUE(m.shown(m.hub->SoundBarOn) && !m.shown(m.hub->SoundBarOff));
    EXPECT_TRUE(m.shown(m.hub->VfxBarOn) && !m.shown(m.hub->VfxBarOff));
    EXPECT_TRUE(m.shown(m.hub->VibrationBaron) && !m.shown(m.hub->Vibrationbaroff));
    EXPECT_TRUE(m.music->enabled());
    EXPECT_TRUE(m.gameSound->enabled());
    EXPECT_FALSE(m.shown(m.hub->InfiniteTrack));
    EXPECT_EQ(m.world.time().targetFrameRate(), 60);
}

TEST(Menu, StoredLevelAndAttributionEventAtStart) {
    Menu m([](Menu& m) { m.prefs().setInt(keys::CurrentLevel, 3); });
    EXPECT_EQ(m.hub->LevelNo, 3);
    EXPECT_EQ(m.hub->LevelNoText->text, "LEVEL 04");
    EXPECT_TRUE(m.shown(m.hub->Levels[0]));  // 3 mod (4 - 1)
    // Just one line is expected because only one frame has run; the level-start event comes
    // seconds later.
    auto lines = shelltest::recorded(m.dir.path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].service, game::analytics::Attribution);
    EXPECT_EQ(lines[0].event, "level_4_started");
}

TEST(Menu, TestModeShowsTheScenesLevel) {
    Menu m([](Menu& m) {
        m.hub->IsTest = true;
        m.hub->LevelNo = 3;  // the last object, which the cycling rule never picks
        // Stored level 7 would show object 7 mod 3 = 1 with "LEVEL 08", so the checks below tell
        // the two sources apart.
        m.prefs().setInt(keys::CurrentLevel, 7);
    });
    EXPECT_TRUE(m.shown(m.hub->Levels[3]));
    EXPECT_FALSE(m.shown(m.hub->Levels[1]));
    EXPECT_EQ(m.hub->LevelNoText->text, "LEVEL 04");
}

TEST(Menu, TestModeWithALevelTheListLacksShowsNoneAndStillFinishesTheStart) {
    struct Case {
        int levelNo;
        std::vector<std::string> attribution;
    };
    // The attribution event depends on the number, not on an object being there: 5 is past the
    // list yet still sends level 6. Index 4 is the first one past the end, and like -1 it has no
    // event of its own.
    const Case cases[] = {{5, {"level_6_started"}}, {-1, {}}, {4, {}}};
    for (const Case& c : cases) {
        Menu m([&](Menu& m) {
            m.hub->IsTest = true;
            m.hub->LevelNo = c.levelNo;
            // Resetting the time scale is part of the start, so finding 1 afterwards shows that a
            // missing level did not cut it short.
            m.world.time().setTimeScale(0.5f);  // as a reload after a slowed moment finds it
        });
        for (auto& level : m.hub->Levels) EXPECT_FALSE(m.shown(level)) << c.levelNo;
        EXPECT_EQ(m.world.time().timeScale(), 1.0f) << c.levelNo;
        std::vector<std::string> sent;
        // Other services may write to the same record, so only attribution lines count.
        for (const auto& line : shelltest::recorded(m.dir.path()))
            if (line.service == game::analytics::Attribution) sent.push_back(line.event);
        EXPECT_EQ(sent, c.attribution) << c.levelNo;
    }
}

TEST(Menu, InfiniteTrackRequestedByTheLastRunOpensOnce) {
    Menu m([](Menu& m) { m.prefs().setInt(keys::InFiniteTrack, 1); });
    // The request is cleared as it is read, so the next start goes back to normal levels.
    EXPECT_EQ(m.prefs().getInt(keys::InFiniteTrack), 0);
    EXPECT_TRUE(m.shown(m.hub->InfiniteTrack));
    for (auto& level : m.hub->Levels) EXPECT_FALSE(m.shown(level));
    EXPECT_EQ(m.hub->LevelNoText->text, "Infinite Track");
    EXPECT_FALSE(m.shown(m.hub->Infinite_Btn) || m.shown(m.hub->SkinSelect_Btn) ||
                 m.shown(m.hub->MergeControl_Btn));
    EXPECT_TRUE(m.shown(m.hub->LevelMode_Btn));
    EXPECT_EQ(shelltest::cloudEvents(m.dir.path()), std::vector<std::string>{"PlayInfinite_Level"});
}

TEST(Menu, SettingsSwitchesStoreTheirKeyAndShowTheirBars) {
    struct Case {
        const char* name;
        std::string_view key;
        int stored;
        // Pointers to members let the table name the bars before any hub exists.
        engine::Ref<engine::Object> game::GameManager::*onBar;
        engine::Ref<engine::Object> game::GameManager::*offBar;
    };
    using G = game::GameManager;
    // The stored value means "off": the button named "SoundOn" stores 1 and silences the music,
    // while "SoundBarOff" stores 0 and brings it back.
    const Case cases[] = {
        {"SoundOn", keys::GameSounds, 1, &G::SoundBarOn, &G::SoundBarOff},
        {"SoundBarOff", keys::GameSounds, 0, &G::SoundBarOn, &G::SoundBarOff},
        {"VFX", keys::VfxOff, 1, &G::VfxBarOn, &G::VfxBarOff},
        {"VFXOff", keys::VfxOff, 0, &G::VfxBarOn, &G::VfxBarOff},
        {"VibrationOn", keys::Haptics, 1, &G::VibrationBaron, &G::Vibrationbaroff},
        {"VibrationOf", keys::Haptics, 0, &G::VibrationBaron, &G::Vibrationbaroff},
    };
    for (const Case& c : cases) {
        // Starts from the opposite value, so a switch that did nothing would fail.
        Menu m([&](Menu& m) { m.prefs().setInt(c.key, 1 - c.stored); });
        m.hub->onClickSettingBtns(c.name);
        bool off = c.stored == 1;
        EXPECT_EQ(m.prefs().getInt(c.key), c.stored) << c.name;
        EXPECT_EQ(m.shown(m.hub->*c.onBar), !off) << c.name;
        EXPECT_EQ(m.shown(m.hub->*c.offBar), off) << c.name;
        // Each source is checked only for the switch that governs it; vibration has no source to
        // check.
        if (c.key == keys::GameSounds) {
            EXPECT_EQ(m.music->enabled(), !off) << c.name;
        }
        if (c.key == keys::VfxOff) {
            EXPECT_EQ(m.gameSound->enabled(), !off) << c.name;
        }
        EXPECT_EQ(shelltest::cloudEvents(m.dir.path()), std::vector<std::string>{"OnClick_Setting_Btns"})
            << c.name;
    }
}

TEST(Menu, SettingsPanelStopsGameTimeAndPrivacyOpensTheBuildsAddress) {
    Menu m;
    // The fixture leaves this panel unset, so it is supplied before the hub opens it.
    m.hub->SettingPannel = &m.world.createObject("Settings");
    m.hub->OnClickSetting();
    EXPECT_EQ(m.world.time().timeScale(), 0);
    m.hub->OnClickSettingBack();
    EXPECT_EQ(m.world.time().timeScale(), 1);
    m.hub->OnClickPP();
    EXPECT_EQ(m.world.device().openedUrls(), std::vector<std::string>{"https://ardentfall.example/privacy"});
}

TEST(Menu, OpenPanelsHoldTheStartTapAndTheSkinShopLeavesSteeringMoreSensitive) {
    Menu m;
    m.hub->OnclickSkinSelect_Btn();
    m.tap();
    EXPECT_FALSE(m.hub->IsPlayerRun);
    m.hub->OnclickSkinSelect_BtnBack();
    // Closing the shop is what sets this speed; the run has not started yet.
    EXPECT_FLOAT_EQ(m.mover->speed, 0.024f);
    m.hub->IsTutorial = true;
    m.tap();
    EXPECT_FALSE(m.hub->IsPlayerRun);
    m.hub->IsTutorial = false;
    // The same tap works once both holds are gone, which proves that the shop and then the
    // tutorial flag held the earlier two.
    m.tap();
    EXPECT_TRUE(m.hub->IsPlayerRun);
    EXPECT_TRUE(m.mover->enabled());
    EXPECT_FALSE(m.shown(m.hub->MainMenu));
}

/// A menu object and how a moment leaves it; the fixture starts it the other way round.
struct Expected {
    engine::Ref<engine::Object> game::GameManager::*object;
    bool shown;
};

/// Gives the hub each object of `rows` the fixture lacks, set the opposite of what is expected.
void arrangeOpposite(Menu& m, std::span<const Expected> rows) {
    for (const Expected& row : rows) {
        auto& field = m.hub->*row.object;
        // Objects the fixture already made are kept and only switched, so the other references to
        // them stay valid.
        if (!field) field = &m.world.createObject("menu object");
        field->setActive(!row.shown);
    }
}

TEST(Menu, TheMergeButtonOpensTheBoardUnderTheMergeCamera) {
    using G = game::GameManager;
    // The main menu is expected to be shown, so it is hidden first and the click has to bring it
    // back.
    const Expected rows[] = {
        {&G::MergeControl, true}, {&G::MergeControl_Btn, false}, {&G::MainMenu, true},
        {&G::Hand, false},        {&G::SwipeImage, false},       {&G::Play_Btn, true},
        {&G::Purchase_Btn, true}, {&G::SkinSelect_Btn, false},   {&G::Infinite_Btn, false},
    };
    Menu m;
    // Comes after the hub's first frame, so its start-up cannot undo the opposite states.
    arrangeOpposite(m, rows);
    m.hub->MainCamera = &m.world.createObject("Camera");
    m.hub->MergeCameraPos = &m.world.createObject("MergePose");
    // The pose is away from the camera's starting point, so a match afterwards means that the
    // camera was moved there.
    m.hub->MergeCameraPos->transform().setPosition({1, 12, -20});
    m.hub->OnClickMerge();
    for (const Expected& row : rows) EXPECT_EQ(m.shown(m.hub->*row.object), row.shown);
    EXPECT_TRUE(m.hub->IsMergePanel);
    EXPECT_EQ(m.hub->MainCamera->transform().position(), glm::vec3(1, 12, -20));
    EXPECT_EQ(shelltest::cloudEvents(m.dir.path()), std::vector<std::string>{"Click_ON_MergeControl_Button"});
}

TEST(Menu, TheStartTapPutsTheMenuAndItsModeButtonsAway) {
    using G = game::GameManager;
    // Play_btn is a different member from the Play_Btn of the merge test; the start tap turns this
    // one on while the rest go away.
    const Expected rows[] = {
        {&G::Hand, false},           {&G::MainMenu, false},
        {&G::Play_btn, true},        {&G::MergeControl_Btn, false},
        {&G::SkinSelect_Btn, false}, {&G::Infinite_Btn, false},
    };
    Menu m;
    arrangeOpposite(m, rows);
    m.tap();
    // Stops here if the tap was not taken, since the rows would then only show the arranged
    // states.
    ASSERT_TRUE(m.hub->IsPlayerRun);
    for (const Expected& row : rows) EXPECT_EQ(m.shown(m.hub->*row.object), row.shown);
}

TEST(Menu, SwapChildrenSwapsValidIndexesOnly) {
    Menu m;
    auto names = [&] {
        std::string s;
        // Reads the names in child order, which is the order the swap changes: "ABC" becomes
        // "CBA".
        for (auto* c : m.hub->ButtonParents->children()) s += c->name();
        return s;
    };
    m.hub->SwapChildren(0, 2);
    EXPECT_EQ(names(), "CBA");
    // With three children, index 3 is one past the end. One bad index is enough to leave the order
    // alone, even when the other is valid.
    m.hub->SwapChildren(1, 3);
    m.hub->SwapChildren(-1, 0);
    EXPECT_EQ(names(), "CBA");
}

}  // namespace
