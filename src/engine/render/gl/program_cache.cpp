#include "engine/render/gl/program_cache.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

// Raised when the layout of a file changes: the old files are then never found.
constexpr std::string_view kLayout = "ardentfall program 1";
constexpr std::array<char, 8> kMagic = {'A', 'R', 'D', 'P', 'R', 'O', 'G', '1'};
// Far above any program a driver gives out: a length past it is damage, not a program.
constexpr uint32_t kMostBytes = 64u << 20;

struct Header {
    std::array<char, 8> magic = kMagic;
    uint32_t format = 0;  ///< the driver's binary format
    uint32_t length = 0;  ///< bytes of the binary that follows
    uint64_t checksum = 0;
};
static_assert(sizeof(Header) == 24);

constexpr uint64_t kFnvStart = 14695981039346656037ull;

uint64_t fnv1a(std::string_view bytes, uint64_t hash = kFnvStart) {
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

std::string_view glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? std::string_view(text) : std::string_view();
}

// The binary formats the driver takes back; none when it gives out no binaries at all.
std::vector<GLint> binaryFormats() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    std::vector<GLint> formats(static_cast<size_t>(std::max(count, 0)));
    if (!formats.empty()) glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
    return formats;
}

// The program in `file`, or none: no file, a damaged one, or one of a format the driver does not
// take (`formats`) or that it refuses.
GlProgram load(const fs::path& file, const std::vector<GLint>& formats) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return {};
    std::ifstream in(file, std::ios::binary);
    Header header;
    std::vector<char> binary;
    // The length is checked against the file before anything is read into memory for it.
    bool whole = size >= sizeof header && in.read(reinterpret_cast<char*>(&header), sizeof header) &&
                 header.magic == kMagic && header.length > 0 && header.length <= kMostBytes &&
                 size - sizeof header == header.length;
    if (whole) {
        binary.resize(header.length);
        whole = in.read(binary.data(), std::streamsize(binary.size())) &&
                fnv1a({binary.data(), binary.size()}) == header.checksum;
    }
    if (!whole) {
        log::info("program cache: {} is damaged; compiling again", file.filename().string());
        return {};
    }
    if (std::find(formats.begin(), formats.end(), GLint(header.format)) == formats.end()) return {};
    GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, binary.data(), GLsizei(binary.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log::info("program cache: the driver no longer takes {}; compiling again", file.filename().string());
        glDeleteProgram(program);
        return {};
    }
    GlProgram loaded;
    loaded.id = program;
    loaded.fromCache = true;
    return loaded;
}

// Writes the linked `program` to `file`; a failure is logged and costs the next start a compile.
void store(GLuint program, const fs::path& file) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || uint32_t(length) > kMostBytes) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLsizei written = 0;
    GLenum format = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    binary.resize(size_t(written));
    Header header;
    header.format = format;
    header.length = uint32_t(written);
    header.checksum = fnv1a({binary.data(), binary.size()});

    static std::atomic<unsigned> written_files{0};
    const fs::path part =
        fs::path(file).concat(fmt::format(".{}-{}.part", getpid(), written_files.fetch_add(1)));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(binary.data(), std::streamsize(binary.size()));
        out.close();
        if (out) {
            fs::rename(part, file, ec);
            if (!ec) return;
        }
    }
    fs::remove(part, ec);
    log::warn("program cache: could not keep {} in {}", file.filename().string(),
              file.parent_path().string());
}

}  // namespace

fs::path ProgramCache::fileFor(const char* vertexSource, const char* fragmentSource) const {
    uint64_t key = fnv1a(kLayout);
    for (std::string_view part : {glText(GL_VENDOR), glText(GL_RENDERER), glText(GL_VERSION),
                                  std::string_view(vertexSource), std::string_view(fragmentSource)}) {
        key = fnv1a(part, key);
        key = fnv1a(std::string_view("\0", 1), key);  // "ab"+"c" and "a"+"bc" differ
    }
    return folder_ / fmt::format("{:016x}.program", key);
}

GlProgram ProgramCache::build(const char* vertexSource, const char* fragmentSource) const {
    if (folder_.empty()) return buildGlProgram(vertexSource, fragmentSource);
    const std::vector<GLint> formats = binaryFormats();
    if (formats.empty()) return buildGlProgram(vertexSource, fragmentSource);
    const fs::path file = fileFor(vertexSource, fragmentSource);
    if (GlProgram loaded = load(file, formats)) return loaded;
    GlProgram built = buildGlProgram(vertexSource, fragmentSource);
    if (built) store(built.id, file);
    return built;
}

}  // namespace engine::render
