// Reading level files: every kind of mistake a designer can make is an error that names the file,
// the piece and the field; a good file comes back with every value it gave and the defaults it
// left out; the folder loader keeps file-name order, keeps the endless track apart and skips a
// bad file with an error. The files shipped in assets/levels all load.

#include "content/levels/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/track/track.h"
#include "support/scratch_dir.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using Skill = game::GateControllerShooting::SkillTypes;

/// A small good level with `piece` as its only piece, or `top` spliced into its top level.
std::string levelWith(const std::string& piece, const std::string& top = "") {
    // The pieces text goes in unescaped, so it may hold several objects separated by commas, or
    // nothing, which gives an empty list. The top text lands between two fields and must bring its
    // own trailing comma. With both empty, the text before the first piece is 91 characters long.
    // The nesting test expects an error at column 113, so changing the wording here moves that
    // number.
    return R"({"name": "Test", "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"},)" + top +
           R"( "pieces": [)" + piece + "]}";
}

// One row of an error table: a label, the level text to parse and the error it must give. The
// three table tests share it and differ only in how much of the error they compare.
struct ErrorCase {
    // Given to SCOPED_TRACE, so a failed check tells which row of the table it came from.
    const char* what;
    // A std::string because many rows are built by levelWith or runnerLevelWith, whose results are
    // temporaries. A plain pointer into them would dangle once the table is built.
    std::string json;
    const char* message;  ///< the whole error text after "levels/bad.json: "
};

