// The home screen and the run's panels in the real main scene, headless: every panel keeps its
// buttons clear of the advert banner and its text inside its rects, has a way out that closes
// it, carries its title on a ribbon across its card's top edge, and the skin shop, the upgrade shop and the
// revive offer follow their rules.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/content.h"
#include "content/panels/numerals_panel.h"
#include "content/panels/revive_panel.h"
#include "content/panels/skins_panel.h"
#include "content/panels/ui_build.h"
#include "content/panels/upgrade_shop.h"
#include "content/sound/clip_recipes.h"
#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/common/panel_exit.h"
#include "game/common/pref_keys.h"
#include "game/progression/merge_3d_control.h"
#include "game/progression/new_skin_filler.h"
#include "game/progression/pop_up_pannels.h"
#include "game/run/player/number_player.h"
#include "game/run/player/player_health.h"
#include "game/run/shooting/player_shoot_controller.h"
#include "game/services/ad_controller.h"
#include "game/services/cross_promotion.h"
#include "game/services/plugin_callbacks_manager.h"
#include "game/shell/game_manager.h"
#include "game/stage/object_mover.h"
#include "platform/clock.h"
#include "platform/local/local_ad_network.h"
#include "support/scratch_dir.h"

namespace {

namespace eui = engine::ui;
namespace keys = game::prefs;
using engine::Object;

/// Screen units the adaptive banner takes at the bottom (platform/local/local_ad_overlay.cpp).
constexpr float kBannerTop = 170;

// Base fixture for the tests below: a headless world with its services installed but no scene
// loaded yet. Tests seed the preferences first and then call open(), so the scene is built from
// the stored values they chose.
class MainScene : public ::testing::Test {
protected:
    engine::World world;

    // The services go in before any scene is loaded, because the main scene's objects use
    // preferences, audio and the interface as they come up. Preferences live in memory, so nothing
    // stored by one test reaches the next.
    void SetUp() override {
        world.device().setHeadless(true);
        engine::PreferencesService::install(world, engine::Preferences::inMemory());
        engine::AudioService::install(world, content::clipRecipes());
        eui::UiSystem::install(world, {.draw = false});
        content::registerScenes(world);
    }
    void TearDown() override { world.quit(); }

    engine::Preferences& prefs() { return engine::preferences(world); }
    // Dereferences the manager's instance, so it may be called only after open() has loaded the
    // scene and checked that the instance exists.
    game::GameManager& hub() { return *game::GameManager::Instance; }

    // Loads the main scene and runs three frames so it can settle before a test looks at it.
    // Calling it again loads the scene afresh while the preferences stay, which the tests that
    // need a clean set of panels rely on.
    void open() {
        ASSERT_TRUE(world.loadScene("Ardentfall"));
        frames(3);
        ASSERT_TRUE(game::GameManager::Instance);
    }
    // Runs the world by fixed steps of a sixtieth of a second, so the game time that passes in a
    // test depends on the frame count and not on the speed of the machine.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(1.0f / 60.0f);
    }
    // Turns game time into frames and adds one so that the wait reaches past the given moment: 1.0
    // gives 60 + 1 = 61 frames. Calls add up, since the world's time carries on between them.
    void seconds(float s) { frames(int(s * 60.0f) + 1); }
    // Reaches hidden objects too, which most panels are until they are opened. press() uses the
    // other lookup on purpose, as a player can't press what isn't shown.
    Object& find(const std::string& name) {
        Object* o = world.findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Presses a button as a player would: it must be shown and must accept the click, then two
    // frames let the consequences begin. Several panels call their way out "NoThanks_Btn", so the
    // lookup among shown objects is what picks the one on the open panel.
    void press(const std::string& name) {
        Object* o = world.find(name);
        ASSERT_NE(o, nullptr) << name << " is not shown";
        auto* b = o->getComponent<eui::Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->click()) << name;
        frames(2);
    }
};

// --- Layout: every panel, above the banner, text inside, a way out ---

template <class T>
void collect(Object& o, std::vector<T*>& out) {
    // A hidden object takes its whole subtree with it, so text or buttons that are not on show are
    // left out of the layout checks. A test that wants them measured has to activate them first.
    if (!o.activeSelf()) return;
    // A disabled component is skipped, but the walk still goes on into the object's children.
    if (auto* c = o.getComponent<T>(); c && c->isActiveAndEnabled()) out.push_back(c);
    for (Object* child : o.children()) collect(*child, out);
}

/// Em width of one line of text in the interface font.
float emWidth(eui::FontAtlas& atlas, const std::string& text) { return atlas.layoutText(text).size.x; }

// Checks each visible button and text of a panel against the screen and the font. The checks are
// EXPECTs, so one run reports all the misfits of a panel together.
void expectLaidOutWell(Object& panel, eui::FontAtlas& atlas, float screenHeight) {
    std::vector<eui::Button*> buttons;
    collect(panel, buttons);
    for (eui::Button* b : buttons) {
        // Corners in screen units with y growing upwards: the banner lies at the bottom, so a
        // button is clear of it when its lower corner is at or above the banner's top.
        auto [lo, hi] = b->getComponent<eui::RectTransform>()->screenRect();
        std::string name = panel.name() + "/" + b->object().name();
        EXPECT_GE(lo.y, kBannerTop) << name << " lies under the banner";
        EXPECT_GE(lo.x, 0) << name;
        EXPECT_LE(hi.x, 1080) << name;
        EXPECT_LE(hi.y, screenHeight) << name;
        glm::vec2 size = hi - lo;
        // The shorter side is what counts: a button 600 wide and 100 high is still too small to
        // hit.
        EXPECT_GE(std::min(size.x, size.y), 130) << name << " is too small a target for a finger";
        // A button without a label has no text to fit, so its rectangle is all there is to check.
        if (b->label.empty()) continue;
        // A tall button stacks its icon over the label; a wide one puts it at the label's left.
        bool tall = size.y > size.x * 0.8f;
        // The width left for the label: an advert mark takes a square as wide as the button is
        // high, and a side icon takes 1.4 times the label size. A button 400 by 100 with both, at
        // label size 50, leaves 400 - 100 - 70 = 230. At 200 by 200 it counts as tall, and its
        // icon costs no width.
        float room = size.x - (b->advert ? size.y : 0) - (b->icon && !tall ? b->labelSize * 1.4f : 0);
        EXPECT_LE(emWidth(atlas, b->label) * b->labelSize, room) << name << " \"" << b->label << "\"";
    }
    std::vector<eui::Text*> texts;
    collect(panel, texts);
    for (eui::Text* t : texts) {
        if (t->text.empty()) continue;
        // Text is measured in ems and scaled by the font size as it is now, after any shrinking to
        // fit. The two extra units absorb rounding.
        float width = t->getComponent<eui::RectTransform>()->size().x;
        EXPECT_LE(emWidth(atlas, t->text) * t->fontSize, width + 2)
            << panel.name() << "/" << t->object().name() << " \"" << t->text << "\"";
    }
}

