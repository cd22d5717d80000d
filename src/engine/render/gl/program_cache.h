#pragma once
// Linked programs kept on disk from one start to the next, as the driver gives them out
// (glGetProgramBinary). A program found here goes back to the driver whole and neither of its
// stages is compiled: on every start but the first, the driver's shader compiler never runs (its
// built-in functions alone take megabytes that stay for good), and the way to the first frame is
// shorter.
//
// One file per program, named by a hash of its two sources and of the driver's names (vendor,
// renderer, version): a changed source or another driver finds no file and compiles. A file cut
// short or damaged (its checksum does not match), or one the driver no longer takes, is compiled
// anew and written over. A file is written whole under a name of its own and then renamed, so
// another copy of the game reading the folder never sees half of one. A cache that cannot be read
// or written costs only the compiling.

#include <filesystem>

#include "engine/render/gl/gl_program.h"

namespace engine::render {

class ProgramCache {
public:
    /// No folder: every program is compiled.
    ProgramCache() = default;
    explicit ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// As buildGlProgram, on the GL thread; the program comes from the folder when it is there.
    GlProgram build(const char* vertexSource, const char* fragmentSource) const;

    /// The file that holds the program of these sources for the current context's driver.
    std::filesystem::path fileFor(const char* vertexSource, const char* fragmentSource) const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine::render
