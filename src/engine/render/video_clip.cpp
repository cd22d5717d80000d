#include "engine/render/video_clip.h"

#include <fmt/format.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine::render {

struct VideoClip::State {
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

    ~State() { close(); }

    void close() {
        if (decoder) th_decode_free(decoder);
        decoder = nullptr;
        if (setup) th_setup_free(setup);
        setup = nullptr;
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamOpen) ogg_stream_clear(&stream);
        streamOpen = false;
        ogg_sync_clear(&sync);
    }

    /// Hands the next piece of the file to the sync layer; false once all of it went.
    bool feed() {
        if (fed >= bytes.size()) return false;
        size_t n = std::min<size_t>(4096, bytes.size() - fed);
        char* buffer = ogg_sync_buffer(&sync, long(n));
        std::memcpy(buffer, bytes.data() + fed, n);
        ogg_sync_wrote(&sync, long(n));
        fed += n;
        return true;
    }

    /// The next page of the file; false at its end.
    bool nextPage(ogg_page& page) {
        for (;;) {
            int got = ogg_sync_pageout(&sync, &page);
            if (got == 1) return true;
            if (got < 0) continue;  // skipped bytes that were no page
            if (!feed()) return false;
        }
    }

    /// The next packet of the Theora stream; false at the end of the file.
    bool nextPacket(ogg_packet& packet) {
        for (;;) {
            int got = ogg_stream_packetout(&stream, &packet);
            if (got == 1) return true;
            if (got < 0) continue;  // a gap in the stream: go on with what follows
            ogg_page page;
            if (!nextPage(page)) return false;
            if (ogg_page_serialno(&page) == stream.serialno) ogg_stream_pagein(&stream, &page);
        }
    }

    /// Reads the three headers and makes the decoder.
    bool start() {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
        fed = 0;
        frames = 0;
        haveFrame = false;
        pendingPacket = false;
        ogg_page page;
        // The first pages open the streams; the first one whose first packet is a Theora header is ours.
        while (!streamOpen) {
            FAIL_IF(!nextPage(page), name + ": no Theora stream in the file", false);
            if (!ogg_page_bos(&page)) break;
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&page));
            ogg_stream_pagein(&candidate, &page);
            ogg_packet packet;
            if (ogg_stream_packetout(&candidate, &packet) == 1 &&
                th_decode_headerin(&info, &comment, &setup, &packet) > 0) {
                stream = candidate;
                streamOpen = true;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
        FAIL_IF(!streamOpen, name + ": no Theora stream in the file", false);
        // A page read past the openings belongs to some stream: ours takes it if it is ours.
        if (!ogg_page_bos(&page) && ogg_page_serialno(&page) == stream.serialno)
            ogg_stream_pagein(&stream, &page);
        for (int headers = 1; headers < 3;) {
            ogg_packet packet;
            FAIL_IF(!nextPacket(packet), name + ": the Theora headers end early", false);
            int got = th_decode_headerin(&info, &comment, &setup, &packet);
            FAIL_IF(got < 0, name + ": a damaged Theora header", false);
            if (got == 0) {  // already a frame: the headers were complete
                pending = packet;
                pendingPacket = true;
                break;
            }
            ++headers;
        }
        decoder = th_decode_alloc(&info, setup);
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
    auto state = std::make_unique<State>();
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
    int got = th_decode_packetin(s.decoder, &packet, &granule);
    if (got == TH_DUPFRAME && s.haveFrame) {
        ++s.frames;
        out = s.last;
        return true;
    }
    FAIL_IF(got != 0, fmt::format("{}: frame {} is damaged", s.name, s.frames), false);
    th_ycbcr_buffer planes;
    FAIL_IF(th_decode_ycbcr_out(s.decoder, planes) != 0, s.name + ": a frame could not be read out", false);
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