// A level text can be wrong in its syntax, its top-level fields, its look, its finale or a piece,
// and the prefix of the error tells which: none for a top-level field, then "look:", "finale
// (kind):" or "piece N (kind):". Pieces are counted from 0, so the bad hexagon behind a good
// hammer is piece 1.
TEST(LevelFile, EachMistakeNamesTheFileThePieceAndTheField) {
    const ErrorCase cases[] = {
        {"not JSON", "{\"name\": \"Test\",\n  \"speed\": 10,,\n}", "not valid JSON at line 2, column 15"},
        {"top level not an object", "[1, 2]", "expected an object { ... } at the top"},
        {"missing name", R"({"speed": 10, "length": 200, "finale": {"kind": "bricks-wall"}})",
         "field \"name\": missing"},
        {"speed of zero", R"({"name": "T", "speed": 0, "length": 200, "finale": {"kind": "bricks-wall"}})",
         "field \"speed\": 0 is outside 1 to 40"},
        {"speed as text",
         R"({"name": "T", "speed": "fast", "length": 200, "finale": {"kind": "bricks-wall"}})",
         "field \"speed\": expected a number, got \"fast\""},
        {"unknown top-level field", levelWith("", R"( "lenght": 300,)"),
         "field \"lenght\": unknown field (a level takes \"name\", \"infinite\", \"runner\", \"speed\", "
         "\"length\", "
         "\"look\", "
         "\"finale\" or \"pieces\")"},
        {"pieces not a list",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"}, "pieces": {}})",
         "field \"pieces\": expected a list [ ... ]"},
        {"no finale", R"({"name": "T", "speed": 10, "length": 200})", "field \"finale\": missing"},
        {"unknown look", levelWith("", R"( "look": {"sky": "dusk"},)"),
         "look: field \"sky\": \"dusk\" is not \"day\", \"evening\", \"dawn\", \"mint\", \"sunset\", "
         "\"night\" or \"candy\""},
        {"too many islands", levelWith("", R"( "look": {"sky": "day", "islands": 41},)"),
         "look: field \"islands\": 41 is outside 0 to 40"},
        {"unknown finale", R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "volcano"}})",
         "finale: field \"kind\": \"volcano\" is not \"bricks-wall\", \"valued-walls\", \"cylinder\", "
         "\"break-wall\", "
         "\"hexagon\", \"blocking-number\", \"infinite-hexagon\", \"runner-walls\", \"greater-number\", "
         "\"stairs\", \"crowd-clash\" or \"hole-track\""},
        {"valued walls out of order",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "valued-walls", "values": [50, 20]}})",
         "finale (valued-walls): field \"values\": expected ascending values, but 20 follows 50"},
        {"one valued wall",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "valued-walls", "values": [50]}})",
         "finale (valued-walls): field \"values\": expected a list of 2 to 6 integers"},
        {"hexagon finale without value",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "hexagon"}})",
         "finale (hexagon): field \"value\": missing"},
        {"extra finale field",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "cylinder", "value": 3}})",
         "finale (cylinder): field \"value\": unknown field (a cylinder finale takes \"kind\")"},
        {"endless hexagon on a level",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "infinite-hexagon"}})",
         "finale (infinite-hexagon): field \"kind\": the endless track's finale, but \"infinite\" is not "
         "true"},
        {"unknown piece kind", levelWith(R"({"kind": "bomb", "x": 0, "z": 10})"),
         "piece 0: field \"kind\": \"bomb\" is not \"block\", \"skill-gate\", \"multiply-gate\", "
         "\"bullet-gate\", "
         "\"fire-rate-pickup\", \"hexagon\", \"wall\", \"hammer\", \"spinning-hammer\", \"spike-roller\", "
         "\"spinner\", "
         "\"saw\", \"punch\", \"single-punch\", \"rising-block\", \"spike-rows\", \"cutter\", "
         "\"center-line\", "
         "\"limit-zone\", \"prop\", "
         "\"gate\", \"factor-gate\", \"number\", \"minus-block\", \"blade\", \"booster\", \"slide-zone\", "
         "\"magnet\", \"camera-zone\", \"lane-limit\", \"side-view\", \"floor-button\", \"jump-pad\", "
         "\"gap\" or \"landing-guide\""},
        {"piece without kind", levelWith(R"({"x": 0, "z": 10})"),
         "piece 0: field \"kind\": missing; expected \"block\", "
         "\"skill-gate\", \"multiply-gate\", \"bullet-gate\", \"fire-rate-pickup\", \"hexagon\", \"wall\", "
         "\"hammer\", "
         "\"spinning-hammer\", \"spike-roller\", \"spinner\", \"saw\", \"punch\", \"single-punch\", "
         "\"rising-block\", "
         "\"spike-rows\", \"cutter\", \"center-line\", \"limit-zone\", \"prop\", "
         "\"gate\", \"factor-gate\", \"number\", \"minus-block\", \"blade\", \"booster\", \"slide-zone\", "
         "\"magnet\", \"camera-zone\", \"lane-limit\", \"side-view\", \"floor-button\", \"jump-pad\", "
         "\"gap\" or \"landing-guide\""},
        {"runner piece on a shooting level", levelWith(R"({"kind": "gate", "x": 0, "z": 10, "value": 3})"),
         "piece 0 (gate): field \"kind\": a runner piece, but \"runner\" is not true"},
        {"shooting piece on a runner level",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "stairs", "values": [5, 10, 20]},
             "pieces": [{"kind": "saw", "x": 0, "z": 10}]})",
         "piece 0 (saw): field \"kind\": a shooting-run piece, but this is a runner level"},
        {"runner level ending in a shooting finale",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"}})",
         "finale (bricks-wall): field \"kind\": a runner level ends with \"runner-walls\", "
         "\"greater-number\", \"stairs\", \"crowd-clash\" or \"hole-track\""},
        {"stairs on a shooting level",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "stairs", "values": [5, 10, 20]}})",
         "finale (stairs): field \"kind\": \"stairs\" ends runner levels, but \"runner\" is not true"},
        {"two stair steps",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "stairs", "values": [5, 10]}})",
         "finale (stairs): field \"values\": expected a list of 3 to 16 integers"},
        {"a greater number of 0",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200,
             "finale": {"kind": "greater-number", "values": [12, 0]}})",
         "finale (greater-number): field \"values\": expected numbers from 1 to 1000000, got 0"},
        {"runner gate of zero",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "stairs", "values": [5, 10, 20]},
             "pieces": [{"kind": "gate", "x": 0, "z": 10, "value": 0}]})",
         "piece 0 (gate): field \"value\": a gate's value is not 0"},
        {"hexagon value as a fraction",
         levelWith(
             R"({"kind": "hammer", "x": 0, "z": 5}, {"kind": "hexagon", "x": 0, "z": 10, "value": 2.5})"),
         "piece 1 (hexagon): field \"value\": expected an integer, got 2.5"},
        {"lane x outside the lane", levelWith(R"({"kind": "saw", "x": 8, "z": 10})"),
         "piece 0 (saw): field \"x\": 8 is outside -7.6 to 7.6"},
        {"z past the finish line", levelWith(R"({"kind": "saw", "x": 0, "z": 201})"),
         "piece 0 (saw): field \"z\": 201 is outside 0 to 200"},
        {"z before the start", levelWith(R"({"kind": "saw", "x": 0, "z": -1})"),
         "piece 0 (saw): field \"z\": -1 is outside 0 to 200"},
        {"missing z", levelWith(R"({"kind": "saw", "x": 0})"), "piece 0 (saw): field \"z\": missing"},
        {"misspelt field", levelWith(R"({"kind": "hexagon", "x": 0, "z": 10, "valeu": 3})"),
         "piece 0 (hexagon): field \"valeu\": unknown field (a hexagon takes \"kind\", \"x\", \"z\" or "
         "\"value\")"},
        {"block without value", levelWith(R"({"kind": "block", "x": 0, "z": 10})"),
         "piece 0 (block): field \"value\": missing"},
        {"block of zero", levelWith(R"({"kind": "block", "x": 0, "z": 10, "value": 0})"),
         "piece 0 (block): field \"value\": a block's value is not 0"},
        {"negative rewarded block",
         levelWith(R"({"kind": "block", "x": 0, "z": 10, "value": -4, "type": "rewarded"})"),
         "piece 0 (block): field \"value\": a rewarded block's value is above 0"},
        {"unknown block type", levelWith(R"({"kind": "block", "x": 0, "z": 10, "value": 4, "type": "gold"})"),
         "piece 0 (block): field \"type\": \"gold\" is not \"plain\", \"blocking\" or \"rewarded\""},
        {"skill gate without skill", levelWith(R"({"kind": "skill-gate", "x": 0, "z": 10})"),
         "piece 0 (skill-gate): field \"skill\": missing"},
        {"volley of 2", levelWith(R"({"kind": "bullet-gate", "x": 0, "z": 10, "volley": 2})"),
         "piece 0 (bullet-gate): field \"volley\": 2 is not 1, 3 or 5"},
        {"volley of 7", levelWith(R"({"kind": "bullet-gate", "x": 0, "z": 10, "volley": 7})"),
         "piece 0 (bullet-gate): field \"volley\": 7 is outside 1 to 5"},
        {"free as text", levelWith(R"({"kind": "fire-rate-pickup", "x": 0, "z": 10, "free": "yes"})"),
         "piece 0 (fire-rate-pickup): field \"free\": expected true or false, got \"yes\""},
        {"gate wider than the track", levelWith(R"({"kind": "multiply-gate", "x": 0, "z": 10, "width": 20})"),
         "piece 0 (multiply-gate): field \"width\": 20 is outside 1 to 17"},
        {"three spike rows", levelWith(R"({"kind": "spike-rows", "x": 0, "z": 10, "rows": 3})"),
         "piece 0 (spike-rows): field \"rows\": 3 is outside 4 to 12"},
        {"limit zone turned round",
         levelWith(R"({"kind": "limit-zone", "x": 0, "z": 10, "left": 3, "right": -3})"),
         "piece 0 (limit-zone): field \"right\": the lane from 3 to -3 is too narrow for the player"},
        {"prop of no known kind", levelWith(R"({"kind": "prop", "prop": "rocket", "x": 0, "z": 10})"),
         "piece 0 (prop): field \"prop\": \"rocket\" is not \"windmill\", \"beacon\", \"lamps\" or "
         "\"balloon\""},
        {"prop out at sea", levelWith(R"({"kind": "prop", "prop": "beacon", "x": 3, "z": 10, "out": 90})"),
         "piece 0 (prop): field \"out\": 90 is outside 0.5 to 30"},
        {"prop of no known kind on a runner level",
         R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "runner-walls", "values": [10, 20]},
             "pieces": [{"kind": "prop", "prop": "rocket", "x": 0, "z": 10}]})",
         "piece 0 (prop): field \"prop\": \"rocket\" is not \"windmill\", \"beacon\", \"lamps\" or "
         "\"balloon\""},
        {"piece not an object", levelWith(R"(42)"), "piece 0: expected an object { ... }"},
    };
    // The checks inside are EXPECT and not ASSERT, so one wrong message does not hide the results
    // of the rows after it.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLoad load = parseLevel(c.json, "levels/bad.json");
        EXPECT_FALSE(load);
        // Compared as a whole, so adding a piece kind, a finale or a field to the loader also
        // changes the lists of allowed names quoted in the table above.
        EXPECT_EQ(load.error, std::string("levels/bad.json: ") + c.message);
    }
}