/// Whether two screen rectangles overlap.
bool overlap(std::pair<glm::vec2, glm::vec2> a, std::pair<glm::vec2, glm::vec2> b) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: spans 0 to 100
    // and 100 to 200 fail at 100 < 100.
    return a.first.x < b.second.x && b.first.x < a.second.x && a.first.y < b.second.y &&
           b.first.y < a.second.y;
}

/// A titled card: its ribbon straddles the card's top edge, centred, and overhangs both sides, or,
/// narrower than the card, leaves the way out at the card's corner clear; the title lies within the
/// ribbon, under the names the game finds them by.
void expectTitledCard(Object& panel, const char* cardPath, const char* wayOut = nullptr) {
    SCOPED_TRACE(panel.name() + "/" + cardPath);
    // The path is followed down from the panel, so "Slide/Card" finds a card that sits inside a
    // sliding parent.
    Object* card = panel.find(cardPath);
    ASSERT_NE(card, nullptr);
    Object* ribbon = card->find("Ribbon");
    ASSERT_NE(ribbon, nullptr);
    Object* title = ribbon->find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getComponent<eui::Text>(), nullptr);
    auto [cardLo, cardHi] = card->getComponent<eui::RectTransform>()->screenRect();
    auto [ribbonLo, ribbonHi] = ribbon->getComponent<eui::RectTransform>()->screenRect();
    auto [titleLo, titleHi] = title->getComponent<eui::RectTransform>()->screenRect();
    EXPECT_LT(ribbonLo.y, cardHi.y);
    EXPECT_GT(ribbonHi.y, cardHi.y);
    // The sums of the left and right edges are twice the centres, so a tolerance of 2 lets the
    // centres differ by one unit.
    EXPECT_NEAR(ribbonLo.x + ribbonHi.x, cardLo.x + cardHi.x, 2.0f) << "the ribbon is centred";
    // A ribbon narrower than its card need not overhang, but then it shares the top edge with
    // whatever sits in the corner. A ribbon of exactly the card's width goes to the other branch
    // and fails there, as it must reach past both sides.
    if (ribbonHi.x - ribbonLo.x < cardHi.x - cardLo.x) {
        // Searched for under the card only. With no name given, or with a button that lies
        // elsewhere in the panel, there is nothing at the card's corner to compare and the check
        // is passed over.
        Object* button = wayOut ? card->find(wayOut) : nullptr;
        if (button) {
            EXPECT_FALSE(overlap(button->getComponent<eui::RectTransform>()->screenRect(),
                                 ribbon->getComponent<eui::RectTransform>()->screenRect()))
                << wayOut << " under the ribbon";
        }
    } else {
        EXPECT_LT(ribbonLo.x, cardLo.x);
        EXPECT_GT(ribbonHi.x, cardHi.x);
    }
    EXPECT_GE(titleLo.x, ribbonLo.x);
    EXPECT_LE(titleHi.x, ribbonHi.x);
    // Compares the vertical middles: the title's must be higher than the ribbon's, which leaves
    // the lower part of the ribbon free.
    EXPECT_GT((titleLo.y + titleHi.y) * 0.5f, (ribbonLo.y + ribbonHi.y) * 0.5f)
        << "the title sits clear of the lip";
}

// One row of the layout test. The show function is a plain pointer, so the lambdas in the table
// can't capture and must reach everything through the manager they are given.
struct PanelCase {
    const char* panel;
    const char* wayOut;  ///< the button that closes it; none for the home screen
    void (*show)(game::GameManager&);
    const char* titledCard = nullptr;  ///< the path of its titled card under the panel, if it has one
};

// Rows with an empty show function count on the test to activate the panel itself. RestartPanel
// names no way out here, so only its layout is checked in this table; its closing is covered by
// its row in kExits.
const PanelCase kPanels[] = {
    {"MainMenu", nullptr, [](game::GameManager&) {}},
    {"SettingPannel", "SettingBack", [](game::GameManager& h) { h.OnClickSetting(); }, "SettingList"},
    {"SkinPannel", "SkinBack", [](game::GameManager& h) { h.OnclickSkinSelect_Btn(); }},
    {"CompletePannel", "NoThanks_Btn", [](game::GameManager& h) { h.CompletePannel->setActive(true); },
     "Card"},
    {"RevivePannel", "ReviveNoThanks_Btn", [](game::GameManager&) {}, "Card"},
    {"timeradpanel", "SkipTimer_Btn",
     [](game::GameManager& h) { h.timeradpanel->setActive(true), h.timerad(); }, "Card"},
    {"ModernNumPannel", "ModernNumBack", [](game::GameManager& h) { h.OnClickModernNumSelecter(); }, "Card"},
    {"RestartPanel", nullptr, [](game::GameManager&) {}, "Slide/Card"},
    {"UpgradeBaseNumberPopUp", "NoThanks_Btn",
     [](game::GameManager& h) {
         h.UpgradeBaseNumberPopUp->setActive(true);
         h.UpgradeBaseNumberPopUp->getComponent<game::PopUpPannels>()->ActiveNothanks_Btn();
     },
     "PopUp1"},
    {"SkinFillenUnlockPannel", "NoThanks_Btn",
     [](game::GameManager& h) {
         // ShowBtns follows the activation directly so that the way out is there within the test's
         // 1.2 seconds. StoreOnDisk opens the same panel without that call and has to wait 3
         // seconds for the button.
         h.SkinFillenUnlockPannel->setActive(true);
         h.SkinFillenUnlockPannel->getComponent<game::NewSkinFiller>()->ShowBtns();
     },
     "Card"},
    {"RatePannel", "NothanksBtn",
     [](game::GameManager& h) {
         engine::Object* rate = h.world().findIncludingInactive("RatePannel");
         rate->setActive(true);
         rate->getComponent<game::RateScript>()->ActiveBtn();  // its way out, without the wait
     },
     "RateCard"},
};

