/*
 * Turns a picture's number into a flat colour, writes movies made of such pictures, and turns a
 * colour read back into its number. Both writers draw through bgraPicture, which takes its colour
 * from indexColour; indexOfColour inverts that with the same base and step, so the three must
 * change together. writeIndexMovie sends pictures through an FFmpeg coder and drains its packets
 * into the container, while writeKry2IndexMovie fills each packet itself from the screen codec.
 * FFmpeg failures that go through check become exceptions, and Output closes the file as the stack
 * unwinds.
 */
#include "IndexMovies.h"

#include "screencodec/KeloH263.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace VtRenderLibTest {

namespace {

// Levels run from 16 to 16 + 24 * 9 = 232, clear of 0 and 255, so a small coding error is not
// clipped at either end.
constexpr int kBase = 16;
constexpr int kStep = 24;

// Only negative statuses are errors in FFmpeg; zero and positive results pass.
void check(int status, char const* what) {
    if (status < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(status, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

// Owns the container and its open file. It does not write the trailer: a writer must do that
// itself before this goes out of scope.
struct Output {
    AVFormatContext* format = nullptr;
    explicit Output(std::string const& path) {
        check(avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str()), "output");
        check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "open");
    }
    ~Output() {
        if (format) {
            // The file handle hangs on the context, so it is closed before the context is freed.
            avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// Bytes go in the order B, G, R, A, the reverse of indexColour's R, G, B. Picture 37 is 128, 88,
// 184, 255 repeated.
std::vector<uint8_t> bgraPicture(int index, int width, int height) {
    auto const colour = indexColour(index);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(colour[2]);
        pixels[i + 1] = static_cast<uint8_t>(colour[1]);
        pixels[i + 2] = static_cast<uint8_t>(colour[0]);
        pixels[i + 3] = 255;
    }
    return pixels;
}

} // namespace

// Red carries the units and green the tens: 37 gives 16 + 24 * 7 = 184 and 16 + 24 * 3 = 88. The
// hundreds are dropped, so 137 has the same colour as 37.
std::array<int, 3> indexColour(int index) {
    return {kBase + kStep * (index % 10), kBase + kStep * ((index / 10) % 10), 128};
}

// Rounds red and green to the nearest level, then rejects what lies more than 10 from it. (180,
// 90, 130) gives 7 and 3, hence 37; red 195 also rounds to 7 but is 11 away from 184, so the
// answer is -1.
int indexOfColour(int red, int green, int blue) {
    if (std::abs(blue - 128) > 10)
        return -1;
    int const low = static_cast<int>(std::lround((red - kBase) / double(kStep)));
    int const high = static_cast<int>(std::lround((green - kBase) / double(kStep)));
    if (low < 0 || low > 9 || high < 0 || high > 9 || std::abs(red - (kBase + kStep * low)) > 10 ||
        std::abs(green - (kBase + kStep * high)) > 10)
        return -1;
    return low + 10 * high;
}

void writeIndexMovie(std::string const& path, IndexMovieShape const& shape) {
    av_log_set_level(AV_LOG_ERROR);
    Output output(path);
    AVCodec const* coder = avcodec_find_encoder_by_name(shape.codec.c_str());
    if (!coder)
        throw std::runtime_error("no coder " + shape.codec);
    AVStream* stream = avformat_new_stream(output.format, nullptr);
    // The deleter takes its pointer by value because avcodec_free_context wants the address of a
    // pointer.
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> codec(
        avcodec_alloc_context3(coder), [](AVCodecContext* c) { avcodec_free_context(&c); });
    codec->width = shape.width;
    codec->height = shape.height;
    codec->time_base = AVRational{1, shape.fps};
    codec->framerate = AVRational{shape.fps, 1};
    codec->gop_size = shape.keyInterval;
    codec->max_b_frames = shape.bFrames;
    // The coder's first listed format is used; the scaler and the frame below both follow this
    // field.
    codec->pix_fmt = coder->pix_fmts ? coder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    // The scaler below writes BT.601 whatever the size; said so, as readers of large untagged movies
    // take them for BT.709.
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_primaries = AVCOL_PRI_SMPTE170M;
    codec->color_trc = AVCOL_TRC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
    // Has to be set before the coder is opened, since that is when it decides where its headers
    // go.
    if (output.format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // These options are private to libx264; another coder runs on the general fields above alone.
    if (shape.codec == "libx264") {
        av_opt_set(codec->priv_data, "preset", "ultrafast", 0);
        av_opt_set(codec->priv_data, "tune", "zerolatency", 0);
        av_opt_set_int(codec->priv_data, "crf", 10, 0);
        // The key frames fall exactly every keyInterval pictures.
        av_opt_set(codec->priv_data, "x264-params",
                   ("keyint=" + std::to_string(shape.keyInterval) +
                    ":min-keyint=" + std::to_string(shape.keyInterval) +
                    ":scenecut=0:bframes=" + std::to_string(shape.bFrames))
                       .c_str(),
                   0);
    }
    check(avcodec_open2(codec.get(), coder, nullptr), "open coder");
    check(avcodec_parameters_from_context(stream->codecpar, codec.get()), "parameters");
    // Only a request: writing the header may replace it, which is why drain reads the stream's
    // value afresh.
    stream->time_base = codec->time_base;
    AVDictionary* options = nullptr;
    if (shape.indexFirst)
        av_dict_set(&options, "movflags", "faststart", 0);
    int const header = avformat_write_header(output.format, &options);
    // The call leaves unused options in the dictionary, so it is freed before check can throw.
    av_dict_free(&options);
    check(header, "header");

    std::unique_ptr<AVFrame, void (*)(AVFrame*)> frame(av_frame_alloc(),
                                                       [](AVFrame* f) { av_frame_free(&f); });
    frame->format = codec->pix_fmt;
    frame->width = shape.width;
    frame->height = shape.height;
    check(av_frame_get_buffer(frame.get(), 0), "frame");
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                          [](AVPacket* p) { av_packet_free(&p); });
    SwsContext* scaler = sws_getContext(shape.width, shape.height, AV_PIX_FMT_BGRA, shape.width, shape.height,
                                        codec->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // Moves every packet the coder has ready into the file. It stops on EAGAIN, when the coder
    // wants another picture, and on EOF, after the flush.
    auto drain = [&] {
        for (;;) {
            int const status = avcodec_receive_packet(codec.get(), packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            check(status, "code");
            // Timestamps count pictures until here. With a stream base of 1/15360 at 30 fps,
            // picture 2 becomes 2 * 512 = 1024.
            av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The muxer takes over the packet's data and leaves it blank, so one packet serves the
            // whole movie.
            check(av_interleaved_write_frame(output.format, packet.get()), "write");
        }
    };
    for (int i = 0; i < shape.frames; ++i) {
        // The coder may still hold a reference to the last picture's buffer; this gives the frame
        // its own before it is overwritten.
        check(av_frame_make_writable(frame.get()), "writable");
        std::vector<uint8_t> const pixels = bgraPicture(i, shape.width, shape.height);
        uint8_t const* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
        int const strides[4] = {shape.width * 4, 0, 0, 0};
        sws_scale(scaler, planes, strides, 0, shape.height, frame->data, frame->linesize);
        frame->pts = i;
        check(avcodec_send_frame(codec.get(), frame.get()), "send");
        drain();
    }
    sws_freeContext(scaler);
    // A null frame starts the flush; the drain after it collects pictures the coder held back,
    // which must reach the file before the trailer.
    check(avcodec_send_frame(codec.get(), nullptr), "flush");
    drain();
    check(av_write_trailer(output.format), "trailer");
}

// Looks only at the first stream. The picture number counts from 0, and one outside the index
// throws.
long long samplePosition(std::string const& path, int picture) {
    AVFormatContext* format = nullptr;
    check(avformat_open_input(&format, path.c_str(), nullptr, nullptr), "open");
    AVIndexEntry const* entry =
        format->nb_streams > 0 ? avformat_index_get_entry(format->streams[0], picture) : nullptr;
    // The entry belongs to the open file, so its position is copied out before closing.
    long long const position = entry ? entry->pos : -1;
    avformat_close_input(&format);
    if (position < 0)
        throw std::runtime_error("no sample " + std::to_string(picture) + " in " + path);
    return position;
}

// Reads only the frame count, size, rate and key interval of the shape. The code must have at
// least four characters.
void writeKry2IndexMovie(std::string const& path, IndexMovieShape const& shape, char const* code) {
    Output output(path);
    AVStream* stream = avformat_new_stream(output.format, nullptr);
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    // No FFmpeg coder is named, so the four-character tag alone identifies the samples.
    stream->codecpar->codec_id = AV_CODEC_ID_NONE;
    stream->codecpar->codec_tag = MKTAG(code[0], code[1], code[2], code[3]);
    stream->codecpar->width = shape.width;
    stream->codecpar->height = shape.height;
    stream->codecpar->bits_per_coded_sample = 32;
    // Each picture lasts 100 ticks: at 30 fps the base is 1/3000 and picture 2 starts at 200.
    AVRational const base{1, shape.fps * 100};
    stream->time_base = base;
    check(avformat_write_header(output.format, nullptr), "header");

    std::unique_ptr<VtScreenCodec::KeloH263, decltype(&VtScreenCodec::DeleteKelo)> coder(
        VtScreenCodec::CreateKelo(2, 8, false), VtScreenCodec::DeleteKelo);
    coder->init(shape.width, shape.height, shape.width * 4, VtScreenCodec::PixelFormatBGRA);
    std::vector<uint8_t> previous;
    std::unique_ptr<AVPacket, void (*)(AVPacket*)> packet(av_packet_alloc(),
                                                          [](AVPacket* p) { av_packet_free(&p); });
    for (int i = 0; i < shape.frames; ++i) {
        std::vector<uint8_t> const pixels = bgraPicture(i, shape.width, shape.height);
        // Decides both the forced key frame and the packet's flag, which must agree. An interval
        // of 10 gives keys at 0, 10 and 20.
        bool const key = i % shape.keyInterval == 0;
        std::vector<uint8_t> coded(coder->maxFrameSize());
        if (key)
            coder->forceNextFrameToBeAKeyframe();
        // The codec gets the preceding source picture along with the new one, or null for the
        // first.
        int32_t const size =
            coder->compressFrame(pixels.data(), pixels.size(), previous.empty() ? nullptr : previous.data(),
                                 coded.data(), coded.size());
        if (size <= 0)
            throw std::runtime_error("screen codec refused a picture");
        // Sized to the coded length, not to the larger buffer the codec wrote into.
        check(av_new_packet(packet.get(), size), "packet");
        std::copy(coded.begin(), coded.begin() + size, packet->data);
        // Pictures are stored in display order, so both timestamps are equal.
        packet->pts = packet->dts = av_rescale_q(static_cast<int64_t>(i) * 100, base, stream->time_base);
        packet->duration = av_rescale_q(100, base, stream->time_base);
        packet->flags = key ? AV_PKT_FLAG_KEY : 0;
        packet->stream_index = stream->index;
        check(av_interleaved_write_frame(output.format, packet.get()), "write");
        previous = pixels;
    }
    check(av_write_trailer(output.format), "trailer");
}

} // namespace VtRenderLibTest