/// A runner level with `piece` as its only piece.
std::string runnerLevelWith(const std::string& piece) {
    // The finale has to be one that a runner level may end with, because a shooting finale such as
    // bricks-wall is an error of its own here. The pieces start on the second line of the text,
    // which matters to a row that expects a line and column.
    return R"({"name": "T", "runner": true, "speed": 10, "length": 200, "finale": {"kind": "runner-walls", "values": [10, 20]},
               "pieces": [)" +
           piece + "]}";
}

// What would load but not play as written: a piece past the track's edge (the track is 17 wide),
// spike rows the player cannot pass, a key given twice (the parser keeps one silently), an
// endless track that would end.
TEST(LevelFile, RefusesWhatWouldNotPlayAsWritten) {
    // The spans come from x plus and minus half the piece's full width. A multiply-gate is 7.2
    // wide by default, so at x = 5 it reaches 5 + 3.6 = 8.6, past 8.5. Spike rows reach 0.3 beyond
    // their width on each side: width 14 covers -7.3 to 7.3 and leaves 0.65, width 10.1 covers
    // -5.35 to 5.35 and leaves 2.6. When a key is given twice, the piece is still named by its
    // kind, even if the kind comes after the repeated key; with two kinds, the later one is named.
    const ErrorCase cases[] = {
        {"a gate past the edge", levelWith(R"({"kind": "multiply-gate", "x": 5, "z": 10})"),
         "piece 0 (multiply-gate): field \"width\": the piece spans x = 1.4 to 8.6, past the track's edge "
         "at 8.5"},
        {"a wide wall off the middle",
         levelWith(R"({"kind": "wall", "x": -1.5, "z": 10, "width": 15, "columns": 10})"),
         "piece 0 (wall): field \"width\": the piece spans x = -9 to 6, past the track's edge at -8.5"},
        {"a hammer's base past the edge", levelWith(R"({"kind": "hammer", "x": -5.5, "z": 10})"),
         "piece 0 (hammer): field \"x\": the piece spans x = -9 to -2, past the track's edge at -8.5"},
        {"a block at the lane's end", levelWith(R"({"kind": "block", "x": 7.4, "z": 10, "value": 3})"),
         "piece 0 (block): field \"x\": the piece spans x = 5.95 to 8.85, past the track's edge at 8.5"},
        {"spike rows past the edge", levelWith(R"({"kind": "spike-rows", "x": 4.3, "z": 10, "width": 8})"),
         "piece 0 (spike-rows): field \"width\": the piece spans x = 0 to 8.6, past the track's edge at 8.5"},
        {"a runner block past the edge",
         runnerLevelWith(R"({"kind": "minus-block", "x": 7, "z": 10, "value": 5})"),
         "piece 0 (minus-block): field \"width\": the piece spans x = 5 to 9, past the track's edge at 8.5"},
        {"a runner blade sliding past the edge",
         runnerLevelWith(R"({"kind": "blade", "x": 6, "z": 10, "travel": 5})"),
         "piece 0 (blade): field \"travel\": the piece spans x = 3.3 to 8.7, past the track's edge at 8.5"},
        {"a long runner number past the edge",
         runnerLevelWith(R"({"kind": "number", "x": 5, "z": 10, "value": 123456})"),
         "piece 0 (number): field \"value\": the piece spans x = 0.8 to 9.2, past the track's edge at 8.5"},
        {"spike rows across the lane (the old default width)",
         levelWith(R"({"kind": "spike-rows", "x": 0, "z": 10, "width": 14})"),
         "piece 0 (spike-rows): field \"width\": the rows fill the lane: the widest gap beside them is 0.65, "
         "and the player needs 3"},
        {"spike rows leaving a gap narrower than the player",
         levelWith(R"({"kind": "spike-rows", "x": 0, "z": 10, "width": 10.1})"),
         "piece 0 (spike-rows): field \"width\": the rows fill the lane: the widest gap beside them is 2.6, "
         "and the player needs 3"},
        {"a key twice in a piece", levelWith(R"({"kind": "saw", "x": 0, "z": 10, "x": 2})"),
         "piece 0 (saw): field \"x\": given twice (only one may stand)"},
        {"a key twice before the piece names its kind",
         levelWith(
             R"({"kind": "saw", "x": 0, "z": 10}, {"value": 3, "value": 4, "kind": "hexagon", "x": 0, "z": 20})"),
         "piece 1 (hexagon): field \"value\": given twice (only one may stand)"},
        {"the kind twice", levelWith(R"({"kind": "saw", "kind": "hammer", "x": 0, "z": 10})"),
         "piece 0 (hammer): field \"kind\": given twice (only one may stand)"},
        {"a level's key twice", levelWith("", R"( "speed": 12,)"),
         "field \"speed\": given twice (only one may stand)"},
        {"a finale's key twice",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "hexagon", "value": 3, "value": 5}})",
         "finale (hexagon): field \"value\": given twice (only one may stand)"},
        {"a look's key twice", levelWith("", R"( "look": {"sky": "day", "sky": "night"},)"),
         "look: field \"sky\": given twice (only one may stand)"},
        {"a key twice inside pieces given as an object",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"},
             "pieces": {"a": {"k": 1, "k": 2}}})",
         "pieces: a: field \"k\": given twice (only one may stand)"},
        {"an endless track that ends",
         R"({"name": "T", "infinite": true, "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"}})",
         "finale (bricks-wall): field \"kind\": the endless track ends with \"infinite-hexagon\" (or no "
         "finale), which never breaks"},
        {"the runner's endless track without a finale",
         R"({"name": "T", "runner": true, "infinite": true, "speed": 10, "length": 200})",
         "field \"finale\": missing"},
        {"the runner's endless track on the shooting run's endless finale",
         R"({"name": "T", "runner": true, "infinite": true, "speed": 10, "length": 200,
             "finale": {"kind": "infinite-hexagon"}})",
         "finale (infinite-hexagon): field \"kind\": a runner level ends with \"runner-walls\", "
         "\"greater-number\", \"stairs\", \"crowd-clash\" or \"hole-track\""},
    };
    // These rows go through the same whole-text comparison as the plain mistakes, so the numbers
    // in the spans and gaps must also be printed exactly as written, for example 0.65 and not
    // 0.650000.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLoad load = parseLevel(c.json, "levels/bad.json");
        EXPECT_FALSE(load);
        EXPECT_EQ(load.error, std::string("levels/bad.json: ") + c.message);
    }
}

