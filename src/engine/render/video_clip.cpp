#include "engine/render/video_clip.h"

#include <SDL.h>
#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace engine::render {
namespace {

// The decoder is opened the first time a clip is rather than linked: the Theora library brings a
// drawing library and its fonts and X11 libraries with it, and loading all of them with the game
// would hold up its first frame for clips that play well after it. Only the headers are used at
// build time; every call goes through this table.
struct Codec {
    decltype(&::ogg_sync_init) sync_init;
    decltype(&::ogg_sync_clear) sync_clear;
    decltype(&::ogg_sync_buffer) sync_buffer;
    decltype(&::ogg_sync_wrote) sync_wrote;
    decltype(&::ogg_sync_pageout) sync_pageout;
    decltype(&::ogg_stream_init) stream_init;
    decltype(&::ogg_stream_clear) stream_clear;
    decltype(&::ogg_stream_pagein) stream_pagein;
    decltype(&::ogg_stream_packetout) stream_packetout;
    decltype(&::ogg_page_serialno) page_serialno;
    decltype(&::ogg_page_bos) page_bos;
    decltype(&::th_info_init) info_init;
    decltype(&::th_info_clear) info_clear;
    decltype(&::th_comment_init) comment_init;
    decltype(&::th_comment_clear) comment_clear;
    decltype(&::th_decode_headerin) decode_headerin;
    decltype(&::th_decode_alloc) decode_alloc;
    decltype(&::th_decode_free) decode_free;
    decltype(&::th_setup_free) setup_free;
    decltype(&::th_decode_packetin) decode_packetin;
    decltype(&::th_decode_ycbcr_out) decode_ycbcr_out;
};

struct Opened {
    Codec codec{};
    std::string error;  // empty when every function was found
};

/// Opens both libraries (with local binding: their symbols stay out of the game's own scope) and
/// finds every function; the libraries stay loaded for the process, as clips may be read at any time.
Opened openCodec(const VideoLibraries& names) {
    Opened out;
    void* ogg = SDL_LoadObject(names.ogg.c_str());
    if (!ogg) {
        out.error = fmt::format("the video library {} cannot be opened: {}", names.ogg, SDL_GetError());
        return out;
    }
    void* theora = SDL_LoadObject(names.theora.c_str());
    if (!theora) {
        out.error = fmt::format("the video library {} cannot be opened: {}", names.theora, SDL_GetError());
        return out;
    }
    auto find = [&]<class F>(F& fn, void* lib, const std::string& libName, const char* name) {
        fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
        if (!fn && out.error.empty()) out.error = fmt::format("the video library {} lacks {}", libName, name);
    };
    Codec& c = out.codec;
    auto fromOgg = [&]<class F>(F& fn, const char* name) { find(fn, ogg, names.ogg, name); };
    auto fromTheora = [&]<class F>(F& fn, const char* name) { find(fn, theora, names.theora, name); };
    fromOgg(c.sync_init, "ogg_sync_init");
    fromOgg(c.sync_clear, "ogg_sync_clear");
    fromOgg(c.sync_buffer, "ogg_sync_buffer");
    fromOgg(c.sync_wrote, "ogg_sync_wrote");
    fromOgg(c.sync_pageout, "ogg_sync_pageout");
    fromOgg(c.stream_init, "ogg_stream_init");
    fromOgg(c.stream_clear, "ogg_stream_clear");
    fromOgg(c.stream_pagein, "ogg_stream_pagein");
    fromOgg(c.stream_packetout, "ogg_stream_packetout");
    fromOgg(c.page_serialno, "ogg_page_serialno");
    fromOgg(c.page_bos, "ogg_page_bos");
    fromTheora(c.info_init, "th_info_init");
    fromTheora(c.info_clear, "th_info_clear");
    fromTheora(c.comment_init, "th_comment_init");
    fromTheora(c.comment_clear, "th_comment_clear");
    fromTheora(c.decode_headerin, "th_decode_headerin");
    fromTheora(c.decode_alloc, "th_decode_alloc");
    fromTheora(c.decode_free, "th_decode_free");
    fromTheora(c.setup_free, "th_setup_free");
    fromTheora(c.decode_packetin, "th_decode_packetin");
    fromTheora(c.decode_ycbcr_out, "th_decode_ycbcr_out");
    return out;
}

// Clips open on any thread: the names and what each pair of them opened to are kept under one
// lock. Entries are never removed, so a clip may keep a pointer to its table.
struct Codecs {
    std::mutex mutex;
    VideoLibraries names = defaultVideoLibraries();
    std::map<std::pair<std::string, std::string>, Opened> opened;
};
Codecs& codecs() {
    static Codecs all;
    return all;
}

/// The decoder's table, opened the first time it is asked for; null (and `error` set) when a
/// library or one of its functions is missing.
const Codec* codec(std::string& error) {
    Codecs& all = codecs();
    std::lock_guard lock(all.mutex);
    auto [it, fresh] = all.opened.try_emplace({all.names.theora, all.names.ogg});
    if (fresh) it->second = openCodec(all.names);
    error = it->second.error;
    return error.empty() ? &it->second.codec : nullptr;
}

}  // namespace

