/*
 * Reads the command line into the options, whose defaults stand for whatever is not given, and
 * returns the run's exit code as the process's.
 */
#include <CLI/CLI.hpp>

#include "app/app.h"

int main(int argc, char** argv) {
    app::Options o;
    CLI::App cli{"Ardentfall: a one-finger 3D number game"};
    cli.add_flag("--headless", o.headless, "no window and no sound device; the clock steps 1/60 s a frame");
    cli.add_option("--frames", o.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
    // Read as text and converted here: a negative or too large seed is refused, never wrapped.
    std::string seed;
    cli.add_option("--seed", seed, "seed of the game's random source, 0 to 18446744073709551615")
        ->check(CLI::Validator(
            [](std::string& text) {
                // CLI11 takes an empty string from a validator as acceptance and any other as the
                // error text.
                return app::parseSeed(text) ? std::string() : "a whole number from 0 to 18446744073709551615";
            },
            "SEED"));
    cli.add_option("--prefs", o.prefs, "where the preference store lives");
    cli.add_option("--scene", o.scene, "the scene to start in");
    cli.add_option("--script", o.script, "drive the game from a script file, or - for standard input");
    cli.add_option("--screenshot", o.screenshot, "write a PNG of the last frame");
    cli.add_option("--width", o.width, "window width in pixels")->check(CLI::Range(90, 4096));
    cli.add_option("--height", o.height, "window height in pixels")->check(CLI::Range(160, 4096));
    CLI11_PARSE(cli, argc, argv);
    // The validator has already accepted this text, so the result holds a value here; without
    // --seed the text is empty and the default of 1 stays.
    if (!seed.empty()) o.seed = *app::parseSeed(seed);
    return app::run(o);
}