// The edges of what the checks above allow: a piece flush with the track's edge, the spike rows'
// default width in the middle, the same key in two pieces, a snug gap beside spike rows.
TEST(LevelFile, PiecesUpToTheEdgeAndPassableSpikeRowsLoad) {
    // The gate is 7.2 wide, so at x = 4.9 its right side is at 4.9 + 3.6 = 8.5, exactly on the
    // edge. Spike rows of width 9.2 cover -4.9 to 4.9 and leave 3.05 on each side, just over the 3
    // the player needs; the refused width of 10.1 leaves 2.6. Each piece has its own "kind", "x"
    // and "z", which shows that repeated keys are looked for within one object and not across the
    // list.
    LevelLoad load = parseLevel(levelWith(R"({"kind": "multiply-gate", "x": 4.9, "z": 10},
                                              {"kind": "hexagon", "x": -6.8, "z": 20},
                                              {"kind": "spike-rows", "x": 0, "z": 30},
                                              {"kind": "spike-rows", "x": 0, "z": 40, "width": 9.2})"),
                                "levels/good.json");
    // Stops the test when the load fails, since the next line reads through load.level. The
    // loader's own error is printed as the reason.
    ASSERT_TRUE(load) << load.error;
    // The third piece gives no width, so this is the default. It has to stay narrow enough to pass
    // the gap check at x = 0: width 8 covers -4.3 to 4.3 and leaves 3.65.
    EXPECT_FLOAT_EQ(std::get<SpikeRowSettings>(load.level->pieces[2].settings).width, 8);
}

