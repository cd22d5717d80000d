#pragma once
// Layout groups: rows, columns and grids of an object's active children (inactive ones are
// skipped and keep their place in no row).
//
// On an interface element the group fills its own rect, less the padding, and children with a
// RectTransform are pinned to its top-left corner at their cell. On a plain 3D object (no
// RectTransform) the same rules run in the object's local space, world units, x right and y up
// (or z forward with `onGround`), around the origin: a row of 3D digit glyphs is `cellWidth`
// apart plus `spacing`, starting `padding.left` in when aligned left, centred on the origin
// otherwise. Only x and y (or x and z) of a 3D child are set; its other axis is kept.
// Groups apply in Phase::Layout each frame, when enabled, and whenever apply() is called.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/scene/component.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;  ///< screen units, or local units for 3D
};

enum class ChildAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    /// 3D children only: lay the rows out on the ground (x and z) instead of upright (x and y).
    bool onGround = false;

    /// Places the active children now.
    void apply();

protected:
    void onEnable() override { apply(); }
    /// Cell sizes and offsets of the children, within the content box; returns the block's size.
    struct Cell {
        Object* child;
        glm::vec2 topLeft;  ///< from the block's top-left corner, y down
        glm::vec2 size;
    };
    virtual std::vector<Cell> arrange(const std::vector<Object*>& children, glm::vec2 contentSize, bool rects,
                                      glm::vec2& blockSize) const = 0;
    /// A child's own size: its rect's, or for a 3D child the group's cell size.
    virtual glm::vec2 childSize(Object& child, bool rects) const;

private:
    /// The children that are on and not being destroyed, in order. Kept while the object's
    /// children stamp holds: most of a row's children are off, and reading each of them every
    /// frame is what laying out cost.
    const std::vector<Object*>& activeChildren();

    std::vector<Object*> activeChildren_;
    const Object* childrenOf_ = nullptr;  // a copy on another object walks its own
    uint32_t childrenStamp_ = 0;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;    ///< between cells
    float cellWidth = 1;  ///< 3D children: the width of each cell (rect children use their own)

protected:
    std::vector<Cell> arrange(const std::vector<Object*>& children, glm::vec2 contentSize, bool rects,
                              glm::vec2& blockSize) const override;
    glm::vec2 childSize(Object& child, bool rects) const override;
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    float cellHeight = 1;  ///< 3D children: the height of each cell

protected:
    std::vector<Cell> arrange(const std::vector<Object*>& children, glm::vec2 contentSize, bool rects,
                              glm::vec2& blockSize) const override;
    glm::vec2 childSize(Object& child, bool rects) const override;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint : uint8_t { Flexible, FixedColumnCount, FixedRowCount };
    glm::vec2 cellSize{100.0f};  ///< every child's size (rect children are resized to it)
    glm::vec2 spacing{0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    /// Columns the children fill, left to right then top to bottom.
    int columnCount(int childCount, float contentWidth, bool rects) const;

protected:
    std::vector<Cell> arrange(const std::vector<Object*>& children, glm::vec2 contentSize, bool rects,
                              glm::vec2& blockSize) const override;
    glm::vec2 childSize(Object&, bool) const override { return cellSize; }
};

}  // namespace engine::ui
