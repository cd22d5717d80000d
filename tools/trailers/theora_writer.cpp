/*
 * Turns RGBA pictures into Theora packets and packs those into Ogg pages on disk. create() opens
 * the output, sets up the encoder and writes the stream headers, which have to precede any frame.
 * From then on add() runs one picture behind: it encodes the picture it was holding and keeps the
 * new one, so that finish() can encode the final picture as the last. The encoder, Ogg stream,
 * colour planes and write-failure flag live in State, which the methods share. halve() stands
 * apart and touches none of it.
 */
#include "trailers/theora_writer.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace trailers {

struct TheoraWriter::State {
    std::ofstream out;
    std::string name;
    TheoraSettings settings;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream{};
    int frameWidth = 0, frameHeight = 0;  // multiples of 16 that hold the picture
    // Sized once by create() for the whole frame. encode() overwrites only the picture's area, so
    // the padding keeps its first fill.
    std::vector<unsigned char> y, cb, cr;
    // Set by write() and never cleared, so one failed write makes later results false too.
    bool failed = false;

    // Also runs when create() gives up early: the encoder may be null, and the stream is zeroed at
    // its declaration so that clearing it before ogg_stream_init is harmless.
    ~State() {
        if (encoder) th_encode_free(encoder);
        ogg_stream_clear(&stream);
    }

    void write(const ogg_page& page) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
        if (!out) failed = true;
    }
    // Without flush, a page comes out only once enough data has gathered; with it, whatever is
    // pending is forced out, even a short page.
    void writePages(bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) write(page);
    }
};

TheoraWriter::TheoraWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}
// The result of finish() is lost here, so a caller who needs to know whether the file is whole
// calls finish() first.
TheoraWriter::~TheoraWriter() {
    if (!finished_) finish();
}

