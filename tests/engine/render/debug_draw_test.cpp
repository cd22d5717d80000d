// Debug shapes become the right number of lines.
#include "engine/render/debug_draw.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(DebugDrawShapes, MakeTheirEdges) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each draws into
        // the DebugDraw it is handed.
        void (*draw)(DebugDraw&);
        size_t lines;
    };
    const Case cases[] = {
        {"line",
         [](DebugDraw& d) {
             d.line({0, 0, 0}, {1, 0, 0}, glm::vec4(1));
         },
         1},
        {"box",
         [](DebugDraw& d) {
             d.box({0, 0, 0}, {1, 2, 3}, glm::quat(1, 0, 0, 0), glm::vec4(1));
         },
         12},
        {"sphere",
         [](DebugDraw& d) {
             // With 8 as the last argument the sphere takes 24 lines, three times that number.
             d.sphere({0, 0, 0}, 1.0f, glm::vec4(1), 8);
         },
         24},
        {"cross",
         [](DebugDraw& d) {
             d.cross({0, 0, 0}, 1.0f, glm::vec4(1));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DebugDraw for each case keeps the lines of one shape out of the next count.
        DebugDraw d;
        c.draw(d);
        EXPECT_EQ(d.lineCount(), c.lines);
    }
}

}  // namespace
}  // namespace engine::render