// MainScene is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class PanelLayout : public MainScene, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelLayout, ButtonsClearOfTheBannerTextInsideAndAWayOut) {
    const PanelCase& c = GetParam();
    prefs().setInt(keys::TotalCash, 123456789);  // the longest amounts the labels must hold
    open();
    eui::FontAtlas* atlas = eui::UiSystem::of(world)->atlas();
    // Without a font there are no text widths to measure, so the test is skipped and does not
    // count as failed.
    if (!atlas) GTEST_SKIP() << "no interface font installed";
    Object& panel = find(c.panel);
    c.show(hub());
    // Covers the rows whose show function does nothing; a panel that its own function has opened
    // is left as it is.
    if (!panel.activeSelf()) panel.setActive(true);
    seconds(1.2f);  // its entrance has played
    ASSERT_TRUE(panel.activeInHierarchy());
    expectLaidOutWell(panel, *atlas, world.input().screenHeight());
    if (c.titledCard) expectTitledCard(panel, c.titledCard, c.wayOut);
    // A row without a way out ends here, with its layout checked and the panel still open.
    if (!c.wayOut) return;
    press(c.wayOut);
    seconds(0.6f);  // its exit has played
    EXPECT_FALSE(panel.activeInHierarchy()) << c.wayOut << " leaves " << c.panel << " open";
}

// The panel's name becomes part of the test's name, so each panel may appear once in the table and
// its name may hold only letters, digits and underscores. The exit table is bound by the same
// rule.
INSTANTIATE_TEST_SUITE_P(Panels, PanelLayout, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.panel); });

// --- Ways out with an exit: the panel stays while its exit plays, then what follows the close runs ---

struct ExitCase {
    const char* panel;
    void (*show)(engine::World&, game::GameManager&);
    const char* wayOut;                 ///< the button a player closes it by; null: `close`
    void (*close)(game::GameManager&);  ///< a close the rules make (when there is no button)
    // Has to be false while the panel is open and still false during its exit, then true once the
    // panel is gone. A condition that already holds at the start would prove nothing.
    bool (*followed)(engine::World&);   ///< what runs once it is hidden; null: nothing to see
};

// An object that does not exist counts as not shown, and so does an active one under a hidden
// parent.
bool shown(engine::World& w, const char* name) {
    Object* o = w.findIncludingInactive(name);
    return o && o->activeInHierarchy();
}

// Puts the player into the state in which opening the complete panel brings up the revive offer.
// Both fields must be set before the panel is shown;
// AFinaleOpensTheCompletePanelWithoutTheReviveOffer opens it without them and gets no offer.
void stopAtABlock(engine::World&, game::GameManager& h) {
    auto* player = game::NumberPlayer::Instance.get();
    player->isHexaTrigger = true;
    player->ReviveCounter = 1;
    game::setShown(h.CompletePannel, true);
}

// Each row is opened, closed and watched by the one test below. Most close by a button;
// MergeScreen has none, so its row names the game call that ends it.
const ExitCase kExits[] = {
    {"SettingPannel", [](engine::World&, game::GameManager& h) { h.OnClickSetting(); }, "SettingBack",
     nullptr, [](engine::World& w) { return w.time().timeScale() == 1.0f; }},
    {"SkinPannel", [](engine::World&, game::GameManager& h) { h.OnclickSkinSelect_Btn(); }, "SkinBack",
     nullptr,
     [](engine::World&) {
         // The track moves again only after the shop's exit. The instance is tested first, so a
         // missing mover reads as "not followed" and is not dereferenced.
         return game::ObjectMover::Instance && game::ObjectMover::Instance->moveSpeed > 0;
     }},
    {"ModernNumPannel", [](engine::World&, game::GameManager& h) { h.OnClickModernNumSelecter(); },
     "ModernNumBack", nullptr, nullptr},
    {"CompletePannel", [](engine::World&, game::GameManager& h) { game::setShown(h.CompletePannel, true); },
     "NoThanks_Btn", nullptr, nullptr},
    {"RevivePannel", stopAtABlock, "ReviveNoThanks_Btn", nullptr, nullptr},
    {"RestartPanel",
     [](engine::World& w, game::GameManager&) {
         // Opened through the player's own health component, the way the game does it, and not by
         // activating the panel directly.
         w.findWithTag("Player")->getComponent<game::PlayerHealth>()->ShowRestartPanel();
     },
     "RestartButton", nullptr, nullptr},
    {"UpgradeBaseNumberPopUp",
     [](engine::World&, game::GameManager& h) {
         h.UpgradeBaseNumberPopUp->setActive(true);
         h.UpgradeBaseNumberPopUp->getComponent<game::PopUpPannels>()->ActiveNothanks_Btn();
     },
     "NoThanks_Btn", nullptr, nullptr},
    {"SkinFillenUnlockPannel",
     [](engine::World&, game::GameManager& h) {
         h.SkinFillenUnlockPannel->setActive(true);
         h.SkinFillenUnlockPannel->getComponent<game::NewSkinFiller>()->ShowBtns();
     },
     "NoThanks_Btn", nullptr, [](engine::World& w) { return shown(w, "CompletePannel"); }},
    {"timeradpanel",
     [](engine::World&, game::GameManager& h) { h.timeradpanel->setActive(true), h.timerad(); },
     "SkipTimer_Btn", nullptr, nullptr},
    {"MergeScreen", [](engine::World&, game::GameManager& h) { h.OnClickMerge(); }, nullptr,
     [](game::GameManager&) { game::Merge3DControl::Instance->OnClickStartPlay(); }, nullptr},
    {"NativeAndroidRateDialogMenu",
     [](engine::World& w, game::GameManager&) {
         // This dialog is not part of the scene: a registered builder creates it on request.
         // Closing it destroys it, which is why the row's last function looks for the object's
         // absence and not for a hidden panel.
         game::PluginCallBacksManager::resources.find(game::PluginCallBacksManager::kRateDialogResource)
             ->second(w);
     },
     "Later", nullptr,
     [](engine::World& w) { return w.findIncludingInactive("NativeAndroidRateDialogMenu") == nullptr; }},
};

