// The gallery: the pieces of the game side by side, one page a picture, written to --out.
// `make gallery` runs it headless; with --window it opens the pages one after another in a
// window, where the mouse works the buttons and sliders (press space or the right arrow for the
// next page).

#include <CLI/CLI.hpp>
#include <filesystem>

#include "app/runtime.h"
#include "engine/core/log.h"
#include "gallery.h"

int main(int argc, char** argv) {
    std::string out = "build/gallery";
    bool window = false;
    CLI::App cli{"Ardentfall gallery"};
    cli.add_option("--out", out, "folder for the pictures");
    cli.add_flag("--window", window, "show the pages in a window instead");
    CLI11_PARSE(cli, argc, argv);

    app::RuntimeSettings settings;
    settings.headless = !window;
    settings.registerScenes = false;
    auto runtime = app::Runtime::start(settings);
    if (!runtime) return 1;
    std::filesystem::create_directories(out);

    engine::World& world = runtime->world();
    for (const gallery::Page& page : gallery::pages()) world.registerScene(page.name, page.build);
    int failures = 0;
    for (const gallery::Page& page : gallery::pages()) {
        world.loadScene(page.name);
        for (int i = 0; i < page.frames; ++i) runtime->frame(1.0f / 60.0f);
        world.frame(1.0f / 60.0f);
        std::string path = (std::filesystem::path(out) / (page.name + ".png")).string();
        if (runtime->screenshot(path))
            engine::log::info("gallery: {}", path);
        else
            ++failures;
        runtime->swap();
        if (window) {
            bool next = false;
            while (!next && !world.quitRequested()) {
                runtime->pumpWindow();
                runtime->frame(1.0f / 60.0f);
                next = world.input().keyDown("Space") || world.input().keyDown("Right");
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