VideoLibraries defaultVideoLibraries() { return {ARDENT_THEORADEC_LIBRARY, ARDENT_OGG_LIBRARY}; }

void useVideoLibraries(VideoLibraries names) {
    Codecs& all = codecs();
    std::lock_guard lock(all.mutex);
    all.names = std::move(names);
}

struct VideoClip::State {
    const Codec& lib;
    std::string name, bytes;
    size_t fed = 0;  // bytes handed to the sync layer so far
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamOpen = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    int frames = 0;
    bool haveFrame = false;  // a frame was decoded: a duplicate frame repeats it
    Image last;
    // A data packet read while the headers were being looked for; decoded first.
    bool pendingPacket = false;
    ogg_packet pending{};

    explicit State(const Codec& codec) : lib(codec) {}
    ~State() { close(); }

    void close() {
        if (decoder) lib.decode_free(decoder);
        decoder = nullptr;
        if (setup) lib.setup_free(setup);
        setup = nullptr;
        lib.comment_clear(&comment);
        lib.info_clear(&info);
        if (streamOpen) lib.stream_clear(&stream);
        streamOpen = false;
        lib.sync_clear(&sync);
    }

    /// Hands the next piece of the file to the sync layer; false once all of it went.
    bool feed() {
        if (fed >= bytes.size()) return false;
        size_t n = std::min<size_t>(4096, bytes.size() - fed);
        char* buffer = lib.sync_buffer(&sync, long(n));
        std::memcpy(buffer, bytes.data() + fed, n);
        lib.sync_wrote(&sync, long(n));
        fed += n;
        return true;
    }

    /// The next page of the file; false at its end.
    bool nextPage(ogg_page& page) {
        for (;;) {
            int got = lib.sync_pageout(&sync, &page);
            if (got == 1) return true;
            if (got < 0) continue;  // skipped bytes that were no page
            if (!feed()) return false;
        }
    }

    /// The next packet of the Theora stream; false at the end of the file.
    bool nextPacket(ogg_packet& packet) {
        for (;;) {
            int got = lib.stream_packetout(&stream, &packet);
            if (got == 1) return true;
            if (got < 0) continue;  // a gap in the stream: go on with what follows
            ogg_page page;
            if (!nextPage(page)) return false;
            if (lib.page_serialno(&page) == stream.serialno) lib.stream_pagein(&stream, &page);
        }
    }

    /// Reads the three headers and makes the decoder.
    bool start() {
        lib.sync_init(&sync);
        lib.info_init(&info);
        lib.comment_init(&comment);
        fed = 0;
        frames = 0;
        haveFrame = false;
        pendingPacket = false;
        ogg_page page;
        // The first pages open the streams; the first one whose first packet is a Theora header is ours.
        while (!streamOpen) {
            FAIL_IF(!nextPage(page), name + ": no Theora stream in the file", false);
            if (!lib.page_bos(&page)) break;
            ogg_stream_state candidate;
            lib.stream_init(&candidate, lib.page_serialno(&page));
            lib.stream_pagein(&candidate, &page);
            ogg_packet packet;
            if (lib.stream_packetout(&candidate, &packet) == 1 &&
                lib.decode_headerin(&info, &comment, &setup, &packet) > 0) {
                stream = candidate;
                streamOpen = true;
            } else {
                lib.stream_clear(&candidate);
            }
        }
        FAIL_IF(!streamOpen, name + ": no Theora stream in the file", false);
        // A page read past the openings belongs to some stream: ours takes it if it is ours.
        if (!lib.page_bos(&page) && lib.page_serialno(&page) == stream.serialno)
            lib.stream_pagein(&stream, &page);
        for (int headers = 1; headers < 3;) {
            ogg_packet packet;
            FAIL_IF(!nextPacket(packet), name + ": the Theora headers end early", false);
            int got = lib.decode_headerin(&info, &comment, &setup, &packet);
            FAIL_IF(got < 0, name + ": a damaged Theora header", false);
            if (got == 0) {  // already a frame: the headers were complete
                pending = packet;
                pendingPacket = true;
                break;
            }
            ++headers;
        }
        decoder = lib.decode_alloc(&info, setup);
        FAIL_IF(!decoder, name + ": the Theora headers do not describe a stream we can decode", false);
        FAIL_IF(info.pic_width == 0 || info.pic_height == 0, name + ": a video of no pixels", false);
        return true;
    }