class PanelExits : public MainScene, public ::testing::WithParamInterface<ExitCase> {};

// Follows one close in time: the panel is open, the press leaves it standing while its exit plays,
// a second press is refused, and only then is it gone and the follow-up has run.
TEST_P(PanelExits, AWayOutPlaysItsExitBeforeThePanelGoesAndWhatFollowsRunsAfter) {
    const ExitCase& c = GetParam();
    open();
    c.show(world, hub());
    seconds(1.0f);
    // A reference that turns false when its object is destroyed. The rate dialog goes away
    // altogether on closing, so a plain pointer would dangle in the later checks.
    engine::Ref<Object> panel(&find(c.panel));
    ASSERT_TRUE(panel->activeInHierarchy());
    if (c.followed) {
        // Makes sure the follow-up has not happened already; otherwise its being true at the end
        // would say nothing about the close.
        ASSERT_FALSE(c.followed(world));
    }
    if (c.wayOut) {
        press(c.wayOut);
        // press() has run two frames by now, and this lookup finds only what is shown, so null
        // means the panel vanished at once. The button is still there but must not accept another
        // click, or the close would run twice.
        Object* again = world.find(c.wayOut);
        ASSERT_NE(again, nullptr) << "gone before its exit played";
        EXPECT_FALSE(again->getComponent<eui::Button>()->click()) << "a second press during the exit";
    } else {
        c.close(hub());
        // The same two frames press() runs, so both kinds of close are looked at equally far into
        // the exit.
        frames(2);
    }
    EXPECT_TRUE(panel && panel->activeInHierarchy()) << "gone before its exit played";
    if (c.followed) {
        EXPECT_FALSE(c.followed(world)) << "ran before the exit";
    }
    seconds(0.45f);  // every exit has played (a restart reloads 0.5 s after its press)
    // Either ending will do: the object destroyed, as the rate dialog is, or still there but
    // hidden.
    EXPECT_TRUE(!panel || !panel->activeInHierarchy()) << c.panel << " stays open";
    if (c.followed) {
        EXPECT_TRUE(c.followed(world)) << "did not follow the exit";
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelExits, ::testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.panel); });

// An exit ends by hiding its panel, so one left over from an earlier close could hide a panel that
// has been opened again. The cases run one after another in the same scene, so the second also
// starts from a panel that has been closed before.
TEST_F(MainScene, APanelShownAgainDuringItsExitStaysAndItsWayOutStillCloses) {
    open();
    struct Case {
        const char* panel;
        const char* wayOut;
        void (*show)(game::GameManager&);
        bool hiddenFirst;  ///< something else hides it mid-exit before it is shown again
    };
    const Case cases[] = {
        {"SettingPannel", "SettingBack", [](game::GameManager& h) { h.OnClickSetting(); }, false},
        {"SettingPannel", "SettingBack", [](game::GameManager& h) { h.OnClickSetting(); }, true},
        {"CompletePannel", "NoThanks_Btn",
         [](game::GameManager& h) { game::setShown(h.CompletePannel, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + (c.hiddenFirst ? ", hidden first" : ""));
        Object& panel = find(c.panel);
        c.show(hub());
        seconds(1.0f);
        press(c.wayOut);
        ASSERT_TRUE(panel.activeInHierarchy());
        // Hiding the panel from outside cuts the exit short. Showing it again must start clean,
        // not pick up the unfinished exit or its half-faded look.
        if (c.hiddenFirst) panel.setActive(false);
        c.show(hub());
        // Longer than the 0.45 seconds an exit is given below, so an old exit still running would
        // have hidden the panel by the time it is checked.
        seconds(1.0f);
        EXPECT_TRUE(panel.activeInHierarchy()) << "the old exit hid it";
        auto* group = panel.getComponent<eui::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "left faded";
        // The button refuses clicks while an exit plays, so a press that succeeds here also shows
        // that reopening made it answer again.
        press(c.wayOut);  // answers again
        seconds(0.45f);
        EXPECT_FALSE(panel.activeInHierarchy());
    }
}

// --- What a close stores is on disk before its exit plays ---

/// A key's stored value as a fresh process reads the store file; empty while it is not there.
std::string onDisk(const std::filesystem::path& file, const std::string& key) {
    // Reads through a connection of its own, so it sees what has been committed to the file and
    // not what the game's preferences hold in memory.
    sqlite3* db = nullptr;
    std::string value;
    // Opened read-only, so a store file that is not there is not created by looking for it; the
    // open fails and the result stays empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The game's writer may hold the file at this moment. The read waits up to a second for
        // the lock instead of failing at once.
        sqlite3_busy_timeout(db, 1000);
        sqlite3_stmt* s = nullptr;
        std::string sql = "SELECT value FROM prefs WHERE key = '" + key + "'";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(s, 0)) value = reinterpret_cast<const char*>(t);
        // If the statement could not be prepared it is still null, and finalizing null does
        // nothing.
        sqlite3_finalize(s);
    }
    // SQLite can hand back a connection even when the open fails, so the close stands outside the
    // branch and covers both outcomes.
    sqlite3_close(db);
    return value;
}

