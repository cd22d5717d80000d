#include "engine/render/gl/gl_program.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine::render {
namespace {

// The driver's log of a shader or a program, whichever `id` names.
template <class GetLength, class GetLog>
std::string infoLog(GLuint id, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(id, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    getLog(id, GLsizei(text.size()), &written, text.data());
    text.resize(size_t(std::max(written, 0)));
    return text;
}

// A compiled stage, or 0 with the reason in `error`.
GLuint compileStage(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader did not compile: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram buildGlProgram(const char* vertexSource, const char* fragmentSource) {
    GlProgram built;
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, built.error);
    GLuint fragment = vertex ? compileStage(GL_FRAGMENT_SHADER, fragmentSource, built.error) : 0;
    if (!fragment) {
        glDeleteShader(vertex);  // 0 is ignored
        return built;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Some drivers keep what glGetProgramBinary needs only when told before the link.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Detached, the stages are freed now: the linked program needs neither them nor their sources.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        built.error = "program did not link: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program);
        return built;
    }
    built.id = program;
    return built;
}

}  // namespace engine::render
