// The number runner's home screen on the shipped main scene, as the game boots on a phone and a
// player presses its buttons: the base-number and income cards bought over and over with cash
// (prices, labels, badges, what is stored), bought by a rewarded advert when the cash is only
// equal to the price, and the numeral picker switching every digit of the live level (the
// runner's, the track numbers', the gate labels) between English, Arabic and Hindi numerals.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/components.h"
#include "engine/storage/preferences_service.h"
#include "engine/ui/button.h"
#include "engine/ui/world_label.h"
#include "game/common/cash_text.h"
#include "game/common/pref_keys.h"
#include "game/runner/runner_number.h"
#include "game/runner/track_values.h"
#include "game/shell/game_manager.h"
#include "playtest/session.h"
#include "support/recorded_events.h"
#include "support/scratch_dir.h"

namespace {

using engine::Object;

// A null object counts as hidden, so a false result also covers a path that `find` could not
// resolve, while a true one proves that the object exists and that no inactive ancestor hides it.
bool shown(const Object* o) { return o && o->activeInHierarchy(); }

/// The first descendant of `parent` named `name`, at any depth.
Object* descendant(const Object& parent, std::string_view name) {
    // The search goes depth first: a child's whole subtree is searched before its next sibling, so
    // a match deep under the first child wins over a direct child further on. `parent` itself is
    // not compared.
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        Object* c = parent.child(i);
        if (c->name() == name) return c;
        if (Object* deeper = descendant(*c, name)) return deeper;
    }
    return nullptr;
}

// Each test calls `start` first, because the other helpers reach through `runtime`. `hub` and
// `runner` read the `Instance` pointers anew on each call, since loading the scene replaces those
// objects; a pointer kept across a load must not be dereferenced.
class RunnerHome : public ::testing::Test {
protected:
    /// The main scene in the runner mode with `cash` in the store, on the first runner level.
    void start(int cash) {
        // The preferences are reached through the running world, so the game has to boot once
        // before the mode and the cash can be written. The scene is then loaded a second time to
        // start from them.
        runtime = playtest::startLevel({.level = 1, .dataFolder = dir.path(), .draw = false});
        ASSERT_TRUE(runtime) << "the game did not reach its main scene";
        ASSERT_TRUE(playtest::stepUntil(
            *runtime, [&] { return hub() != nullptr; }, 5));
        prefs().setInt(game::prefs::RunMode, 1);
        prefs().setInt(game::prefs::TotalCash, cash);
        // Kept only to be compared: until the load has taken effect, `hub()` can still return the
        // old manager, and a plain null check would end the wait too early.
        game::GameManager* before = hub();
        world().loadScene(playtest::kMainScene);
        // The wait includes `Number::Instance` because `runner()` dereferences it without a check.
        ASSERT_TRUE(playtest::stepUntil(
            *runtime, [&] { return hub() && hub() != before && game::Number::Instance; }, 10));
        run(0.5f);
    }
    engine::World& world() { return runtime->world(); }
    engine::Preferences& prefs() { return engine::preferences(world()); }
    game::GameManager* hub() { return game::GameManager::Instance.get(); }
    game::Number& runner() { return *game::Number::Instance; }
    // The condition never holds, so `stepUntil` steps frames until the time is used up, and its
    // result carries no information here.
    void run(float seconds) {
        playtest::stepUntil(
            *runtime, [] { return false; }, seconds);
    }
    // False stands for a null parent, a path that leads nowhere, an object without a button, or a
    // click the button did not accept, so one assertion on the result covers them all.
    bool press(Object* parent, std::string_view path) {
        Object* o = parent ? parent->find(path) : nullptr;
        auto* button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        return button && button->click();
    }
    // An unset label gives a text that no expectation uses, so the comparison fails with a
    // readable message instead of a crash.
    static std::string text(const engine::Ref<game::Label>& label) { return label ? label->text : "<none>"; }
    // Matches the whole recorded string, so the caller has to include the "cloud/" prefix.
    bool recorded(const std::string& event) const {
        auto got = testsupport::recordedEvents(dir.path());
        return std::find(got.begin(), got.end(), event) != got.end();
    }

    // Declared before `runtime` so that it is destroyed after it: members go in reverse order, and
    // the game is shut down while its data folder still exists.
    testsupport::ScratchDir dir;
    std::unique_ptr<app::Runtime> runtime;
};

// --- The upgrades ---

