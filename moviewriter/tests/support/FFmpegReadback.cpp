/*
 * Demuxes and decodes a media file with FFmpeg and reduces what comes out to plain bytes and
 * floats that can be measured. MovieFile's reading methods share one position in the file:
 * eachPacket, decode and firstFrame each go on from where the last read stopped and none seeks
 * back, so a second full pass needs a new object. Frames then go to PictureConverter, which keeps
 * one scaler between calls, or to sampleAt. Negative statuses that mean failure become exceptions
 * through check, while those that merely end a loop do not.
 */
#include "FFmpegReadback.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <cmath>
#include <stdexcept>

namespace VtMovieReadback {

namespace FF = VtRenderLib::FFmpeg;

void check(int status, std::string const& what) {
    if (status < 0)
        throw std::runtime_error(what + ": " + FF::errorText(status));
}

DecoderHolder openDecoder(AVStream const& stream, Decoding const& how) {
    AVCodec const* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (codec == nullptr) {
        if (how.skipWithoutDecoder)
            return nullptr;
        throw std::runtime_error(std::string("no decoder for ") +
                                 avcodec_get_name(stream.codecpar->codec_id));
    }
    DecoderHolder context(avcodec_alloc_context3(codec));
    if (!context)
        throw std::runtime_error("no memory for a decoder");
    // Copies the codec's setup data from the stream into the context, which has to happen before
    // the decoder opens.
    check(avcodec_parameters_to_context(context.get(), stream.codecpar), "decoder parameters");
    if (how.packetTimeBase)
        context->pkt_timebase = stream.time_base;
    // Runs after the stream's parameters are in place, so it can override them, and before
    // opening, because settings such as the thread count take effect only there.
    if (how.configure)
        how.configure(*context);
    check(avcodec_open2(context.get(), codec, nullptr), "open decoder");
    return context;
}

MovieFile::MovieFile(std::string const& path, char const* demuxer, bool probe) : m_path(path) {
    AVInputFormat const* input = nullptr;
    if (demuxer != nullptr) {
        input = av_find_input_format(demuxer);
        if (input == nullptr)
            throw std::runtime_error(std::string("no demuxer ") + demuxer);
    }
    AVFormatContext* raw = nullptr;
    check(avformat_open_input(&raw, path.c_str(), input, nullptr), "open " + path);
    // Ownership passes only after the check: on failure avformat_open_input frees the context
    // itself and leaves raw null.
    m_format.reset(raw);
    if (probe)
        check(avformat_find_stream_info(raw, nullptr), "stream info of " + path);
}

int MovieFile::bestStream(AVMediaType kind) const {
    // FFmpeg reports a missing stream with a large negative error code, folded here into -1, which
    // decode skips and firstFrame refuses.
    int const index = av_find_best_stream(m_format.get(), kind, -1, -1, nullptr, 0);
    return index < 0 ? -1 : index;
}

void MovieFile::eachPacket(std::function<void(AVPacket&)> const& take) {
    std::unique_ptr<AVPacket, FF::PacketFree> packet(av_packet_alloc());
    if (!packet)
        throw std::runtime_error("no memory for a packet");
    // A negative result ends the loop, whether it means the end of the file or a read error.
    while (av_read_frame(m_format.get(), packet.get()) >= 0) {
        try {
            take(*packet);
        } catch (...) {
            av_packet_unref(packet.get());
            throw;
        }
        // av_read_frame fills the packet without releasing its old contents, so skipping this
        // would leak each packet's data.
        av_packet_unref(packet.get());
    }
}

void MovieFile::decode(std::vector<int> const& streams, std::function<void(int, AVFrame&)> const& take,
                       Decoding const& how, std::function<void(AVPacket&)> const& other) {
    // One slot per stream; an empty slot sends that stream's packets to other, also when
    // skipWithoutDecoder left it empty. A repeated index opens one decoder: {0, 0, -1} fills slot
    // 0 once.
    std::vector<DecoderHolder> decoders(m_format->nb_streams);
    for (int index : streams)
        if (index >= 0 && unsigned(index) < m_format->nb_streams && !decoders[std::size_t(index)])
            decoders[std::size_t(index)] = openDecoder(stream(index), how);
    FrameHolder frame(av_frame_alloc());
    if (!frame)
        throw std::runtime_error("no memory for a frame");
    auto drain = [&](int index) {
        // Stops when the decoder wants more input, is finished or fails. Emptying it after each
        // packet leaves room for the next one to be accepted.
        while (avcodec_receive_frame(decoders[std::size_t(index)].get(), frame.get()) == 0) {
            // The frame is reused, so take has to copy or reference whatever it wants to keep.
            take(index, *frame);
            av_frame_unref(frame.get());
        }
    };
    eachPacket([&](AVPacket& packet) {
        int const index = packet.stream_index;
        // A stream may first show itself while the file is read, after the decoders were opened.
        AVCodecContext* decoder =
            std::size_t(index) < decoders.size() ? decoders[std::size_t(index)].get() : nullptr;
        if (decoder == nullptr) {
            if (other)
                other(packet);
            return;
        }
        int const status = avcodec_send_packet(decoder, &packet);
        if (how.failOnRefusedPacket)
            check(status, "decode a packet of stream " + std::to_string(index) + " of " + m_path);
        drain(index);
    });
    for (std::size_t index = 0; index < decoders.size(); ++index)
        if (decoders[index]) {
            // A null packet marks the end of the stream and releases frames held back for
            // reordering. These last frames come stream by stream, no longer in file order.
            avcodec_send_packet(decoders[index].get(), nullptr);
            drain(int(index));
        }
}

FrameHolder MovieFile::firstFrame(int index, Decoding const& how) {
    if (index < 0)
        throw std::runtime_error("no such stream in " + m_path);
    DecoderHolder decoder = openDecoder(stream(index), how);
    if (!decoder)
        throw std::runtime_error("no decoder for stream " + std::to_string(index) + " of " + m_path);
    FrameHolder frame(av_frame_alloc());
    std::unique_ptr<AVPacket, FF::PacketFree> packet(av_packet_alloc());
    if (!frame || !packet)
        throw std::runtime_error("no memory for a frame");
    while (av_read_frame(m_format.get(), packet.get()) >= 0) {
        // Stays 0 for packets of other streams, which are read and dropped, so the check below
        // passes for them.
        int status = 0;
        if (packet->stream_index == index)
            status = avcodec_send_packet(decoder.get(), packet.get());
        av_packet_unref(packet.get());
        if (how.failOnRefusedPacket)
            check(status, "decode a packet of stream " + std::to_string(index) + " of " + m_path);
        if (avcodec_receive_frame(decoder.get(), frame.get()) == 0)
            return frame;
    }
    // A decoder with delay may have returned nothing yet, for example when the stream holds a
    // single picture.
    avcodec_send_packet(decoder.get(), nullptr);
    check(avcodec_receive_frame(decoder.get(), frame.get()), "the first frame of " + m_path);
    return frame;
}

std::vector<std::uint8_t> PictureConverter::convert(AVFrame const& frame, AVPixelFormat to) {
    // The flags are among the values that decide whether the scaler is reused. They differ from
    // those of convertAsPlayers, so its colour settings do not carry over to this call.
    prepare(frame, to, SWS_POINT);
    return scale(frame, to);
}

std::vector<std::uint8_t> PictureConverter::convertAsPlayers(AVFrame const& frame, AVPixelFormat to,
                                                             AVColorSpace trackMatrix) {
    // Either side is enough: 1280x534 counts as high definition, 720x576 does not.
    bool const hd = frame.width >= 1280 || frame.height >= 720;
    // AVColorSpace and the SWS_CS constants share their numbering (BT.709 is 1 in both), so either
    // can select the coefficients.
    int const matrix = frame.colorspace != AVCOL_SPC_UNSPECIFIED ? int(frame.colorspace)
                       : trackMatrix != AVCOL_SPC_UNSPECIFIED    ? int(trackMatrix)
                       : hd                                      ? SWS_CS_ITU709
                                                                 : SWS_CS_ITU601;
    int const full = frame.color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    prepare(frame, to, SWS_POINT | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT);
    // Set again for each picture, since a reused scaler still has the matrix and range of the
    // picture before. Brightness is 0; contrast and saturation are 1.0 in 16.16 fixed point.
    sws_setColorspaceDetails(m_scaler.get(), sws_getCoefficients(matrix), full, sws_getCoefficients(matrix),
                             full, 0, 1 << 16, 1 << 16);
    return scale(frame, to);
}

void PictureConverter::prepare(AVFrame const& frame, AVPixelFormat to, int flags) {
    // Release gives up ownership because FFmpeg either returns the same scaler or frees it and
    // makes another; keeping the old pointer would free it twice.
    m_scaler.reset(sws_getCachedContext(m_scaler.release(), frame.width, frame.height,
                                        AVPixelFormat(frame.format), frame.width, frame.height, to, flags,
                                        nullptr, nullptr, nullptr));
    if (!m_scaler)
        throw std::runtime_error("cannot convert a decoded picture");
}

std::vector<std::uint8_t> PictureConverter::scale(AVFrame const& frame, AVPixelFormat to) {
    AVPixFmtDescriptor const* description = av_pix_fmt_desc_get(to);
    // Rows are written to a single plane without padding, so the target must be a packed format of
    // whole bytes: RGB24 gives 3, and 640 pixels a stride of 1920.
    int const bytesPerPixel = av_get_bits_per_pixel(description) / 8;
    std::vector<std::uint8_t> rows(std::size_t(frame.width) * std::size_t(frame.height) *
                                   std::size_t(bytesPerPixel));
    uint8_t* planes[4] = {rows.data(), nullptr, nullptr, nullptr};
    int strides[4] = {frame.width * bytesPerPixel, 0, 0, 0};
    sws_scale(m_scaler.get(), frame.data, frame.linesize, 0, frame.height, planes, strides);
    return rows;
}

float sampleAt(AVFrame const& frame, int channel, int index) {
    auto const format = AVSampleFormat(frame.format);
    bool const planar = av_sample_fmt_is_planar(format) != 0;
    int const channels = frame.ch_layout.nb_channels;
    // extended_data also reaches planar channels beyond the eight pointers that data holds.
    std::uint8_t const* plane = frame.extended_data[planar ? channel : 0];
    // Packed samples are interleaved: in stereo, index 3 of channel 1 is at 3 * 2 + 1 = 7. Neither
    // argument is checked against the frame.
    int const at = planar ? index : index * channels + channel;
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_FLT:
        return reinterpret_cast<float const*>(plane)[at];
    case AV_SAMPLE_FMT_DBL:
        return float(reinterpret_cast<double const*>(plane)[at]);
    case AV_SAMPLE_FMT_S16:
        return float(reinterpret_cast<std::int16_t const*>(plane)[at]) / 32768.0f;
    case AV_SAMPLE_FMT_S32:
        // Divided as double, because a float cannot hold all 32-bit values exactly.
        return float(double(reinterpret_cast<std::int32_t const*>(plane)[at]) / 2147483648.0);
    default:
        throw std::runtime_error(std::string("a sample format the tests do not read: ") +
                                 (av_get_sample_fmt_name(format) ? av_get_sample_fmt_name(format) : "none"));
    }
}

double colourPsnr(std::vector<std::uint8_t> const& a, std::vector<std::uint8_t> const& b) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (i % 4 == 3)
            continue;
        double const d = double(a[i]) - double(b[i]);
        sum += d * d;
        ++count;
    }
    // Also catches empty input, where count is 0 and the division below would have no meaning.
    if (sum == 0)
        return 99;
    // A difference of 1 in every colour byte gives a mean of 1 and about 48.1 dB.
    return 10 * std::log10(255.0 * 255.0 / (sum / double(count)));
}

} // namespace VtMovieReadback
