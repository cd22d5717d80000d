/*
 * Places an object's active children in a row, a column or a grid. LayoutGroup::apply gathers the
 * children, has the subclass's arrange turn them into cells, aligns the block of cells in the
 * content box and moves the children there. Cells are measured from the block's top-left corner
 * with y down, while the group's space has y up, so apply flips them. Whether the group has a
 * RectTransform decides between reading sizes from the children's frames and using the group's own
 * cell sizes.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/prefetch.h"
#include "engine/core/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
glm::vec2 alignmentFractions(ChildAlignment a) {
    // Relies on the enum running row by row, three to a row: value 5 gives 5 % 3 = 2 and 5 / 3 =
    // 1, so {1, 0.5}, the right edge at middle height.
    int i = int(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

}  // namespace

glm::vec2 LayoutGroup::childSize(Object& child, bool rects) const {
    return rects ? frameOf(child).size() : glm::vec2(0);
}

const std::vector<Object*>& LayoutGroup::activeChildren() {
    const Object& o = object();
    // Reuse is right only while the stamp changes with everything the loop below reads: the list
    // of children, their order, and their active and destroying states.
    if (childrenOf_ == &o && childrenStamp_ == o.childrenStamp()) return activeChildren_;
    activeChildren_.clear();
    for (Object* c : o.children())
        if (c->activeSelf() && !c->destroying()) activeChildren_.push_back(c);
    childrenOf_ = &o;
    childrenStamp_ = o.childrenStamp();
    return activeChildren_;
}

void LayoutGroup::apply() {
    bool rects = getComponent<RectTransform>() != nullptr;
    std::vector<Object*> children;
    for (Object* c : activeChildren())
        if (!rects || c->getComponent<RectTransform>()) children.push_back(c);
    // Keeps arrange from an empty list, for which taking off the trailing spacing would give a
    // block of negative size.
    if (children.empty()) return;
    for (Object* c : children) prefetch(c->transform());  // read below, one after another

    // The content box in the group's local space: its rect less the padding, or for a 3D group
    // the origin less the padding (a box of negative size that the alignment centres on 0).
    ElementFrame box = rects ? frameOf(object()) : ElementFrame{};
    glm::vec2 contentMin = box.rectMin + glm::vec2(padding.left, padding.bottom);
    glm::vec2 contentMax = box.rectMax - glm::vec2(padding.right, padding.top);
    glm::vec2 contentSize = contentMax - contentMin;
    glm::vec2 block{0};
    std::vector<Cell> cells = arrange(children, contentSize, rects, block);
    glm::vec2 align = alignmentFractions(childAlignment);
    // The spare room is shared out by the fractions. Without a rect or padding the content size is
    // 0, so a block 6 wide starts at 0, -3 or -6 for left, centre and right.
    glm::vec2 blockTopLeft{contentMin.x + (contentSize.x - block.x) * align.x,
                           contentMax.y - (contentSize.y - block.y) * align.y};

    for (const Cell& cell : cells) {
        // For a block corner at (-50, 30), a cell at (10, 0) sized 40 by 20 has its centre at
        // (-20, 20).
        glm::vec2 center =
            blockTopLeft + glm::vec2(cell.topLeft.x + cell.size.x / 2, -(cell.topLeft.y + cell.size.y / 2));
        // Groups lay out every frame and mostly find everything in place: a child is only moved
        // when its place changed, so its drawn matrices stay cached.
        Transform& t = cell.child->transform();
        glm::vec3 lp = t.localPosition();
        // A 3D child's components are not read: it has no rect to pin.
        if (auto* rt = rects ? cell.child->getComponent<RectTransform>() : nullptr) {
            // Pinned to the group's pivot, so the anchored position is the cell's place itself.
            glm::vec2 groupPivot = getComponent<RectTransform>()->pivot;
            rt->anchorMin = rt->anchorMax = groupPivot;
            rt->sizeDelta = cell.size;
            // The anchored position is where the child's pivot goes, not its centre: a pivot x of
            // 0 on a cell 40 wide puts it 20 left of the centre.
            glm::vec2 place = center + (rt->pivot - glm::vec2(0.5f)) * cell.size;
            if (rt->anchoredPosition() != place) rt->setAnchoredPosition(place);
        } else {
            // On the ground the layout's y runs along z and the child keeps its own height;
            // otherwise it keeps its depth.
            glm::vec3 place =
                onGround ? glm::vec3(center.x, lp.y, center.y) : glm::vec3(center.x, center.y, lp.z);
            if (lp != place) t.setLocalPosition(place);
        }
    }
}

std::vector<LayoutGroup::Cell> HorizontalLayoutGroup::arrange(const std::vector<Object*>& children, glm::vec2,
                                                              bool rects, glm::vec2& block) const {
    std::vector<Cell> cells;
    float x = 0, height = 0;
    for (Object* c : children) {
        glm::vec2 size = childSize(*c, rects);
        cells.push_back({c, {x, 0}, size});
        x += size.x + spacing;
        height = std::max(height, size.y);
    }
    // The loop adds a spacing after the last child too: widths 40 and 60 with spacing 10 leave x
    // at 120, for a block of 110.
    block = {x - spacing, height};
    float down = alignmentFractions(childAlignment).y;
    // Needs a second pass, since the tallest child is known only after the first.
    for (Cell& cell : cells) cell.topLeft.y = (height - cell.size.y) * down;
    return cells;
}

glm::vec2 HorizontalLayoutGroup::childSize(Object& child, bool rects) const {
    // Without rects the cells have no height, so the children share one line.
    return rects ? LayoutGroup::childSize(child, rects) : glm::vec2(cellWidth, 0);
}

std::vector<LayoutGroup::Cell> VerticalLayoutGroup::arrange(const std::vector<Object*>& children, glm::vec2,
                                                            bool rects, glm::vec2& block) const {
    std::vector<Cell> cells;
    float y = 0, width = 0;
    for (Object* c : children) {
        glm::vec2 size = childSize(*c, rects);
        cells.push_back({c, {0, y}, size});
        y += size.y + spacing;
        width = std::max(width, size.x);
    }
    // Takes off the spacing added after the last child.
    block = {width, y - spacing};
    float across = alignmentFractions(childAlignment).x;
    for (Cell& cell : cells) cell.topLeft.x = (width - cell.size.x) * across;
    return cells;
}

glm::vec2 VerticalLayoutGroup::childSize(Object& child, bool rects) const {
    return rects ? LayoutGroup::childSize(child, rects) : glm::vec2(0, cellHeight);
}

int GridLayoutGroup::columnCount(int n, float contentWidth, bool rects) const {
    // At least 1, as it is divided by below.
    int count = std::max(constraintCount, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that the rows are not exceeded: 7 children in 3 rows need (7 + 2) / 3 =
            // 3 columns.
            return std::max(1, (n + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    // With no width to wrap at, everything goes in one row.
    if (!rects) return std::max(n, 1);
    // The last column needs no spacing after it, so one is added to the width: 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3 columns.
    return std::max(1, int(std::floor((contentWidth + spacing.x) / (cellSize.x + spacing.x))));
}

std::vector<LayoutGroup::Cell> GridLayoutGroup::arrange(const std::vector<Object*>& children,
                                                        glm::vec2 contentSize, bool rects,
                                                        glm::vec2& block) const {
    int n = int(children.size());
    int cols = columnCount(n, contentSize.x, rects);
    int rows = (n + cols - 1) / cols;
    // Columns left empty don't count, so 2 children in a grid of 5 columns are aligned as a block
    // 2 wide.
    int usedCols = std::min(cols, n);
    std::vector<Cell> cells;
    for (int i = 0; i < n; ++i) {
        glm::vec2 at{float(i % cols) * (cellSize.x + spacing.x), float(i / cols) * (cellSize.y + spacing.y)};
        cells.push_back({children[size_t(i)], at, cellSize});
    }
    block = {float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
             float(rows) * cellSize.y + float(rows - 1) * spacing.y};
    return cells;
}

}  // namespace engine::ui