// A bad value is quoted by its first characters only, however long it is, and nesting deeper than
// a level file goes is refused before anything walks it (100,000 brackets once overflowed the
// stack while the error text was written).
TEST(LevelFile, ErrorsQuoteAShortExcerptAndRefuseDeepNesting) {
    // Far longer than the limit of 1000 on the error's size below, so an error that quoted this
    // text in full anywhere would fail, even after a correct beginning.
    const std::string longText(5'000, 'q');
    // A shortened value ends at the dots without its closing quote, while a shortened field name
    // is cut first and then quoted. In the nesting rows the level object, the "pieces" list and
    // the piece object are the three levels allowed, so the bracket after "x" is the fourth. It
    // stands at column 113: 91 characters before the piece, then 22 up to and including that
    // bracket. One extra list and 100,000 of them give the same error, because reading stops at
    // the first bracket too deep.
    const ErrorCase cases[] = {
        {"a long unknown kind", levelWith(R"({"kind": "bomb)" + longText + R"(", "x": 0, "z": 10})"),
         "piece 0: field \"kind\": \"bombqqqqqqqqqqqqqqqq... is not \"block\", "},
        {"a long text among the walls' values",
         R"({"name": "T", "speed": 10, "length": 200, "finale": {"kind": "valued-walls", "values": [10, ")" +
             longText + R"("]}})",
         "finale (valued-walls): field \"values\": expected integers from 1 to 2000000000, got "
         "\"qqqqqqqqqqqqqqqqqqqq..."},
        {"a long unknown field", levelWith(R"({"kind": "saw", "x": 0, "z": 10, ")" + longText + R"(": 1})"),
         "piece 0 (saw): field \"qqqqqqqqqqqqqqqqqqqqq...\": unknown field (a saw takes \"kind\", \"x\", "
         "\"z\" or "
         "\"phase\")"},
        {"a list where a number goes, inside a piece", levelWith(R"({"kind": "saw", "x": [0], "z": 10})"),
         "lists and objects nested more than 3 deep at line 1, column 113"},
        {"100,000 lists inside one another where a number goes",
         levelWith(R"({"kind": "saw", "x": )" + std::string(100'000, '[') + std::string(100'000, ']') +
                   R"(, "z": 10})"),
         "lists and objects nested more than 3 deep at line 1, column 113"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLoad load = parseLevel(c.json, "levels/bad.json");
        EXPECT_FALSE(load);
        // Here the message is only the beginning of the error, unlike in the other tables, because
        // the list of allowed kinds that may follow is checked elsewhere.
        const std::string start = std::string("levels/bad.json: ") + c.message;
        // An error shorter than the expected start is no problem for substr: it returns what there
        // is and the comparison fails.
        EXPECT_EQ(load.error.substr(0, start.size()), start);
        EXPECT_LT(load.error.size(), 1000u);  // the excerpt, and at most the list of the kinds
    }
}

