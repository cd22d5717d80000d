#pragma once
// Builds a GL program from the GLSL ES sources of its vertex and fragment stages: the renderer's
// programs and the interface drawer's are all made here. Runs on the thread that holds the GL
// context. A failure comes back as a value with the driver's log and leaves no GL object behind;
// the caller says what the program was for when it reports it.

#include <cstdint>
#include <string>

namespace engine::render {

/// A linked program, or why there is none.
struct GlProgram {
    uint32_t id = 0;         ///< the GL program's name, 0 when it did not build; the caller deletes it
    std::string error;       ///< the failing step and the driver's log; empty when linked
    bool fromCache = false;  ///< handed back whole from a program cache (program_cache.h), not compiled
    explicit operator bool() const { return id != 0; }
};

GlProgram buildGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine::render