TEST_F(RunnerHome, EachPurchaseTakesThePriceRaisesItAndShowsTheNextStep) {
    start(100000);
    ASSERT_TRUE(shown(hub()->MainMenu->find("RunnerNumber_Btn")));
    ASSERT_TRUE(shown(hub()->MainMenu->find("RunnerIncome_Btn")));
    EXPECT_FALSE(shown(hub()->MainMenu->find("BaseNum_Btn"))) << "the shooting run's cards stay hidden";
    // A new player: base 2, the income multiplier as "1.0".
    EXPECT_EQ(text(hub()->CurrentNoText), "2");
    EXPECT_EQ(text(hub()->GreaterNoText), "3");
    EXPECT_EQ(text(hub()->CurrentNoTextIncome), "1.0");
    EXPECT_EQ(text(hub()->GreaterNoTextIncome), "1.1");
    EXPECT_EQ(text(runner().IncreseNumberPriceText), "100");
    EXPECT_EQ(text(runner().IncreseIncomePriceText), "500");

    struct Step {
        const char* card;
        int cashAfter;
        std::string price, now, next;  ///< the card's labels after the purchase
        int base;                      ///< "PlayerNumValue" after it
        float income;                  ///< "CurrentIncome" after it
    };
    // Each row pays the price the same card showed before it. The number price goes up by 100:
    // 100,000 - 100 = 99,900, then - 200 = 99,700. The income price goes up by 500: 99,400 - 500 =
    // 98,900, then - 1,000 = 97,900. The income rows keep base at 5, which shows that one card
    // does not touch the other's value.
    const Step steps[] = {
        {"RunnerNumber_Btn", 99900, "200", "3", "4", 3, 1.0f},
        {"RunnerNumber_Btn", 99700, "300", "4", "5", 4, 1.0f},
        {"RunnerNumber_Btn", 99400, "400", "5", "6", 5, 1.0f},
        {"RunnerIncome_Btn", 98900, "1,000", "1.1", "1.2", 5, 1.1f},
        {"RunnerIncome_Btn", 97900, "1,500", "1.2", "1.3", 5, 1.2f},
        {"RunnerIncome_Btn", 96400, "2,000", "1.3", "1.4", 5, 1.3f},
        {"RunnerIncome_Btn", 94400, "2,500", "1.4", "1.5", 5, 1.4f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.card) + " to " + s.now);
        ASSERT_TRUE(press(hub()->MainMenu.get(), s.card));
        // Converted to a string because comparing two `const char*` values would compare
        // addresses, not characters.
        bool income = std::string(s.card) == "RunnerIncome_Btn";
        EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), s.cashAfter);
        EXPECT_EQ(text(hub()->TotalCash), game::cashText(s.cashAfter));
        EXPECT_EQ(text(income ? runner().IncreseIncomePriceText : runner().IncreseNumberPriceText), s.price);
        EXPECT_EQ(text(income ? hub()->CurrentNoTextIncome : hub()->CurrentNoText), s.now);
        EXPECT_EQ(text(income ? hub()->GreaterNoTextIncome : hub()->GreaterNoText), s.next);
        EXPECT_EQ(prefs().getInt(game::prefs::PlayerNumValue), s.base);
        // The multiplier is a float built up in tenths, which have no exact binary form, hence the
        // tolerance.
        EXPECT_NEAR(prefs().getFloat(game::prefs::CurrentIncome), s.income, 1e-5f);
        EXPECT_EQ(runner().number, s.base) << "the runner shows the bought number at once";
        EXPECT_TRUE(shown(income ? hub()->PriceBaIncomer.get() : hub()->PriceBar.get()));
    }
    // The store holds the price of the next purchase, not of the last: 100 + 3 x 100 = 400 after
    // three number upgrades, 500 + 4 x 500 = 2,500 after four income upgrades.
    EXPECT_EQ(prefs().getInt(game::prefs::IncreaseNumPrice), 400);
    EXPECT_EQ(prefs().getInt(game::prefs::IncomePrice), 2500);

    // The next start: the stored values, the multiplier in the one text form.
    game::GameManager* before = hub();
    // A fresh load discards the labels the purchases wrote, so what is read below has to come from
    // the store.
    world().loadScene(playtest::kMainScene);
    ASSERT_TRUE(playtest::stepUntil(
        *runtime, [&] { return hub() && hub() != before && game::Number::Instance; }, 10));
    run(0.2f);
    EXPECT_EQ(runner().number, 5);
    EXPECT_EQ(text(hub()->CurrentNoText), "5");
    EXPECT_EQ(text(hub()->CurrentNoTextIncome), "1.4");
    EXPECT_EQ(text(hub()->GreaterNoTextIncome), "1.5");
    EXPECT_EQ(text(runner().IncreseNumberPriceText), "400");
    EXPECT_EQ(text(runner().IncreseIncomePriceText), "2,500");
}