// Goes through a real file and not parseLevel alone, so that the name the loader derives from the
// path is checked together with the values. Several fields are left out on purpose, and the checks
// on those pin the defaults.
TEST(LevelFile, AGoodFileComesBackWithItsValuesAndTheDefaults) {
    testsupport::ScratchDir dir;
    // An output stream does not create missing folders; without this the file would not be
    // written.
    fs::create_directories(dir / "levels");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. A named stream still open at that point could leave the text
    // partly unwritten.
    std::ofstream(dir / "levels/07-good.json") << R"({
      // Comments help designers; they are allowed.
      "name": "Good One", "speed": 12.5, "length": 300,
      "look": {"sky": "sunset", "seed": 4},
      "finale": {"kind": "valued-walls", "values": [20, 60, 150]},
      "pieces": [
        {"kind": "block", "x": -6, "z": 40, "value": -8},
        {"kind": "block", "x": 2.5, "z": 55, "value": 30, "type": "rewarded"},
        {"kind": "skill-gate", "x": 3.8, "z": 32, "skill": "range", "amount": -5, "balancing": true},
        {"kind": "bullet-gate", "x": 0, "z": 70},
        {"kind": "spinner", "x": -3.8, "z": 116, "phase": 1.5},
        {"kind": "limit-zone", "x": 0, "z": 181, "right": 3}
      ]
    })";
    // The path handed in is a full one inside the scratch folder, yet the level is known
    // afterwards by its last folder and file name only.
    LevelLoad load = loadLevelFile((dir / "levels/07-good.json").string());
    ASSERT_TRUE(load) << load.error;
    // Refers into the load result, so load has to stay alive for as long as level is used.
    const LevelData& level = *load.level;
    EXPECT_EQ(level.file, "levels/07-good.json");
    EXPECT_EQ(level.name, "Good One");
    EXPECT_FLOAT_EQ(level.speed, 12.5f);
    EXPECT_FLOAT_EQ(level.length, 300);
    // Not given in the file: a level is an ordinary one unless it says otherwise, and the same
    // goes for "runner".
    EXPECT_FALSE(level.infinite);
    EXPECT_EQ(level.look.sky, "sunset");
    EXPECT_EQ(level.look.seed, 4u);
    // A file may only give 0 to 40 islands, so -1 cannot be mistaken for a number a designer
    // wrote.
    EXPECT_EQ(level.look.islands, -1);  // the look's own count
    EXPECT_EQ(level.finale.kind, FinaleKind::ValuedWalls);
    EXPECT_EQ(level.finale.values, (std::vector<std::int32_t>{20, 60, 150}));
    // An ASSERT, because the lines below index the list up to 5 and would read past the end of a
    // shorter one.
    ASSERT_EQ(level.pieces.size(), 6u);

    // The settings are a variant, and std::get throws if the piece was stored as another type, so
    // each of these lines checks the piece's type as well as its values.
    auto& danger = std::get<BlockSettings>(level.pieces[0].settings);
    // The file gives only x and z; the height is the track's own, kTrackY. Exact comparison works
    // because -6 and 40 have no rounding in a float.
    EXPECT_EQ(danger.at, glm::vec3(-6, kTrackY, 40));
    // A negative value is allowed on a plain block. Only zero is refused there, while a rewarded
    // block must be above zero.
    EXPECT_EQ(danger.value, -8);
    EXPECT_EQ(danger.kind, BlockKind::Plain);
    EXPECT_EQ(std::get<BlockSettings>(level.pieces[1].settings).kind, BlockKind::Rewarded);
    auto& gate = std::get<SkillGateSettings>(level.pieces[2].settings);
    EXPECT_EQ(gate.skill, Skill::Range);
    EXPECT_FLOAT_EQ(gate.amount, -5);
    EXPECT_TRUE(gate.balancing);
    // The default width, the same 7.2 that makes a multiply-gate at x = 5 span 1.4 to 8.6 in the
    // table of refused pieces.
    EXPECT_FLOAT_EQ(gate.width, 7.2f);
    // The gate names no volley. The default has to be one of the sizes a file may give, which are
    // 1, 3 and 5.
    EXPECT_EQ(std::get<BulletGateSettings>(level.pieces[3].settings).volley, 3);
    // The kind is kept as the file's own text beside the settings.
    EXPECT_EQ(level.pieces[4].kind, "spinner");
    EXPECT_FLOAT_EQ(std::get<HazardSettings>(level.pieces[4].settings).phase, 1.5f);
    // Only the right side is given, so the left side and the length are defaults. The resulting
    // lane from -4.5 to 3 is 7.5 wide and passes the check that refuses a lane too narrow for the
    // player.
    auto& zone = std::get<LimitZoneSettings>(level.pieces[5].settings);
    EXPECT_FLOAT_EQ(zone.left, -4.5f);
    EXPECT_FLOAT_EQ(zone.right, 3);
    EXPECT_FLOAT_EQ(zone.length, 10);
}

TEST(LevelFile, AFileThatCannotBeReadIsAnError) {
    LevelLoad load = loadLevelFile("/nonexistent/levels/01-gone.json");
    EXPECT_FALSE(load);
    // The words in brackets are the system's own text for a missing file, so this comparison
    // depends on how the platform words it.
    EXPECT_EQ(load.error, "levels/01-gone.json: cannot be read (No such file or directory)");
}