std::unique_ptr<TheoraWriter> TheoraWriter::create(const std::filesystem::path& file,
                                                   const TheoraSettings& settings) {
    // Even sizes because one chroma sample covers a 2 by 2 block of pixels.
    FAIL_IF(settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2,
            "a trailer's picture needs an even, positive size", nullptr);
    auto s = std::make_unique<State>();
    s->name = file.string();
    s->settings = settings;
    s->out.open(file, std::ios::binary | std::ios::trunc);
    FAIL_IF(!s->out, "cannot write " + s->name, nullptr);
    // Rounds up to a multiple of 16: 180 becomes 195 & ~15 = 192, while 320 stays 320.
    s->frameWidth = (settings.width + 15) & ~15;
    s->frameHeight = (settings.height + 15) & ~15;
    th_info info;
    th_info_init(&info);
    info.frame_width = unsigned(s->frameWidth);
    info.frame_height = unsigned(s->frameHeight);
    info.pic_width = unsigned(settings.width);
    info.pic_height = unsigned(settings.height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = unsigned(settings.framesPerSecond);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    // A zero bitrate makes the encoder work to the quality below.
    info.target_bitrate = 0;
    info.quality = std::clamp(settings.quality, 0, 63);
    // Finds the largest power of two not above keyframeEvery: 32 gives shift 5, 20 gives 4 (that
    // is, 16), and anything below 2 gives 0.
    int shift = 0;
    while ((1 << (shift + 1)) <= settings.keyframeEvery) ++shift;
    info.keyframe_granule_shift = shift;
    s->encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    FAIL_IF(!s->encoder, "the Theora encoder refused the trailer's settings", nullptr);
    // The stream's serial number only has to differ from other streams of the file: there are none.
    ogg_stream_init(&s->stream, 0x41524446);
    th_comment comment;
    th_comment_init(&comment);
    th_comment_add_tag(&comment, const_cast<char*>("ENCODER"), const_cast<char*>("ardentfall-trailers"));
    ogg_packet packet;
    bool first = true;
    while (th_encode_flushheader(s->encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&s->stream, &packet);
        // The first header alone on the first page, as Ogg readers expect; the others after it.
        if (first) s->writePages(true);
        first = false;
    }
    th_comment_clear(&comment);
    s->writePages(true);
    FAIL_IF(s->failed, "cannot write " + s->name, nullptr);
    size_t lumaBytes = size_t(s->frameWidth) * size_t(s->frameHeight);
    // 16 and 128 are black in studio range, so the padding beyond the picture is black.
    s->y.assign(lumaBytes, 16);
    s->cb.assign(lumaBytes / 4, 128);
    s->cr.assign(lumaBytes / 4, 128);
    return std::unique_ptr<TheoraWriter>(new TheoraWriter(std::move(s)));
}

bool TheoraWriter::add(const engine::render::Image& picture) {
    State& s = *state_;
    FAIL_IF(finished_, "the trailer " + s.name + " is already finished", false);
    FAIL_IF(picture.width != s.settings.width || picture.height != s.settings.height ||
                picture.rgba.size() != size_t(picture.width) * size_t(picture.height) * 4,
            "a picture of another size for " + s.name, false);
    // The encoder must be told which frame is the last: each picture waits for the next.
    if (held_ && !encode(*held_, false)) return false;
    // Replaced only after the previous picture was encoded; when that fails, the old one stays
    // held and the count is unchanged.
    held_ = std::make_unique<engine::render::Image>(picture);
    ++frames_;
    return true;
}

bool TheoraWriter::encode(const engine::render::Image& picture, bool last) {
    State& s = *state_;
    const int w = picture.width, h = picture.height;
    // RGB to studio-range BT.601; chroma from the average of each 2 by 2 block.
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            const uint8_t* p = &picture.rgba[(size_t(py) * size_t(w) + size_t(px)) * 4];
            // Weights are scaled by 65536, and 32768 rounds. White sums to 219, giving 235; black
            // gives 16.
            int luma = (16829 * p[0] + 33039 * p[1] + 6416 * p[2] + 32768) >> 16;
            s.y[size_t(py) * size_t(s.frameWidth) + size_t(px)] = uint8_t(16 + luma);
        }
    const int cw = s.frameWidth / 2;
    for (int py = 0; py < h / 2; ++py)
        for (int px = 0; px < w / 2; ++px) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t* p =
                    &picture.rgba[(size_t(py * 2 + k / 2) * size_t(w) + size_t(px * 2 + k % 2)) * 4];
                r += p[0];
                g += p[1];
                b += p[2];
            }
            // r, g and b are sums of four pixels, so dividing by 4 * 65536 both averages and
            // unscales. The weights add up to zero, so any grey gives 128; pure blue gives 128 +
            // 112 = 240.
            int u = (-9714 * r - 19070 * g + 28784 * b + 4 * 32768) / (4 * 65536);
            int v = (28784 * r - 24103 * g - 4681 * b + 4 * 32768) / (4 * 65536);
            s.cb[size_t(py) * size_t(cw) + size_t(px)] = uint8_t(std::clamp(128 + u, 16, 240));
            s.cr[size_t(py) * size_t(cw) + size_t(px)] = uint8_t(std::clamp(128 + v, 16, 240));
        }
    th_ycbcr_buffer planes;
    planes[0] = {s.frameWidth, s.frameHeight, s.frameWidth, s.y.data()};
    planes[1] = {cw, s.frameHeight / 2, cw, s.cb.data()};
    planes[2] = {cw, s.frameHeight / 2, cw, s.cr.data()};
    FAIL_IF(th_encode_ycbcr_in(s.encoder, planes) != 0, "the Theora encoder refused a frame of " + s.name,
            false);
    ogg_packet packet;
    // Drains the packets before the next frame goes in. With last set, the final packet carries
    // the end-of-stream mark.
    while (th_encode_packetout(s.encoder, last ? 1 : 0, &packet) > 0) {
        ogg_stream_packetin(&s.stream, &packet);
        s.writePages(false);
    }
    FAIL_IF(s.failed, "cannot write " + s.name, false);
    return true;
}

bool TheoraWriter::finish() {
    if (finished_) return !state_->failed;
    // The result is kept rather than returned at once, so the stream is still flushed and the file
    // closed after a failed encode. With no picture held there is nothing to encode.
    bool ok = !held_ || encode(*held_, true);
    held_.reset();
    finished_ = true;
    State& s = *state_;
    s.writePages(true);
    s.out.close();
    // Checked after close(), because buffered bytes may fail to reach the disk only then.
    FAIL_IF(!ok || s.failed || !s.out, "the trailer " + s.name + " was not written whole", false);
    return true;
}

// An odd last column or row is dropped: a width of 5 gives 2.
engine::render::Image halve(const engine::render::Image& picture) {
    engine::render::Image out{picture.width / 2, picture.height / 2, {}};
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = 0; k < 4; ++k)
                    sum +=
                        picture.rgba[(size_t(y * 2 + k / 2) * size_t(picture.width) + size_t(x * 2 + k % 2)) *
                                         4 +
                                     size_t(c)];
                // Adding 2 rounds to nearest: a sum of 6 gives 8 / 4 = 2. Alpha is averaged like
                // the colours.
                out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] =
                    uint8_t((sum + 2) / 4);
            }
    return out;
}

}  // namespace trailers
