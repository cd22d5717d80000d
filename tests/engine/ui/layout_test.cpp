/*
 * Checks where layout groups put their children and where anchored rects land on a 1080 x 1920
 * screen, against positions worked out by hand. A layout test builds a parent with a group and
 * some children, runs a frame so that the group places them, then reads the children's transforms;
 * read before the frame, they would still show their starting places. Column counts and anchored
 * rects are asked for directly, with no frame. Two parameterised suites run one test body over a
 * table of cases, and each test makes its own world, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiWorld;

// One row to lay out and the x centres it must give; xs has one entry fewer than children when a
// digit is inactive.
struct RowCase {
    const char* name;
    ChildAlignment alignment;
    float cellWidth, spacing, left, right;
    int children;
    int inactive;           // -1: none
    std::vector<float> xs;  // of the active children, in order
};

class Row3D : public ::testing::TestWithParam<RowCase> {};

// Rows of 3D digits: the cell width, the spacing and the left inset set every x; an inactive
// digit takes no cell; y stays on the row and z is the child's own.
TEST_P(Row3D, PlacesDigitsInLocalSpace) {
    const RowCase& c = GetParam();
    UiWorld h;
    Object& row = h.world.createObject("Row");
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.childAlignment = c.alignment;
    group.cellWidth = c.cellWidth;
    group.spacing = c.spacing;
    group.padding.left = c.left;
    group.padding.right = c.right;
    std::vector<Object*> digits;
    for (int i = 0; i < c.children; ++i) {
        Object& d = h.world.createObject("Digit", &row);
        // Starts well off the row, so x and y must have been written by the group to pass, while z
        // = 5 must come through unchanged.
        d.transform().setLocalPosition({100, 100, 5});
        if (i == c.inactive) d.setActive(false);
        digits.push_back(&d);
    }
    h.frame();
    std::vector<float> xs;
    for (Object* d : digits) {
        glm::vec3 p = d->transform().localPosition();
        if (!d->activeSelf()) {
            EXPECT_EQ(p, glm::vec3(100, 100, 5)) << "an inactive child is left alone";
            continue;
        }
        xs.push_back(p.x);
        EXPECT_NEAR(p.y, 0, 1e-5f);
        EXPECT_EQ(p.z, 5);
    }
    // Stops the test on a mismatch, because the loop below indexes c.xs by the positions found.
    ASSERT_EQ(xs.size(), c.xs.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-5f) << "child " << i;
}

// Centres are half a cell in from where the content starts. LeftFromInset: 0.5 + 1.2 / 2 = 1.1,
// then steps of 1.2 + 0.3 = 1.5. CentredSkippingInactive: two cells and a gap make 2.7, the inset
// makes 3.2, so the block starts at -1.6 and the first centre is -1.6 + 0.5 + 0.6 = -0.5.
// RightEndsAtOrigin: two unit cells span -2..0. The last argument names the tests, so a case's
// name must be unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layout, Row3D,
    ::testing::Values(
        RowCase{"LeftFromInset", ChildAlignment::UpperLeft, 1.2f, 0.3f, 0.5f, 0, 3, -1, {1.1f, 2.6f, 4.1f}},
        RowCase{"CentredSkippingInactive",
                ChildAlignment::MiddleCenter,
                1.2f,
                0.3f,
                0.5f,
                0,
                3,
                1,
                {-0.5f, 1.0f}},
        RowCase{"RightEndsAtOrigin", ChildAlignment::MiddleRight, 1, 0, 0, 0, 2, -1, {-1.5f, -0.5f}},
        RowCase{"OneDigitCentred", ChildAlignment::MiddleCenter, 0.92f, 0.1f, 0, 0, 1, -1, {0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layout, VerticalColumnOf3DChildrenGoesDownFromTheTopInset) {
    UiWorld h;
    Object& column = h.world.createObject("Column");
    auto& group = column.addComponent<VerticalLayoutGroup>();
    group.childAlignment = ChildAlignment::UpperCenter;
    group.cellHeight = 2;
    group.spacing = 0.5f;
    group.padding.top = 1;
    Object& a = h.world.createObject("A", &column);
    Object& b = h.world.createObject("B", &column);
    h.frame();
    // Down is negative y: the inset of 1 plus half a cell of 2 gives -2.
    EXPECT_NEAR(a.transform().localPosition().y, -2.0f, 1e-5f);
    // One step further is cell plus spacing, 2 + 0.5, hence -4.5.
    EXPECT_NEAR(b.transform().localPosition().y, -4.5f, 1e-5f);
    EXPECT_NEAR(b.transform().localPosition().x, 0.0f, 1e-5f);
}

TEST(Layout, ChildrenInPlaceAreLeftUntouched) {
    // A group lays out every frame: only a child whose place changed is moved, so what did not
    // move keeps its stamp (and its cached matrices).
    UiWorld h;
    Object& row = h.world.createObject("Row");
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.childAlignment = ChildAlignment::MiddleCenter;
    group.cellWidth = 1;
    Object& a = h.world.createObject("A", &row);
    Object& b = h.world.createObject("B", &row);
    h.frame();
    // Taken after the first frame, which does move the children from their starting places to -0.5
    // and 0.5.
    const uint64_t stampA = a.transform().stamp(), stampB = b.transform().stamp();
    h.frame();
    EXPECT_EQ(a.transform().stamp(), stampA);
    EXPECT_EQ(b.transform().stamp(), stampB);
    Object& c = h.world.createObject("C", &row);  // a third cell: the row recentres
    h.frame();
    // With three cells the centres become -1, 0 and 1, so A shifts from -0.5 to -1 and must get a
    // new stamp.
    EXPECT_NE(a.transform().stamp(), stampA);
    EXPECT_NEAR(c.transform().localPosition().x - a.transform().localPosition().x, 2.0f, 1e-5f);
}

TEST(Layout, GridOnTheGroundFillsRowsAwayFromTheCamera) {
    UiWorld h;
    Object& board = h.world.createObject("Board");
    auto& grid = board.addComponent<GridLayoutGroup>();
    grid.onGround = true;
    grid.childAlignment = ChildAlignment::MiddleCenter;
    grid.cellSize = {2, 3};
    grid.spacing = {1, 1};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    std::vector<Object*> tiles;
    for (int i = 0; i < 4; ++i) {
        tiles.push_back(&h.world.createObject("Tile", &board));
        // The height above the ground is the tile's own and must survive: the grid sets x and z.
        tiles.back()->transform().setLocalPosition({0, 0.25f, 0});
    }
    h.frame();
    // Two columns of 2 with a gap of 1 are 5 wide, so the centres are at -2.5 + 1 = -1.5 and 1.5.
    // Two rows of 3 with a gap of 1 are 7 deep, so the first row is at 3.5 - 1.5 = 2 and the next
    // 4 further along -z.
    const glm::vec3 expected[] = {{-1.5f, 0.25f, 2}, {1.5f, 0.25f, 2}, {-1.5f, 0.25f, -2}, {1.5f, 0.25f, -2}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 p = tiles[size_t(i)]->transform().localPosition();
        EXPECT_NEAR(glm::distance(p, expected[i]), 0, 1e-5f)
            << "tile " << i << " at " << p.x << " " << p.y << " " << p.z;
    }
}

// The skin shop's grid: three columns inside a padded panel; an inactive cell is skipped.
TEST(Layout, GridOfRectsFillsThePanelFromItsTopLeft) {
    UiWorld h;
    Object& panel = h.element("Panel", nullptr, {0.5f, 0.5f}, {900, 900});
    auto& grid = panel.addComponent<GridLayoutGroup>();
    grid.cellSize = {250, 250};
    grid.spacing = {25, 25};
    grid.padding = {50, 50, 50, 50};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    std::vector<Object*> cells;
    // The 10 x 10 size is a throwaway: the grid must resize each active cell to 250 x 250.
    for (int i = 0; i < 5; ++i) cells.push_back(&h.element("Cell", &panel, {0.5f, 0.5f}, {10, 10}));
    cells[1]->setActive(false);
    h.frame();
    // The panel spans x 90..990 and y 510..1410 of the 1080 x 1920 screen.
    const std::pair<int, glm::vec2> expected[] = {
        {0, {140, 1110}}, {2, {415, 1110}}, {3, {690, 1110}}, {4, {140, 835}}};
    // Inside the padding the top left is (140, 1360), so the first cell's lower edge is 1360 - 250
    // = 1110. A step is 250 + 25 = 275 either way. With cell 1 skipped, cell 4 is the fourth
    // active one and opens the second row at 1110 - 275 = 835.
    for (auto [index, min] : expected) {
        auto [lo, hi] = cells[size_t(index)]->getComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(lo.x, min.x, 1e-3f) << "cell " << index;
        EXPECT_NEAR(lo.y, min.y, 1e-3f) << "cell " << index;
        EXPECT_NEAR(hi.x - lo.x, 250, 1e-3f);
        EXPECT_NEAR(hi.y - lo.y, 250, 1e-3f);
    }
}

TEST(Layout, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    UiWorld h;
    auto& grid = h.world.createObject("Grid").addComponent<GridLayoutGroup>();
    grid.cellSize = {200, 200};
    grid.spacing = {20, 20};
    EXPECT_EQ(grid.columnCount(9, 860, true), 4);  // 4 * 200 + 3 * 20
    EXPECT_EQ(grid.columnCount(9, 859, true), 3);
    EXPECT_EQ(grid.columnCount(9, 639, true), 2);
    // Narrower than a single cell still gives one column, not zero.
    EXPECT_EQ(grid.columnCount(9, 50, true), 1);
    grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 2;
    // With the rows fixed the width of 0 plays no part: 9 cells over 2 rows round up to 5 columns.
    EXPECT_EQ(grid.columnCount(9, 0, true), 5);
}

// A group keeps its list of active children between frames: every change to that list after it
// has laid out must still move the row.
struct ChildChange {
    const char* name;
    // Runs between two frames; children holds A, B, C and Off in that order, so c[3] is the
    // inactive one.
    std::function<void(World&, Object& row, std::vector<Object*>& children)> change;
    std::vector<std::pair<std::string, float>> expected;  // the row's cells, in order: name and x
};

class RowAfterAChange : public ::testing::TestWithParam<ChildChange> {};

TEST_P(RowAfterAChange, IsLaidOutAgain) {
    UiWorld h;
    Object& row = h.world.createObject("Row");
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.childAlignment = ChildAlignment::MiddleCenter;
    group.cellWidth = 1;
    std::vector<Object*> children;
    for (const char* name : {"A", "B", "C", "Off"}) children.push_back(&h.world.createObject(name, &row));
    children[3]->setActive(false);
    h.frame();
    // Shows that the row was laid out before the change: three unit cells centre at -1, 0 and 1,
    // with Off taking none.
    ASSERT_NEAR(children[0]->transform().localPosition().x, -1.0f, 1e-5f);

    GetParam().change(h.world, row, children);
    h.frame();
    std::vector<std::pair<std::string, float>> cells;
    // Walks the row itself and not the children vector, which misses added objects and still
    // points at moved or destroyed ones. A child being destroyed is left out in case the row still
    // lists it.
    for (Object* c : row.children())
        if (c->activeSelf() && !c->destroying())
            cells.emplace_back(c->name(), c->transform().localPosition().x);
    ASSERT_EQ(cells.size(), GetParam().expected.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].first, GetParam().expected[i].first) << "cell " << i;
        EXPECT_NEAR(cells[i].second, GetParam().expected[i].second, 1e-5f) << cells[i].first;
    }
}

// Unit cells without spacing, centred: two sit at -0.5 and 0.5, three at -1, 0 and 1, four from
// -1.5 to 1.5. The number of active children or their order differs from the first layout in each
// case, so a stale list would show up as wrong positions.
INSTANTIATE_TEST_SUITE_P(
    Layout, RowAfterAChange,
    ::testing::Values(
        ChildChange{"TurnedOff",
                    [](World&, Object&, auto& c) { c[1]->setActive(false); },
                    {{"A", -0.5f}, {"C", 0.5f}}},
        ChildChange{"TurnedOn",
                    [](World&, Object&, auto& c) { c[3]->setActive(true); },
                    {{"A", -1.5f}, {"B", -0.5f}, {"C", 0.5f}, {"Off", 1.5f}}},
        ChildChange{
            "Destroyed", [](World& w, Object&, auto& c) { w.destroy(*c[0]); }, {{"B", -0.5f}, {"C", 0.5f}}},
        ChildChange{"MovedAway",
                    [](World& w, Object&, auto& c) { c[1]->setParent(&w.createObject("Elsewhere")); },
                    {{"A", -0.5f}, {"C", 0.5f}}},
        ChildChange{"Reordered",
                    [](World&, Object&, auto& c) { c[2]->setSiblingIndex(0); },
                    {{"C", -1.0f}, {"A", 0.0f}, {"B", 1.0f}}},
        ChildChange{"Added",
                    [](World& w, Object& row, auto&) { w.createObject("D", &row); },
                    {{"A", -1.5f}, {"B", -0.5f}, {"C", 0.5f}, {"D", 1.5f}}},
        ChildChange{"ClonedIn",
                    [](World& w, Object& row, auto& c) { w.clone(*c[0], &row).setName("A2"); },
                    {{"A", -1.5f}, {"B", -0.5f}, {"C", 0.5f}, {"A2", 1.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of a group that has laid out lays out the copy's own children, not the original's.
TEST(Layout, ACloneOfARowArrangesItsOwnChildren) {
    UiWorld h;
    Object& row = h.world.createObject("Row");
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.childAlignment = ChildAlignment::MiddleCenter;
    group.cellWidth = 1;
    for (const char* name : {"A", "B"}) h.world.createObject(name, &row);
    h.frame();
    Object& copy = h.world.clone(row);
    // The different width tells the two rows apart: the copy's centres go to -1 and 1 while the
    // original's stay at -0.5 and 0.5. A copy still holding the original's children would move
    // those instead.
    copy.getComponent<HorizontalLayoutGroup>()->cellWidth = 2;  // its children stay as they were
    h.frame();
    EXPECT_NEAR(copy.child(0)->transform().localPosition().x, -1.0f, 1e-5f);
    EXPECT_NEAR(copy.child(1)->transform().localPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(row.child(0)->transform().localPosition().x, -0.5f, 1e-5f);
    EXPECT_NEAR(row.child(1)->transform().localPosition().x, 0.5f, 1e-5f);
}

TEST(Rects, AnchorsPivotAndTransformSetTheScreenRect) {
    UiWorld h;
    // Top-right corner, 40 in from each edge, scaled twice about its pivot.
    Object& badge = h.element("Badge", nullptr, {1, 1}, {100, 50}, {-40, -40});
    badge.transform().setLocalScale({2, 2, 1});
    auto [lo, hi] = badge.getComponent<RectTransform>()->screenRect();
    // The corner 40 in from (1080, 1920) stays put under the scaling, so the pivot is the rect's
    // own top right; the doubled 200 x 100 size grows left and down to (840, 1780).
    EXPECT_NEAR(hi.x, 1040, 1e-3f);
    EXPECT_NEAR(hi.y, 1880, 1e-3f);
    EXPECT_NEAR(lo.x, 840, 1e-3f);
    EXPECT_NEAR(lo.y, 1780, 1e-3f);

    // Stretched with insets, under a parent turned a quarter: the corners turn with it.
    Object& band = h.world.createObject("Band", &h.canvas);
    // The insets run left, bottom, right, top, as the results show: 1080 - 30 = 1050 and 1920 - 40
    // = 1880.
    band.addComponent<RectTransform>().stretch(10, 20, 30, 40);
    auto [blo, bhi] = band.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(blo.x, 10, 1e-3f);
    EXPECT_NEAR(blo.y, 20, 1e-3f);
    EXPECT_NEAR(bhi.x, 1050, 1e-3f);
    EXPECT_NEAR(bhi.y, 1880, 1e-3f);

    Object& turned = h.element("Turned", nullptr, {0.5f, 0.5f}, {200, 100});
    turned.transform().setLocalEulerAngles({0, 0, 90});
    auto corners = turned.getComponent<RectTransform>()->worldCorners();
    // Relative to the centre (540, 960) the corner (-100, -50) turns anticlockwise to (50, -100),
    // which is (590, 860).
    EXPECT_NEAR(corners[0].x, 590, 1e-3f);  // bottom left went to the right
    EXPECT_NEAR(corners[0].y, 860, 1e-3f);
    // Both points lie 80 from the centre. Turned, the rect reaches 100 up and 50 sideways, so the
    // upper point is inside and the right one outside; a test against the unturned rect would give
    // the opposite answers.
    EXPECT_TRUE(turned.getComponent<RectTransform>()->containsScreenPoint({540, 1040}));
    EXPECT_FALSE(turned.getComponent<RectTransform>()->containsScreenPoint({620, 960}));
}

}  // namespace
}  // namespace engine::ui