    void toImage(const th_ycbcr_buffer planes, Image& out) const {
        const int w = int(info.pic_width), h = int(info.pic_height);
        const int x0 = int(info.pic_x), y0 = int(info.pic_y);
        // The chroma planes may be halved either way (4:2:0, 4:2:2) or not at all (4:4:4).
        const int xs = planes[1].width < planes[0].width ? 1 : 0;
        const int ys = planes[1].height < planes[0].height ? 1 : 0;
        out.width = w;
        out.height = h;
        out.rgba.resize(size_t(w) * size_t(h) * 4);
        auto clamp = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
        for (int y = 0; y < h; ++y) {
            const unsigned char* yRow = planes[0].data + ptrdiff_t(y0 + y) * planes[0].stride;
            const unsigned char* uRow = planes[1].data + ptrdiff_t((y0 + y) >> ys) * planes[1].stride;
            const unsigned char* vRow = planes[2].data + ptrdiff_t((y0 + y) >> ys) * planes[2].stride;
            uint8_t* o = &out.rgba[size_t(y) * size_t(w) * 4];
            for (int x = 0; x < w; ++x, o += 4) {
                // Studio-range BT.601 to RGB, in fixed point (1 << 16).
                int c = (int(yRow[x0 + x]) - 16) * 76309;
                int d = int(uRow[(x0 + x) >> xs]) - 128;
                int e = int(vRow[(x0 + x) >> xs]) - 128;
                o[0] = clamp((c + 104597 * e + 32768) >> 16);
                o[1] = clamp((c - 25675 * d - 53279 * e + 32768) >> 16);
                o[2] = clamp((c + 132201 * d + 32768) >> 16);
                o[3] = 255;
            }
        }
    }
};

VideoClip::VideoClip(std::unique_ptr<State> state) : state_(std::move(state)) {}
VideoClip::~VideoClip() = default;

std::unique_ptr<VideoClip> VideoClip::open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    FAIL_IF(!in, "cannot read the video " + file.string(), nullptr);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromBytes(std::move(bytes), file.string());
}

std::unique_ptr<VideoClip> VideoClip::fromBytes(std::string bytes, std::string name) {
    std::string error;
    const Codec* lib = codec(error);
    FAIL_IF(!lib, name + ": " + error, nullptr);
    auto state = std::make_unique<State>(*lib);
    state->name = std::move(name);
    state->bytes = std::move(bytes);
    if (!state->start()) return nullptr;
    return std::unique_ptr<VideoClip>(new VideoClip(std::move(state)));
}

int VideoClip::width() const { return int(state_->info.pic_width); }
int VideoClip::height() const { return int(state_->info.pic_height); }
double VideoClip::framesPerSecond() const {
    const th_info& i = state_->info;
    return i.fps_denominator ? double(i.fps_numerator) / double(i.fps_denominator) : 0.0;
}
int VideoClip::framesRead() const { return state_->frames; }
const std::string& VideoClip::name() const { return state_->name; }

bool VideoClip::nextFrame(Image& out) {
    State& s = *state_;
    ogg_packet packet;
    if (s.pendingPacket) {
        packet = s.pending;
        s.pendingPacket = false;
    } else if (!s.nextPacket(packet)) {
        return false;
    }
    ogg_int64_t granule = 0;
    int got = s.lib.decode_packetin(s.decoder, &packet, &granule);
    if (got == TH_DUPFRAME && s.haveFrame) {
        ++s.frames;
        out = s.last;
        return true;
    }
    FAIL_IF(got != 0, fmt::format("{}: frame {} is damaged", s.name, s.frames), false);
    th_ycbcr_buffer planes;
    FAIL_IF(s.lib.decode_ycbcr_out(s.decoder, planes) != 0, s.name + ": a frame could not be read out",
            false);
    s.toImage(planes, s.last);
    s.haveFrame = true;
    ++s.frames;
    out = s.last;
    return true;
}

void VideoClip::rewind() {
    State& s = *state_;
    s.close();
    s.start();
}

std::filesystem::path dataFile(const std::filesystem::path& file) {
    return file.is_absolute() ? file : std::filesystem::path(ARDENT_DATA_DIR) / file;
}

}  // namespace engine::render
