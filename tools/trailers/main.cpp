// The cross-promotion trailers: four short portrait clips filmed from the game's own scenes while
// the playtest bot plays them headless, halved to 180 by 320 and written as Ogg Theora files, one
// per sibling game. `make trailers` writes them into assets/trailers/ (the shipped files); the
// closing line counts what was written.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "playtest/bot.h"
#include "playtest/session.h"
#include "trailers/theora_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = 15, kSeconds = 3;
// Must divide evenly: 60 / 15 gives 4. A rate of 25 would truncate to 2, so 30 pictures would be
// taken for each second of play but written as 25.
constexpr int kStepsPerFrame = 60 / kFramesPerSecond;  ///< the game runs at 60 frames a second
constexpr float kWaitSeconds = 40;

/// One clip: the scene it is filmed in, whether the bot plays a run, and when filming starts.
struct Trailer {
    std::string file{};
    playtest::SessionSettings session{};
    bool play = true;
    float startSeconds = 1;  ///< game frames let pass before the first picture
    // Called once, after the session has started and before the bot plays or steps a frame; empty
    // means nothing to do.
    std::function<void(engine::World&)> prepare{};
};

std::vector<Trailer> allTrailers() {
    auto session = [](std::string scene, int level, bool boot) {
        playtest::SessionSettings s{.scene = std::move(scene), .level = level, .boot = boot};
        // Twice the size of the finished clip in each direction, as film() halves each picture:
        // 360 by 640 becomes 180 by 320.
        s.width = 360;
        s.height = 640;
        return s;
    };
    return {
        {.file = "orbdash.ogv", .session = session("Ardentfall", 2, true), .startSeconds = 2.5f},
        {.file = "tallyquest.ogv",
         .session = session("Runner Test Track", 1, false),
         .play = false,
         .startSeconds = 0.5f,
         .prepare = playtest::holdStartTap},
        {.file = "glimmerpath.ogv", .session = session("Test Track", 1, false), .startSeconds = 3},
        {.file = "quorvel-keep.ogv", .session = session("Ardentfall", 7, true), .startSeconds = 6},
    };
}

// Films one clip through a callback that the bot runs after its frames and the closing loop also
// polls. False when the session or writer cannot start, a picture fails, or fewer than 45 pictures
// were taken.
bool film(Trailer trailer, const fs::path& folder, const fs::path& scratch) {
    trailer.session.dataFolder = scratch / trailer.file;
    fs::create_directories(trailer.session.dataFolder);
    auto runtime = playtest::startLevel(trailer.session);
    if (!runtime) return false;
    fs::path path = folder / trailer.file;
    auto writer = trailers::TheoraWriter::create(path, {.width = trailer.session.width / 2,
                                                        .height = trailer.session.height / 2,
                                                        .framesPerSecond = kFramesPerSecond});
    if (!writer) return false;
    const int startStep = int(trailer.startSeconds * 60);
    int step = 0;
    bool failed = false;
    // `step` counts calls of this callback. With startSeconds 2.5 the first picture falls on step
    // 150, then 154, 158 and so on, the 45th on step 326. True means there is nothing more to
    // film, whether done or failed.
    auto watch = [&]() -> bool {
        if (failed || writer->frames() >= kFramesPerSecond * kSeconds) return true;
        int since = step++ - startStep;
        // The sign test is needed beside the remainder: -4 % 4 is also 0, so pictures would
        // otherwise be taken before the start.
        if (since < 0 || since % kStepsPerFrame != 0) return false;
        engine::render::Image picture = runtime->drawing().renderer().readWindow();
        // An empty picture stops here, before halve() or the writer sees it.
        failed = picture.empty() || !writer->add(trailers::halve(picture));
        return failed || writer->frames() >= kFramesPerSecond * kSeconds;
    };
    playtest::BotSettings settings;
    settings.afterFrame = watch;
    playtest::Bot bot(*runtime, settings);
    if (trailer.prepare) trailer.prepare(runtime->world());
    if (trailer.play) bot.play();
    // Carries on for clips without a run, and for runs that ended before the clip was full; at
    // most 2400 passes.
    for (int i = 0; i < int(kWaitSeconds * 60) && !watch(); ++i) bot.frame();
    bool whole = !failed && writer->frames() == kFramesPerSecond * kSeconds;
    // finish() stands first so that the writer is closed off even when the clip is short.
    if (!writer->finish() || !whole) {
        engine::log::error("trailers: {} was not filmed whole", trailer.file);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = "assets/trailers";
    std::string only;
    CLI::App cli{"Ardentfall cross-promotion trailers"};
    cli.add_option("--out", out, "folder for the clips");
    cli.add_option("--only", only, "film only the clip of this file name");
    CLI11_PARSE(cli, argc, argv);

    fs::path folder(out);
    fs::create_directories(folder);
    // The process id keeps the scratch folders of two simultaneous runs apart.
    fs::path scratch = fs::temp_directory_path() / ("ardentfall-trailers-" + std::to_string(::getpid()));
    int written = 0, missed = 0;
    for (Trailer& trailer : allTrailers()) {
        // Compared with the whole file name, ending included, as in orbdash.ogv.
        if (!only.empty() && trailer.file != only) continue;
        if (film(trailer, folder, scratch)) {
            ++written;
            std::printf("%s %ju bytes\n", (folder / trailer.file).string().c_str(),
                        std::uintmax_t(fs::file_size(folder / trailer.file)));
        } else {
            ++missed;
        }
        // Shows each clip's line as it is done, even when the output is piped and so buffered.
        std::fflush(stdout);
    }
    fs::remove_all(scratch);
    std::printf("%d written, %d missed\n", written, missed);
    return missed == 0 ? 0 : 1;
}