TEST_F(RunnerHome, CashEqualToThePriceIsNotEnoughAndTheAdvertPaysTheUpgrade) {
    start(100);
    // The badge tells before the press: 100 does not buy a price of 100.
    EXPECT_TRUE(shown(hub()->FreeBar.get()));
    EXPECT_FALSE(shown(hub()->PriceBar.get()));
    // The income card costs 500, so the same 100 in cash is short for it as well.
    EXPECT_TRUE(shown(hub()->FreeBarIncome.get()));
    // Pressable once a rewarded advert is ready, the cash being short.
    auto* card = hub()->MainMenu->find("RunnerNumber_Btn")->getComponent<engine::ui::Button>();
    ASSERT_TRUE(playtest::stepUntil(
        *runtime, [&] { return card->interactable; }, 5));
    ASSERT_TRUE(press(hub()->MainMenu.get(), "RunnerNumber_Btn"));
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 100) << "no cash is taken for an advert";
    run(13);  // the rewarded advert plays to its end and pays
    EXPECT_EQ(prefs().getInt(game::prefs::PlayerNumValue), 3);
    EXPECT_EQ(runner().number, 3);
    EXPECT_EQ(text(hub()->CurrentNoText), "3");
    // A cash purchase at this point would have raised the price to 200.
    EXPECT_EQ(prefs().getInt(game::prefs::IncreaseNumPrice), 100) << "a paid advert leaves the price";
    EXPECT_EQ(prefs().getInt(game::prefs::TotalCash), 100);
    auto* incomeCard = hub()->MainMenu->find("RunnerIncome_Btn")->getComponent<engine::ui::Button>();
    // The second card needs its own wait, because the press only works while its button is
    // interactable.
    ASSERT_TRUE(playtest::stepUntil(
        *runtime, [&] { return incomeCard->interactable; }, 5));
    ASSERT_TRUE(press(hub()->MainMenu.get(), "RunnerIncome_Btn"));
    run(13);
    EXPECT_NEAR(prefs().getFloat(game::prefs::CurrentIncome), 1.1f, 1e-5f);
    EXPECT_EQ(text(hub()->CurrentNoTextIncome), "1.1");
    EXPECT_EQ(prefs().getInt(game::prefs::IncomePrice), 500);
    EXPECT_EQ(prefs().getInt(game::prefs::PlayerNumValue), 3) << "each advert pays its own upgrade once";
}

// --- The numeral styles ---

