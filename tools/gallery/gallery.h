#pragma once
// The gallery's pages: each builds a small scene that a picture is taken of.

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace gallery {

struct Page {
    std::string name;  ///< also the picture's file name
    std::function<void(engine::World&)> build;
    int frames = 30;  ///< frames to run before the picture
};

const std::vector<Page>& pages();
const std::vector<Page>& uiPages();
/// The strip of the interface motions, frame by frame.
const std::vector<Page>& motionPages();

}  // namespace gallery