// The scratch folder holds one file for each way the loader can treat an entry: load it in order,
// set it apart, skip it with an error, or pass over it silently.
TEST(LevelFolder, KeepsFileOrderSetsTheEndlessTrackApartAndSkipsBadFiles) {
    testsupport::ScratchDir dir;
    // The temporary stream closes the file before the lambda returns, so each file is complete
    // before the folder is loaded.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    auto level = [](const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"}})";
    };
    // Written in the opposite order to the one expected, so a loader that kept the order of
    // creation would fail. The leading zero in "02" makes the order by text agree with the order
    // by number.
    write("10-ten.json", level("Ten"));
    write("02-two.json", level("Two"));
    // No finale is given, which only the shooting run's endless track may do; an ordinary level or
    // a runner's endless track without one is an error.
    write("infinite.json", R"({"name": "Endless", "infinite": true, "speed": 12, "length": 2000})");
    // The text is valid JSON and fails only on a field, which shows that a mistake inside a piece
    // rejects the whole level and not just that piece.
    write("05-broken.json",
          R"({"name": "Broken", "speed": 10, "length": 200, "finale": {"kind": "bricks-wall"},
                                "pieces": [{"kind": "hexagon", "x": 0, "z": 10, "value": "many"}]})");
    // Passed over without an error, as the exact list of errors at the end shows.
    write("notes.txt", "not a level");
    // A level in a folder below is not picked up. It is a good level, so if the loader went down
    // into folders there would be three levels and not two.
    fs::create_directories(dir / "test");
    write("test/test-track.json", level("Sub-folder"));

    LevelSet set = loadLevelFolder(dir.path().string());
    // Two and not three: the endless track is not counted among the levels. It is an ASSERT
    // because both entries are indexed next.
    ASSERT_EQ(set.levels.size(), 2u);
    EXPECT_EQ(set.levels[0].name, "Two");
    EXPECT_EQ(set.levels[1].name, "Ten");
    ASSERT_TRUE(set.infinite);
    EXPECT_EQ(set.infinite->name, "Endless");
    EXPECT_EQ(set.infinite->finale.kind, FinaleKind::InfiniteHexagon);  // its finale by default
    // Errors name the file with its folder, and here that folder is the scratch folder itself,
    // whose name is known only at run time.
    const std::string expected =
        dir.path().filename().string() +
        "/05-broken.json: piece 0 (hexagon): field \"value\": expected an integer, got \"many\"";
    // Comparing the whole list shows both that the broken file is reported and that nothing else
    // in the folder is.
    EXPECT_EQ(set.errors, std::vector<std::string>{expected});
}

// The runner's endless track is one of its levels set apart: it ends as they do.
TEST(LevelFolder, TheRunnersEndlessTrackEndsWithARunnerFinale) {
    testsupport::ScratchDir dir;
    std::ofstream(dir / "01-run.json") << R"({"name": "Run", "runner": true, "speed": 13, "length": 200,
               "finale": {"kind": "runner-walls", "values": [10, 20]}})";
    // The finale differs from the one in the ordinary level beside it, so finding stairs below
    // proves that the endless track kept its own. Three values is the fewest that stairs accept.
    std::ofstream(dir / "infinite.json")
        << R"({"name": "Endless", "runner": true, "infinite": true, "speed": 15, "length": 900,
               "finale": {"kind": "stairs", "values": [100, 200, 300]}})";
    LevelSet set = loadLevelFolder(dir.path().string());
    // The streamed part is evaluated only when the check fails, which means the list is not empty
    // and front() has something to return.
    EXPECT_TRUE(set.errors.empty()) << set.errors.front();
    // The endless runner track counts as neither a level nor an error, just as on the shooting
    // run.
    ASSERT_EQ(set.levels.size(), 1u);
    ASSERT_TRUE(set.infinite);
    EXPECT_TRUE(set.infinite->runner);
    EXPECT_EQ(set.infinite->finale.kind, FinaleKind::Stairs);
    EXPECT_EQ(set.infinite->finale.values, (std::vector<std::int32_t>{100, 200, 300}));
}

TEST(LevelFolder, ASecondEndlessTrackAndAMissingFolderAreErrors) {
    testsupport::ScratchDir dir;
    // In name order "infinite.json" comes before "infinite2.json", because a dot sorts before a
    // digit, so A is met first.
    std::ofstream(dir / "infinite.json") << R"({"name": "A", "infinite": true, "speed": 12, "length": 2000})";
    std::ofstream(dir / "infinite2.json")
        << R"({"name": "B", "infinite": true, "speed": 12, "length": 2000})";
    LevelSet set = loadLevelFolder(dir.path().string());
    ASSERT_TRUE(set.infinite);
    // The first track stays in place and the second is refused; a later file does not replace an
    // earlier one.
    EXPECT_EQ(set.infinite->name, "A");
    ASSERT_EQ(set.errors.size(), 1u);
    // Only part of the text is looked for, since the error starts with the scratch folder's name,
    // which changes from run to run.
    EXPECT_NE(set.errors[0].find("infinite2.json: a second endless track"), std::string::npos)
        << set.errors[0];

    // A missing folder gives an empty set with one error and no exception, so a caller can treat
    // it like any other load that found nothing.
    LevelSet none = loadLevelFolder((dir / "missing").string());
    EXPECT_TRUE(none.levels.empty());
    EXPECT_EQ(none.errors.size(), 1u);
}