TEST_F(RunnerHome, ThePickerSwitchesEveryDigitOfTheLiveLevel) {
    start(0);
    run(2);  // past the runner's own restyle of the track 1.5 s in
    auto* level = game::LevelManager::Instance.get();
    ASSERT_TRUE(level);
    // Collected once and reused for every pick: no scene is loaded in between, so the checks
    // follow the same live objects through all three styles.
    auto digits = world().findObjectsOfType<game::NonPlayerMeshChange>();
    auto gates = world().findObjectsOfType<game::GateController>();
    ASSERT_GE(digits.size(), 8u) << "the level's track numbers";
    ASSERT_GE(gates.size(), 6u);
    EXPECT_EQ(level->AllNOnPlayerMesh.size(), digits.size()) << "every track digit is the level's";
    EXPECT_EQ(level->gateControllers.size(), gates.size());

    struct Pick {
        const char* button;
        int style;  ///< 0 English, 1 Arabic, 2 Hindi
        int change, arabic, hindi;
        const char* event;
    };
    // A fresh store starts in English, so each pick, in this order, has to change the style, and
    // the last one proves the way back. English clears all three keys; the other two set the
    // shared change flag plus their own key and clear the other's.
    const Pick picks[] = {
        {"ARABIC", 1, 1, 1, 0, "cloud/Onclick_ArabicNum_Btn_Select"},
        {"HINDI", 2, 1, 0, 1, "cloud/Onclick_HindiNum_Btn_Select"},
        {"ENGLISH", 0, 0, 0, 0, "cloud/Onclick_ModernNum_Btn_Select"},
    };
    ASSERT_TRUE(press(hub()->MainMenu.get(), "Setting_Btn"));
    ASSERT_TRUE(hub()->SettingList && press(hub()->SettingList.get(), "ModernNum_Btn"));
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.button);
        // Checked on every round, so a pick must leave the picker open for the next one.
        ASSERT_TRUE(shown(hub()->ModernNumPannel.get()));
        Object* button = descendant(*hub()->ModernNumPannel, p.button);
        ASSERT_TRUE(button && button->getComponent<engine::ui::Button>()->click());
        EXPECT_EQ(prefs().getInt(game::prefs::ChangeModernNum), p.change);
        EXPECT_EQ(prefs().getInt(game::prefs::SelectArabicNum), p.arabic);
        EXPECT_EQ(prefs().getInt(game::prefs::SelectHindiNum), p.hindi);
        EXPECT_TRUE(recorded(p.event));
        // At once, before another frame: the runner's digits, every track digit, every gate label.
        game::Number& n = runner();
        // The runner and the track draw from separate tables, both chosen by the same style index,
        // so each is checked against its own.
        const game::DigitMeshes& own = n.numeralTable(p.style);
        ASSERT_FALSE(n.SpwaningList.empty());
        for (std::size_t i = 0; i < n.SpwaningList.size(); ++i) {
            auto* r = n.SpwaningList[i]->getComponentInChildren<engine::render::MeshRenderer>(true);
            ASSERT_TRUE(r);
            // The digit's value is the index into the table: a runner showing 2 must draw
            // `own[2]`.
            EXPECT_EQ(r->mesh, own[std::size_t(n.digits[i])]) << "runner digit " << i;
        }
        const game::DigitMeshes& track = n.TrackNumeralMeshes[std::size_t(p.style)];
        for (auto* d : digits)
            EXPECT_EQ(d->getComponent<engine::render::MeshRenderer>()->mesh, track[std::size_t(d->DigitId)])
                << "track digit " << d->DigitId;
        for (auto* g : gates) {
            // Each gate carries one label per style, and exactly one of the three may be visible.
            EXPECT_EQ(shown(&g->Textvalue->object()), p.style == 0);
            EXPECT_EQ(shown(&g->ArabicText->object()), p.style == 1);
            EXPECT_EQ(shown(&g->HindiText->object()), p.style == 2);
        }
    }
    // Without this, two styles sharing the same meshes would satisfy every mesh check above with
    // no visible switch.
    EXPECT_NE(runner().numeralTable(1)[2], runner().numeralTable(0)[2]) << "the styles draw different digits";
}

TEST_F(RunnerHome, TheSavedStyleDressesTheNextStart) {
    start(0);
    // Written straight to the store, without the picker, so only the code that runs on a scene
    // start can apply the style. The values match what the picker stores for Arabic.
    prefs().setInt(game::prefs::ChangeModernNum, 1);
    prefs().setInt(game::prefs::SelectArabicNum, 1);
    game::GameManager* before = hub();
    world().loadScene(playtest::kMainScene);
    ASSERT_TRUE(playtest::stepUntil(
        *runtime, [&] { return hub() && hub() != before && game::Number::Instance; }, 10));
    // Long enough to pass the runner's restyle of the track at 1.5 s, so the checks see the style
    // that remains after it.
    run(2);
    game::Number& n = runner();
    for (std::size_t i = 0; i < n.SpwaningList.size(); ++i)
        EXPECT_EQ(n.SpwaningList[i]->getComponentInChildren<engine::render::MeshRenderer>(true)->mesh,
                  n.ArabicNumber[std::size_t(n.digits[i])]);
    // Looked up after the load, since the digits of the previous scene are gone; index 1 is the
    // Arabic table.
    for (auto* d : world().findObjectsOfType<game::NonPlayerMeshChange>())
        EXPECT_EQ(d->getComponent<engine::render::MeshRenderer>()->mesh,
                  n.TrackNumeralMeshes[1][std::size_t(d->DigitId)]);
    for (auto* g : world().findObjectsOfType<game::GateController>()) {
        EXPECT_TRUE(shown(&g->ArabicText->object()));
        EXPECT_FALSE(shown(&g->Textvalue->object()));
        // Showing the right label is not enough: it must also be set to draw its digits as Eastern
        // Arabic numerals.
        EXPECT_EQ(g->ArabicText->numerals, engine::render::NumeralStyle::EasternArabic);
    }
}

}  // namespace
