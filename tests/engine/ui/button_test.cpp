/*
 * Drives buttons with simulated touches, clicks them through script commands, and checks the text
 * layouts that a font atlas produces. The button tests place a button at a point in a UiWorld and
 * touch that same point, so finding the button under the finger is tested along with its reaction;
 * click() goes to the button directly. The font tests need no world: they load atlases and compare
 * quads, texture places or pixels, often between two atlases given the same texts. There the order
 * of the texts matters, because it decides where new glyphs go.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_service.h"
#include "engine/audio/synth.h"
#include "engine/core/debug/script_driver.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/icons.h"
#include "engine/ui/kept_layout.h"
#include "engine/ui/ui_commands.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// Two kinds of listener share one event: those from bind(), which stay, and those from
// addListener(), which can be removed one by one by id or all together.
TEST(Button, BoundListenersRunFirstAndSurviveRemoveAllListeners) {
    UiWorld h;
    Button& b = h.button("Play", {540, 400});
    std::vector<std::string> heard;
    b.onClick.bind([&] { heard.push_back("scene"); });
    ListenerId mine = b.onClick.addListener([&] { heard.push_back("run-time"); });
    b.onClick.addListener([&] { heard.push_back("other"); });
    h.tap({540, 400});
    EXPECT_EQ(heard, (std::vector<std::string>{"scene", "run-time", "other"}));

    heard.clear();
    // Takes out only the listener with this id; the others keep their order.
    b.onClick.removeListener(mine);
    h.tap({540, 400});
    EXPECT_EQ(heard, (std::vector<std::string>{"scene", "other"}));

    heard.clear();
    b.onClick.removeAllListeners();
    h.tap({540, 400});
    EXPECT_EQ(heard, (std::vector<std::string>{"scene"}));
}

// The tone fills the whole buffer. The test counts playing clips and doesn't look at the samples.
synth::Buffer clickRecipe() {
    synth::Buffer b(0.05f);
    synth::addTone(b, {.length = 0.05f, .freq = 2000, .amp = 0.5f, .env = {}});
    return b;
}

// The click is the clip of the world's sound named Button::kClickClip, when it has one.
TEST(Button, ClickPlaysTheClickSoundWhenTheWorldHasSound) {
    // The last argument 0 keeps a driver that the environment already names. This has to come
    // before the audio service is installed, since SDL reads the variable when it starts audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ClipRecipe click[] = {{Button::kClickClip, clickRecipe}};
    for (bool hasClick : {true, false}) {
        SCOPED_TRACE(hasClick);
        UiWorld h;
        AudioService& audio = AudioService::install(h.world, hasClick ? ClipRecipes(click) : ClipRecipes());
        // Skipping returns from the whole test, so the second round doesn't run either.
        if (!audio.engine.hasDevice()) GTEST_SKIP() << "no sound device, not even the dummy one";
        Button& b = h.button("Play", {540, 400});
        Button& quiet = h.button("Quiet", {540, 800});
        quiet.clickSound = false;
        // The quiet button goes first, while nothing is playing: after the other one's click the
        // count could no longer show that it made no sound.
        EXPECT_TRUE(quiet.click());
        EXPECT_EQ(audio.engine.playingCount(), 0);
        EXPECT_TRUE(b.click());
        // Without a clip of that name the click still works and returns true, just silently.
        EXPECT_EQ(audio.engine.playingCount(), hasClick ? 1 : 0);
    }
}

// One way to make a button unusable. A plain function pointer is enough, since the lambdas below
// capture nothing.
struct LockCase {
    const char* name;
    void (*lock)(Button&);
};

class LockedButton : public ::testing::TestWithParam<LockCase> {};

TEST_P(LockedButton, IgnoresTapsAndClicksAndDoesNotDip) {
    UiWorld h;
    Button& b = h.button("Buy", {540, 400});
    int clicks = 0;
    b.onClick.bind([&] { ++clicks; });
    GetParam().lock(b);
    EXPECT_FALSE(b.isInteractable());
    h.press({540, 400});
    // Read between press and release, because the look ends with the release in any case.
    EXPECT_FALSE(b.pressedLook());
    h.release({540, 400});
    // A call from code is refused like a tap, so neither path reaches the listener.
    EXPECT_FALSE(b.click());
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Button, LockedButton,
    ::testing::Values(LockCase{"NotInteractable", [](Button& b) { b.interactable = false; }},
                      LockCase{"Disabled", [](Button& b) { b.setEnabled(false); }},
                      LockCase{"LockedByItsGroup",
                               [](Button& b) {
                                   // The group sits on the button's parent and the button's own
                                   // flag stays true, so isInteractable() has to take the group
                                   // into account.
                                   b.object().parent()->addComponent<CanvasGroup>().interactable = false;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The press belongs to the button until release, while the look follows the pointer: off at y =
// 900, and back at 420, which is still inside though not at the centre.
TEST(Button, DipsWhileHeldWithThePointerOnIt) {
    UiWorld h;
    Button& b = h.button("Play", {540, 400});
    h.press({540, 400});
    EXPECT_TRUE(b.pressedLook());
    h.move({540, 900});
    EXPECT_FALSE(b.pressedLook()) << "the finger slid off";
    h.move({540, 420});
    EXPECT_TRUE(b.pressedLook());
    h.release({540, 420});
    EXPECT_FALSE(b.pressedLook());
}

// press NAME clicks by name, and says why when it can't.
TEST(UiCommands, PressClicksByNameOrAnswersAnError) {
    UiWorld h;
    Button& play = h.button("Play", {540, 400});
    Button& locked = h.button("Locked", {540, 800});
    locked.interactable = false;
    h.button("Hidden", {540, 1200}).object().setActive(false);
    int clicks = 0;
    play.onClick.bind([&] { ++clicks; });

    // "Play" and "Canvas/Play" reach the same button, once by name and once by path, which makes
    // the two clicks expected below. "quit" ends the loop.
    std::istringstream in("press Play\npress Canvas/Play\npress Locked\npress Hidden\npress Nowhere\nquit\n");
    std::ostringstream out;
    ScriptDriver driver(h.world, in, out, true);
    // The commands must be added before the first pump, or "press" would be unknown to the driver.
    addUiCommands(driver, h.world);
    while (!driver.finished()) {
        driver.pump();
        h.frame();
    }
    EXPECT_EQ(clicks, 2);
    std::string answers = out.str();
    EXPECT_NE(answers.find("Locked is not interactable"), std::string::npos) << answers;
    EXPECT_NE(answers.find("Hidden is inactive"), std::string::npos) << answers;
    EXPECT_NE(answers.find("Nowhere is missing"), std::string::npos) << answers;
}

TEST(Fonts, EveryIconAndNumeralStyleIsInTheInstalledFonts) {
    auto atlas = FontAtlas::load();
    ASSERT_TRUE(atlas);
    for (char32_t icon : icons::kAll) EXPECT_TRUE(atlas->glyph(icon).visible) << std::hex << uint32_t(icon);
    // The zeros of the ASCII, Arabic-Indic and Devanagari digits. Unicode places each set's ten
    // digits in a row, so zero + 0 to zero + 9 covers it.
    for (char32_t zero : {U'0', char32_t(0x0660), char32_t(0x0966)})
        for (char32_t d = zero; d < zero + 10; ++d) {
            const AtlasGlyph& g = atlas->glyph(d);
            EXPECT_TRUE(g.visible) << std::hex << uint32_t(d);
            // A digit with next to no advance would let its neighbours overlap, even if it is
            // visible.
            EXPECT_GT(g.advance, 0.2f);
        }
    EXPECT_FALSE(atlas->has(0x4DC0)) << "a hexagram is in none of the fonts";
}

TEST(Fonts, TextLayoutCentresTheCapBandAndAligns) {
    auto atlas = FontAtlas::load();
    ASSERT_TRUE(atlas);
    TextLayout one = atlas->layoutText("88");
    ASSERT_EQ(one.glyphs.size(), 2u);
    EXPECT_NEAR(one.size.y, atlas->capHeight(), 1e-5f);
    // The left edge of the first glyph and the right edge of the last lie equally far from 0 on
    // opposite sides, so their sum is about 0.
    EXPECT_NEAR(one.glyphs[0].quadMin.x + one.glyphs[1].quadMax.x, 0.0f, 0.05f) << "centred on x";
    EXPECT_NEAR(one.glyphs[0].quadMin.y + one.glyphs[0].quadMax.y, 0.0f, 0.05f) << "centred on y";

    TextLayout two = atlas->layoutText("8888\n8", TextAlign::Left);
    // The line break makes no glyph: four and one give five, and index 4 is the second line's only
    // digit.
    ASSERT_EQ(two.glyphs.size(), 5u);
    EXPECT_NEAR(two.glyphs[4].quadMin.x, two.glyphs[0].quadMin.x, 1e-5f);
    // y grows upwards, so the first line has the larger value and the difference is positive.
    EXPECT_NEAR(two.glyphs[0].quadMin.y - two.glyphs[4].quadMin.y, FontAtlas::kLineHeight, 1e-5f);
    TextLayout right = atlas->layoutText("8888\n8", TextAlign::Right);
    EXPECT_NEAR(right.glyphs[4].quadMax.x, right.glyphs[3].quadMax.x, 1e-5f);
    // Sequences of one, two, three and four bytes, then 0xFF, which never occurs in UTF-8 and
    // becomes the replacement character U+FFFD. For the second, C3 A9 gives (3 << 6) | 0x29 =
    // 0xE9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF"),
              (std::u32string{U'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD}));
}

TEST(Fonts, GlyphsDrawnAheadMatchGlyphsDrawnOnTheSpot) {
    // The same texts through an atlas that drew its glyphs ahead on a worker and one that draws
    // them as they come: the same quads, the same places in the atlas, the same pixels.
    auto ahead = FontAtlas::load(), onTheSpot = FontAtlas::load();
    ASSERT_TRUE(ahead && onTheSpot);
    // The glyphs are prepared in another order than the text uses them. Equal uvMin values below
    // therefore show that a glyph's place comes from the order of the layouts, not of the
    // preparation.
    ahead->prepareInBackground(U"Ag8" + std::u32string(1, icons::Close));
    const std::string text = "8gA" + encodeUtf8(icons::Close) + "Qz";  // Q and z were not prepared
    for (int pass = 0; pass < 2; ++pass) {  // the second pass finds every glyph made
        TextLayout a = ahead->layoutText(text), b = onTheSpot->layoutText(text);
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
        for (size_t i = 0; i < a.glyphs.size(); ++i) {
            EXPECT_EQ(a.glyphs[i].quadMin, b.glyphs[i].quadMin) << i;
            EXPECT_EQ(a.glyphs[i].quadMax, b.glyphs[i].quadMax) << i;
            EXPECT_EQ(a.glyphs[i].uvMin, b.glyphs[i].uvMin) << i;
        }
    }
    EXPECT_EQ(ahead->pixels(), onTheSpot->pixels());
}

TEST(Fonts, KeptLayoutsMatchFreshOnesAndSurviveTheStoreStartingOver) {
    // One atlas keeps its layouts; the other is asked each text once, so it always lays out anew.
    auto keeping = FontAtlas::load();
    ASSERT_TRUE(keeping);
    // Sizes are compared first, so the loop can index both lists by the length of one.
    auto same = [](const TextLayout& a, const TextLayout& b) {
        if (a.size != b.size || a.glyphs.size() != b.glyphs.size()) return false;
        for (size_t i = 0; i < a.glyphs.size(); ++i)
            if (a.glyphs[i].quadMin != b.glyphs[i].quadMin || a.glyphs[i].uvMax != b.glyphs[i].uvMax)
                return false;
        return true;
    };
    // Held as an object of its own, so it stays valid for comparison whatever the atlas does with
    // its kept layouts later.
    const TextLayout first = keeping->layoutText("x 12\n7", TextAlign::Left);
    EXPECT_TRUE(same(keeping->layoutText("x 12\n7", TextAlign::Left), first));
    EXPECT_FALSE(same(keeping->layoutText("x 12\n7", TextAlign::Right), first)) << "kept apart by alignment";
    // 3000 different texts in a row. The first text must come back the same afterwards, whether it
    // is still kept or laid out again from glyphs already placed.
    for (int i = 0; i < 3000; ++i) keeping->layoutText(std::to_string(i), TextAlign::Left);  // a counter
    auto fresh = FontAtlas::load();
    ASSERT_TRUE(fresh);
    fresh->layoutText("x 12\n7", TextAlign::Left);  // places the glyphs in the same order as above
    EXPECT_TRUE(same(keeping->layoutText("x 12\n7", TextAlign::Left), first));
    EXPECT_EQ(keeping->layoutText("x 12\n7", TextAlign::Left).size,
              fresh->layoutText("x 12\n7", TextAlign::Left).size);
}

// An element's own copy of its layout is the atlas's layout of what it shows now, whatever it
// showed before: a change of text or of alignment alone lays it out again.
TEST(Fonts, AnElementsKeptLayoutFollowsItsTextAndAlignment) {
    auto atlas = FontAtlas::load();
    ASSERT_TRUE(atlas);
    // One object serves all the steps, so each step starts from what the one before left in it.
    KeptLayout kept;
    struct Shown {
        const char* text;
        TextAlign align;
    };
    // The steps in turn: first use, nothing changed, alignment alone, text alone, then both at
    // once, back to the first text. The lines of "8\n123" differ in width, so a wrong alignment
    // moves the quads.
    for (Shown shown : {Shown{"8\n123", TextAlign::Center}, Shown{"8\n123", TextAlign::Center},
                        Shown{"8\n123", TextAlign::Left}, Shown{"45", TextAlign::Left},
                        Shown{"8\n123", TextAlign::Center}}) {
        const TextLayout got = kept.get(*atlas, shown.text, shown.align);
        const TextLayout& want = atlas->layoutText(shown.text, shown.align);
        // Stops the test on a mismatch, because the loop below uses the length of one list to
        // index both.
        ASSERT_EQ(got.glyphs.size(), want.glyphs.size()) << shown.text;
        EXPECT_EQ(got.size, want.size) << shown.text;
        for (size_t i = 0; i < got.glyphs.size(); ++i) {
            EXPECT_EQ(got.glyphs[i].quadMin, want.glyphs[i].quadMin) << shown.text << " glyph " << i;
            EXPECT_EQ(got.glyphs[i].uvMin, want.glyphs[i].uvMin) << shown.text << " glyph " << i;
        }
    }
}

}  // namespace
}  // namespace engine::ui