// Files that once stopped the game at every start: each is one skipped file with its error, and
// the good level beside them still loads.
TEST(LevelFolder, FilesThatWouldStopTheStartAreSkippedAndTheOthersLoad) {
    testsupport::ScratchDir dir;
    // An empty piece list is a valid level, and its name "Test" from levelWith is what the check
    // below looks for.
    std::ofstream(dir / "01-good.json") << levelWith("");
    // 1e400 is beyond the largest double, about 1.8e308, so the number is refused while the text
    // is being parsed, before any range check on the length.
    std::ofstream(dir / "02-huge-length.json")
        << R"({"name": "T", "speed": 10, "length": 1e400, "finale": {"kind": "bricks-wall"}})";
    // 3 << 20 is 3,145,728 opening brackets, far past the three levels of nesting allowed. Reading
    // has to stop early and not recurse once for each bracket.
    std::ofstream(dir / "03-brackets.json") << std::string(3 << 20, '[');
    // The two links point at each other, so opening either one fails in the file system. The first
    // can be created while its target does not exist yet, because a symbolic link only stores the
    // path.
    fs::create_symlink(dir / "05-loop.json", dir / "04-loop.json");
    fs::create_symlink(dir / "04-loop.json", dir / "05-loop.json");

    LevelSet set = loadLevelFolder(dir.path().string());
    ASSERT_EQ(set.levels.size(), 1u);
    EXPECT_EQ(set.levels[0].name, "Test");
    // One error for each of the four bad files; the good one adds none.
    ASSERT_EQ(set.errors.size(), 4u) << ::testing::PrintToString(set.errors);
    const char* named[] = {"02-huge-length.json: not valid JSON",
                           "03-brackets.json: ", "04-loop.json: cannot be read",
                           "05-loop.json: cannot be read"};
    for (const char* part : named) {
        // Searches the whole list for each file, so this test does not depend on the order in
        // which errors are reported.
        bool found = std::any_of(set.errors.begin(), set.errors.end(),
                                 [&](const std::string& e) { return e.find(part) != std::string::npos; });
        EXPECT_TRUE(found) << part << " in " << ::testing::PrintToString(set.errors);
    }
}

/// The source tree's assets/levels, from this file's place in tests/content/levels/.
fs::path shippedLevels() {
    // Four steps up: from the file to levels, then content, then tests, then the root of the tree.
    // Moving this file to another depth means changing the number of steps. If the compiler is
    // given a relative path, the result is relative too and holds only from a matching working
    // folder.
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets/levels";
}

TEST(ShippedLevels, EveryFileLoads) {
    // The folders below the main one are listed by hand, because neither the folder loader nor
    // directory_iterator goes down into them.
    for (const fs::path& dir : {shippedLevels(), shippedLevels() / "test", shippedLevels() / "runner",
                                shippedLevels() / "runner" / "test"}) {
        SCOPED_TRACE(dir.string());
        // Needs to come first, since directory_iterator throws when the folder does not exist.
        ASSERT_TRUE(fs::is_directory(dir));
        // Counted so that a folder with no level files in it fails; otherwise the loop would pass
        // without having checked anything.
        int files = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() != ".json") continue;
            ++files;
            LevelLoad load = loadLevelFile(entry.path().string());
            // Continues after a failure, so one run lists every shipped file that does not load.
            EXPECT_TRUE(load) << load.error;
        }
        EXPECT_GT(files, 0);
    }
    // Loading file by file cannot show mistakes between files, such as a second endless track, so
    // the folder is loaded as a set as well.
    LevelSet set = loadLevelFolder(shippedLevels().string());
    EXPECT_TRUE(set.errors.empty());
    // A lower bound, so levels can be added without touching the test.
    EXPECT_GE(set.levels.size(), 12u);
    EXPECT_TRUE(set.infinite);
    // Runner levels have a folder of their own, and one placed among the shooting levels by
    // mistake is named here by its file.
    for (const LevelData& level : set.levels) EXPECT_FALSE(level.runner) << level.file;
    LevelSet runner = loadLevelFolder((shippedLevels() / "runner").string());
    EXPECT_TRUE(runner.errors.empty());
    EXPECT_GE(runner.levels.size(), 3u);
    for (const LevelData& level : runner.levels) EXPECT_TRUE(level.runner) << level.file;
}

TEST(ShippedLevels, TheGameReadsThemFromTheBuildsDataFolderOnce) {
    // assets/ is mirrored into the build's data folder at every build (cmake/mirror_data.cmake).
    const LevelSet& set = gameLevels();
    EXPECT_FALSE(set.levels.empty());
    EXPECT_TRUE(set.infinite);
    // The same address on a second call means that one stored set is handed out again and not a
    // fresh copy.
    EXPECT_EQ(&gameLevels(), &set);
    EXPECT_GE(runnerLevels().levels.size(), 3u);
    EXPECT_TRUE(runnerLevels().errors.empty());
}

}  // namespace
}  // namespace content