/// Waits (real time, no frame) up to two seconds for the store's writer to put `want` on disk.
bool reachesDisk(const std::filesystem::path& file, const std::string& key, const std::string& want) {
    // Up to 200 tries with 10 ms between them make the two seconds. The world stands still
    // meanwhile, so a value that turns up was sent to the store by the close itself and not by a
    // later step of the exit.
    for (int i = 0; i < 200; ++i) {
        if (onDisk(file, key) == want) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The same scene over a real store file in a scratch directory, for tests that must see what
// survives outside the process.
class StoreOnDisk : public MainScene {
protected:
    // Declared before the file path, which is built from it: members are initialised in the order
    // of their declaration.
    testsupport::ScratchDir dir;
    std::filesystem::path file = dir / "prefs.db";

    // Stands in for MainScene's set-up and does not call it, since the preferences must be
    // installed over the file before the scene's objects use them. The other steps are the same
    // and have to be kept in line with it.
    void SetUp() override {
        world.device().setHeadless(true);
        engine::PreferencesService::install(world, engine::Preferences::open(file).value());
        engine::AudioService::install(world, content::clipRecipes());
        eui::UiSystem::install(world, {.draw = false});
        content::registerScenes(world);
    }
};

TEST_F(StoreOnDisk, AKillOrAReloadDuringAnExitLosesNothingTheCloseStored) {
    struct Case {
        const char* panel;
        const char* wayOut;
        void (*show)(game::GameManager&);
        float settle;  ///< seconds before the way out is there
        const char* key;
        // A function and not a constant, because the level's expected value depends on what is
        // stored at the time: level 0 gives "1".
        std::string (*want)(engine::Preferences&);  ///< read when the panel opens
    };
    const Case cases[] = {
        // The bar's second level fills it: declining marks its skin as offered and declined.
        {"SkinFillenUnlockPannel", "NoThanks_Btn",
         [](game::GameManager& h) { h.SkinFillenUnlockPannel->setActive(true); }, 3.0f, "Skin1",
         [](engine::Preferences&) { return std::string("2"); }},
        // Last: from level 1 on, the home screen opens with the upgrade pop-up.
        {"CompletePannel", "NoThanks_Btn",
         [](game::GameManager& h) { game::setShown(h.CompletePannel, true); }, 1.0f, "CurrentLevel",
         [](engine::Preferences& p) { return std::to_string(p.getInt(keys::CurrentLevel) + 1); }},
    };
    // Set once, before the first load, so the bar is half full when the first case opens its
    // panel.
    prefs().setFloat(keys::FillValue, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        open();
        c.show(hub());
        seconds(c.settle);
        // Taken before the press, which changes the stored value; read afterwards, the expected
        // level would be one too high.
        const std::string want = c.want(prefs());
        press(c.wayOut);
        // Confirms that the checks below fall in the middle of the exit. With the panel already
        // gone they would not show that the value was stored at the press.
        ASSERT_TRUE(find(c.panel).activeInHierarchy()) << "its exit should still play";
        // A kill now: the value is on disk already.
        EXPECT_TRUE(reachesDisk(file, c.key, want)) << c.key << " is " << onDisk(file, c.key);
        // A reload now: the new scene reads it.
        ASSERT_TRUE(world.loadScene("Ardentfall"));
        // The reload drops the rest of the old exit. The stored value must be the same afterwards:
        // neither lost nor, for the level, counted a second time.
        frames(3);
        EXPECT_EQ(std::to_string(prefs().getInt(c.key)), want);
    }
}

// --- Pictures: the hidden panels' pictures come when the panel is first shown ---

/// Pixels of every sprite the interface holds.
float spritePixels(engine::World& w) {
    // Sprite ids run from 1 without gaps, so the loop stops at the first id that has no size.
    // Sprites of 64 by 64 and 100 by 50 make 4096 + 5000 = 9096.
    float total = 0;
    for (eui::SpriteId id = 1; auto size = eui::UiSystem::of(w)->spriteSize(id); ++id)
        total += size->x * size->y;
    return total;
}

struct PictureCase {
    const char* panel;
    const char* image;  ///< path under the panel
    glm::vec2 pixels;   ///< of its picture on a screen 1080 pixels wide
    void (*show)(game::GameManager&);
};

void showSkins(game::GameManager& h) { h.OnclickSkinSelect_Btn(); }
void showComplete(game::GameManager& h) { h.CompletePannel->setActive(true); }

// Sizes are for a 1080-wide screen and are scaled by the test for the others. Rows of one panel
// stand together; the panel simply stays open from one to the next. Sample0 has its picture
// because, with nothing stored, the default skin is the one on show.
const PictureCase kPictures[] = {
    {"SkinPannel", "Showcase/Spiral", {512, 512}, showSkins},
    {"SkinPannel", "Showcase/Podium", {760, 260}, showSkins},
    {"SkinPannel", "Showcase/Sample0/Digits", {640, 340}, showSkins},
    {"CompletePannel", "Rays", {512, 512}, showComplete},
    {"CompletePannel", "Card/Gauge", {640, 340}, showComplete},
    {"CompletePannel", "Card/Gauge/Needle", {40, 250}, showComplete},
};

/// A window of the game's, and a phone's screen: pictures are painted at the pixels they cover,
/// never more than on a screen 1080 wide.
struct ScreenCase {
    glm::ivec2 window;
    float scale;  ///< of a picture's pixels on a 1080-wide screen
};
// The scale is the window's width over 1080, held at 1: 540 gives 0.5, so a picture of 760 by 260
// is painted at 380 by 130, while 1440 stays at 1 and does not go to 1.33.
const ScreenCase kScreens[] = {{{540, 960}, 0.5f}, {{1080, 1920}, 1}, {{1440, 2560}, 1}};

TEST_F(MainScene, HiddenPanelsBringTheirPicturesWhenFirstShownAtThePixelsTheyCover) {
    for (const ScreenCase& screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.window.x << " pixels wide");
        // The window gets its size before the scene is loaded, so the pictures are painted for
        // this screen. The fresh load also hides the panels again for the next round.
        world.input().setWindowSize(screen.window.x, screen.window.y);
        open();
        // The home screen's first frame uploads what it shows (the hearts), not the panels' pictures
        // of a quarter of a megapixel each.
        EXPECT_LT(spritePixels(world), 512 * 512);
        for (const PictureCase& c : kPictures) {
            Object& panel = find(c.panel);
            c.show(hub());
            // No frame is run between showing the panel and looking at its picture: the sprite
            // must arrive with the activation, or the first frame drawn would have a blank image.
            ASSERT_TRUE(panel.activeInHierarchy()) << c.panel;
            Object* o = panel.find(c.image);
            ASSERT_NE(o, nullptr) << c.panel << "/" << c.image;
            auto* ui = eui::UiSystem::of(world);
            eui::SpriteId sprite = o->getComponent<eui::Image>()->sprite;
            auto size = ui->spriteSize(sprite);
            ASSERT_TRUE(size) << c.image << " has no picture as its panel opens";
            EXPECT_EQ(*size, c.pixels * screen.scale) << c.image;
            // Whatever its pixels, it stands for what it was painted to cover.
            EXPECT_EQ(ui->spriteNativeSize(sprite), c.pixels) << c.image;
            frames(1);
        }
    }
}

TEST_F(MainScene, PanelsShowingOnePictureShareOneSprite) {
    open();
    // The rays of the skin shop and of the level's end, the three stars over the card, the five
    // empty and five lit stars of the rating: one texture each.
    hub().OnclickSkinSelect_Btn();
    hub().CompletePannel->setActive(true);
    find("RatePannel").setActive(true);
    // Gives 0, the value of an image without a sprite, when the path is not found. Sprites arrive
    // as an image is shown, so its panel must be open before this is asked.
    auto spriteOf = [&](const char* panel, const char* path) {
        Object* o = find(panel).find(path);
        EXPECT_NE(o, nullptr) << panel << "/" << path;
        return o ? o->getComponent<eui::Image>()->sprite : 0;
    };
    const eui::SpriteId rays = spriteOf("SkinPannel", "Showcase/Spiral");
    EXPECT_NE(rays, 0u);
    EXPECT_EQ(spriteOf("CompletePannel", "Rays"), rays);
    const eui::SpriteId star = spriteOf("CompletePannel", "Card/Stars/Star0");
    EXPECT_NE(star, 0u);
    EXPECT_EQ(spriteOf("CompletePannel", "Card/Stars/Star1"), star);
    EXPECT_EQ(spriteOf("CompletePannel", "Card/Stars/Star2"), star);
    // A set, so the ten images of the rating collapse to the number of different sprites among
    // them.
    std::set<eui::SpriteId> rating;
    for (int i = 0; i < 5; ++i) {
        std::string slot = "RateCard/Stars/RateStar" + std::to_string(i);
        rating.insert(spriteOf("RatePannel", slot.c_str()));
        // The lit star is hidden inside its slot and gets its sprite only when it is shown, so it
        // is activated before its id is read.
        find("RatePannel").find(slot)->find("YellowStar")->setActive(true);
        rating.insert(spriteOf("RatePannel", (slot + "/YellowStar").c_str()));
    }
    EXPECT_EQ(rating.size(), 2u) << "an empty and a lit star";
    // Needed beside the count: if one kind of star had no picture, 0 and the other star's id would
    // also make two.
    EXPECT_FALSE(rating.count(0));
}

TEST_F(MainScene, TheRatingDialogFitsItsTextAndLaterClosesIt) {
    open();
    eui::FontAtlas* atlas = eui::UiSystem::of(world)->atlas();
    if (!atlas) GTEST_SKIP() << "no interface font installed";
    auto build =
        game::PluginCallBacksManager::resources.find(game::PluginCallBacksManager::kRateDialogResource);
    ASSERT_NE(build, game::PluginCallBacksManager::resources.end());
    Object& dialog = build->second(world);
    engine::Ref<Object> alive(dialog);
    // Hidden text is left out by the layout check, so these words are shown first to have their
    // width measured as well.
    find("Thanks").setActive(true);  // the closing words, shown after a rating
    frames(2);
    expectLaidOutWell(dialog, *atlas, world.input().screenHeight());
    expectTitledCard(dialog, "Card");
    press("Later");
    seconds(0.45f);  // its exit
    // The dialog has to be destroyed, not just hidden, so that the next request can build a new
    // one.
    EXPECT_FALSE(alive);
}

TEST_F(MainScene, LabelsShrinkToFitLongTextAndGrowBack) {
    open();
    if (!eui::UiSystem::of(world)->atlas()) GTEST_SKIP() << "no interface font installed";
    eui::Text& level = *hub().LevelNoText;
    // The size before any shrinking. Going back to it exactly shows that the fit starts from the
    // label's full size each time and not from the last shrunken one.
    float full = level.fontSize;
    game::setLabel(level, "Infinite Track Infinite");
    frames(2);
    EXPECT_LT(level.fontSize, full);
    game::setLabel(level, "LEVEL 02");
    frames(2);
    EXPECT_FLOAT_EQ(level.fontSize, full);
}

// --- The skin shop ---

class SkinShop : public MainScene {
protected:
    game::SkinSelecter& shop() { return *find("SkinPannel").getComponent<game::SkinSelecter>(); }
    // Preferences have to be seeded before this call, as the shop takes its owned and chosen skins
    // from them while it opens. Twenty frames are a third of a second.
    void openShop() {
        open();
        hub().OnclickSkinSelect_Btn();
        frames(20);  // past the pool's trim at 0.2 s
    }
    // The index of the chosen skin if exactly one selection key is set. Otherwise a negative
    // number that can't match an index: -1 for none, -3 for two.
    int selected() {
        int count = 0, which = -1;
        for (int i = 0; i < 9; ++i)
            if (prefs().getInt(game::kPlayerSkins[std::size_t(i)].selectKey) == 1) ++count, which = i;
        return count == 1 ? which : -count - 1;
    }
    // Counts only the stored value 1. A 2, a skin offered and declined, does not count as owned,
    // and skin 0 is left out because it is the default one.
    int owned() {
        int n = 0;
        for (int i = 1; i <= 8; ++i) n += prefs().getInt("Skin" + std::to_string(i)) == 1;
        return n;
    }
};

TEST_F(SkinShop, ChoosingAnOwnedSkinWritesOneSelectionKeyAndLockedOnesChangeNothing) {
    prefs().setInt("Skin3", 1);
    prefs().setInt("Skin5", 2);  // offered by the unlock bar and declined: still locked
    openShop();
    struct Case {
        int index;
        int selectedAfter;
    };
    // The order matters, since each choice starts from the one before: 3 is taken, the locked 5
    // and 7 leave it at 3, then 0 and 3 are taken in turn.
    for (Case c : std::vector<Case>{{3, 3}, {5, 3}, {7, 3}, {0, 0}, {3, 3}}) {
        shop().OnClickSelection(c.index);
        EXPECT_EQ(selected(), c.selectedAfter) << "after choosing " << c.index;
        EXPECT_TRUE(shop().allskins[std::size_t(c.selectedAfter)].Tick->activeSelf());
    }
    EXPECT_EQ(prefs().getInt("Skin5"), 2);
    EXPECT_EQ(prefs().getInt("Skin3"), 1);
}

TEST_F(SkinShop, OpeningHighlightsTheLowestChosenSkin) {
    for (const char* k : {"Skin2", "Skin6"}) prefs().setInt(k, 1);
    // Two selection keys are set at once, for skins that are both owned. The shop must settle on
    // the lower index, 2, and leave the other without its tick.
    prefs().setInt("RainbowSkinSelect", 1);
    prefs().setInt("YelloSelect", 1);
    openShop();
    EXPECT_EQ(shop().SkinImagesIndex, 2);
    EXPECT_TRUE(shop().allskins[2].SkinNumberimage->activeSelf());
    EXPECT_FALSE(shop().allskins[6].Tick->activeSelf());
    EXPECT_TRUE(shop().allskins[1].QuestionMark->activeSelf());  // skin 1 stays locked
}

TEST_F(SkinShop, TheShowcaseShowsTheChosenSkinAtOnceAndAnyOtherOnceItIsChosen) {
    // Only the chosen skin's sample is painted with the scene; the others start with the shop.
    prefs().setInt("Skin3", 1);
    prefs().setInt(std::string(game::kPlayerSkins[3].selectKey), 1);
    openShop();
    // Asks for the size the picture stands for and not its pixels, so the answer does not depend
    // on the window. A missing image or sprite gives an empty value, which matches no size.
    auto picture = [&](int skin) {
        Object* digits = shop().allskins[std::size_t(skin)].SkinNumberimage->find("Digits");
        EXPECT_NE(digits, nullptr);
        auto* image = digits ? digits->getComponent<eui::Image>() : nullptr;
        return image ? eui::UiSystem::of(world)->spriteNativeSize(image->sprite) : std::nullopt;
    };
    ASSERT_TRUE(shop().allskins[3].SkinNumberimage->activeInHierarchy());
    EXPECT_EQ(picture(3), glm::vec2(640, 340)) << "the chosen skin's sample as the shop opens";
    // Skin 0 was not on show when the shop opened, so its picture comes only with this choice.
    // Going back to 3 checks that a sample hidden in between still has its own.
    for (int skin : {0, 3}) {
        shop().OnClickSelection(skin);
        EXPECT_EQ(picture(skin), glm::vec2(640, 340)) << "skin " << skin << " chosen in the shop";
    }
}

TEST_F(SkinShop, BuyingNeedsMoreThanThePriceAndUnlocksOneSkinAtTheClick) {
    // Cash equal to the price is not enough here, unlike in the upgrade shop, where it buys. The
    // refused purchase takes nothing and shows a notice that is gone again after about a second.
    prefs().setInt(keys::TotalCash, game::kSkinPrice);
    openShop();
    shop().OnClickPurchaseSkin();
    EXPECT_EQ(prefs().getInt(keys::TotalCash), game::kSkinPrice);
    EXPECT_TRUE(shop().NotEnCahs->activeSelf());
    seconds(1.1f);
    EXPECT_FALSE(shop().NotEnCahs->activeSelf());

    // Cash is changed with the shop open, so the purchase must read it at the click. One more than
    // the price leaves exactly 1.
    prefs().setInt(keys::TotalCash, game::kSkinPrice + 1);
    std::size_t pool = shop().HoverData.size();
    ASSERT_EQ(pool, 8u);  // the default skin, owned, left the pool at the opening
    shop().OnClickPurchaseSkin();
    EXPECT_EQ(prefs().getInt(keys::TotalCash), 1);
    EXPECT_EQ(owned(), 1) << "the skin is stored with the price, before the roulette shows it";
    EXPECT_FALSE(shop().PurchaseBtn->interactable);
    // Two looks at the roulette: after 2 seconds it still holds the button back, and after about
    // 4.3 in all it has ended. The count of owned skins must not grow again at its end.
    seconds(2.0f);
    EXPECT_FALSE(shop().PurchaseBtn->interactable) << "the roulette still runs";
    seconds(2.3f);
    EXPECT_EQ(owned(), 1);
    EXPECT_EQ(shop().HoverData.size(), pool - 1);
    EXPECT_TRUE(shop().PurchaseBtn->interactable);
    EXPECT_EQ(selected(), 0) << "a bought skin is unlocked, not chosen";
}

TEST_F(SkinShop, AnEmptyPoolMakesTheBuyButtonDoNothing) {
    prefs().setInt(keys::TotalCash, 100000);
    openShop();
    // With nothing left to win, a press must neither take cash nor complain about the lack of it,
    // even though there is plenty.
    shop().HoverData.clear();
    shop().OnClickPurchaseSkin();
    EXPECT_EQ(prefs().getInt(keys::TotalCash), 100000);
    EXPECT_FALSE(shop().NotEnCahs->activeSelf());
}

// --- The numeral styles ---

TEST_F(MainScene, PickingANumeralStyleWritesItsThreeKeysAndMarksItsCard) {
    prefs().setInt(keys::SelectHindiNum, 1);
    open();
    hub().OnClickModernNumSelecter();
    frames(2);
    auto& picker = *find("ModernNumPannel").getComponent<game::ModernNumberSelecter>();
    EXPECT_TRUE(picker.modernNumberData[2].CardImage->activeSelf())
        << "the saved style is marked at the opening";
    struct Case {
        const char* button;
        int change, arabic, hindi, style;
    };
    // Each row lists the three keys and the style number they stand for: 0 English, 1 Arabic, 2
    // Hindi. Going from one to the next also checks that the key of the style left behind is
    // cleared.
    for (Case c : std::vector<Case>{{"ARABIC", 1, 1, 0, 1}, {"HINDI", 1, 0, 1, 2}, {"ENGLISH", 0, 0, 0, 0}}) {
        press(c.button);
        EXPECT_EQ(prefs().getInt(keys::ChangeModernNum), c.change) << c.button;
        EXPECT_EQ(prefs().getInt(keys::SelectArabicNum), c.arabic) << c.button;
        EXPECT_EQ(prefs().getInt(keys::SelectHindiNum), c.hindi) << c.button;
        EXPECT_EQ(game::ModernNumberSelecter::savedStyle(prefs()), c.style) << c.button;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(picker.modernNumberData[std::size_t(i)].SelectButtonTick->activeSelf(), i == c.style)
                << c.button;
    }
}

// --- The upgrade shop ---

TEST_F(MainScene, UpgradeShopSeedsItsPricesBuysWithCashAndAsksForAnAdvertWhenShort) {
    prefs().setInt(keys::TotalCash, 500);
    open();
    // Time for the shop to write its first prices and levels, as the store holds only the cash at
    // this point.
    seconds(0.4f);
    EXPECT_EQ(prefs().getInt(keys::IncreaseFireRange), 500);
    EXPECT_EQ(prefs().getInt(keys::FireRangeLevel), 1);
    auto& shop = *hub().MainMenu->getComponent<game::Priceshandler>();
    ASSERT_TRUE(shop.shootController);
    float range = shop.shootController->_attackRange;
    EXPECT_TRUE(shop.RangePriceBar->activeSelf());  // cash equal to the price buys

    // The purchase in numbers: cash 500 - 500 = 0, the price goes from 500 to 1500, the level from
    // 1 to 2, and the range grows by 2 on the live controller at once.
    press("FireRange_Btn");
    EXPECT_EQ(prefs().getInt(keys::TotalCash), 0);
    EXPECT_EQ(prefs().getInt(keys::IncreaseFireRange), 1500);
    EXPECT_EQ(prefs().getInt(keys::FireRangeLevel), 2);
    EXPECT_EQ(shop.FireRangeLevelText->text, "2");
    EXPECT_FLOAT_EQ(shop.shootController->_attackRange, range + 2);
    // With no cash left both upgrades switch to their free bars, including the fire rate that was
    // not bought.
    EXPECT_TRUE(shop.RangeFreeBar->activeSelf());
    EXPECT_TRUE(shop.FireRateFreeBar->activeSelf());

    // Without cash the press only records which reward is being asked for. The level must stay at
    // 1, since no advert has been watched.
    press("FireRate_Btn");
    EXPECT_EQ(game::Constants::WatchVideo(), "FireRateIncrease");
    EXPECT_EQ(prefs().getInt(keys::FireRateLevel), 1);
}

// --- The revive offer ---

class Revive : public MainScene {
protected:
    Object* revive = nullptr;
    game::ReviveOffer* offer = nullptr;
    // The scene must be loaded before the player exists, and the player's state must be set before
    // the panel opens, because the opening is what decides on the offer. Two frames later the
    // offer is up and can be looked up.
    void stopAtABlock() {
        open();
        auto* player = game::NumberPlayer::Instance.get();
        ASSERT_NE(player, nullptr);
        player->isHexaTrigger = true;
        player->ReviveCounter = 1;
        hub().CompletePannel->setActive(true);
        frames(2);
        revive = &find("RevivePannel");
        offer = revive->getComponent<game::ReviveOffer>();
    }
};

TEST_F(Revive, TheCompletePanelAtABlockingStopOffersItAndTheRingRunsOut) {
    stopAtABlock();
    ASSERT_TRUE(revive->activeInHierarchy());
    // Noted while the offer is up, before the ring runs out, so the level can be seen to rise by
    // exactly one when the offer is turned down by time.
    int level = prefs().getInt(keys::CurrentLevel);
    seconds(game::kReviveSeconds * 0.5f);
    EXPECT_NEAR(offer->ring->fill.amount, 0.5f, 0.05f);
    seconds(game::kReviveSeconds * 0.5f + 0.2f);
    EXPECT_FALSE(revive->activeSelf());
    EXPECT_TRUE(hub().CompletePannel->activeSelf()) << "the needle panel stays to bank the number";
    EXPECT_EQ(prefs().getInt(keys::CurrentLevel), level + 1);
}

TEST_F(Revive, ReviveAsksForTheAdvertHoldsTheRingAndClosesBothPanelsOnTheGrant) {
    // The advert network and controller the consent scene leaves running; the advert plays to
    // its end and pays.
    platform::MonotonicClock::install(world, platform::MonotonicClock::Source::Frames);
    // The network goes in before the controller starts on it. The clock above counts frames, so
    // the adverts' loading and playing time passes with seconds() and not in real time.
    auto& network = platform::local::LocalAdNetwork::install(world, {});
    world.createObject("AdController").addComponent<game::AdController>().StartAdController();
    seconds(5);  // started, and the rewarded advert loaded
    stopAtABlock();
    press("Revive_Btn");
    EXPECT_EQ(game::Constants::WatchVideo(), "ReviePlayer");
    ASSERT_TRUE(network.fullScreen());
    // Taken after the advert has come up. Halfway through it the ring must show the very same time
    // left, and after its end and one more second the grant must have closed both panels.
    float left = offer->remaining();
    seconds(network.settings().rewardedSeconds * 0.5);
    EXPECT_FLOAT_EQ(offer->remaining(), left) << "the ring ran on under the advert";
    ASSERT_TRUE(revive->activeSelf());
    seconds(network.settings().rewardedSeconds * 0.5 + 1);
    EXPECT_TRUE(game::NumberPlayer::Instance->IsRevive);
    EXPECT_FALSE(revive->activeSelf());
    EXPECT_FALSE(hub().CompletePannel->activeSelf());
}

TEST_F(Revive, WithoutAnAdvertControllerTheRingGoesOnAfterRevive) {
    stopAtABlock();
    // With no controller in this scene nothing can answer the request, so the ring must lose about
    // a second during the next one. The margin of 0.1 allows for the frames' rounding.
    float left = offer->remaining();
    press("Revive_Btn");
    seconds(1);
    EXPECT_LT(offer->remaining(), left - 0.9f) << "no advert can answer: the ring must not wait for one";
    // A full ring's length, more than is left by now, so the offer must have closed by itself. The
    // complete panel behind it stays open.
    seconds(game::kReviveSeconds);
    EXPECT_FALSE(revive->activeSelf());
    EXPECT_TRUE(hub().CompletePannel->activeSelf());
}

TEST_F(MainScene, AFinaleOpensTheCompletePanelWithoutTheReviveOffer) {
    open();
    // Opened without the blocking state that stopAtABlock() sets, which is the one difference from
    // the tests where the offer appears.
    hub().CompletePannel->setActive(true);
    frames(2);
    EXPECT_FALSE(find("RevivePannel").activeSelf());
}

}  // namespace
