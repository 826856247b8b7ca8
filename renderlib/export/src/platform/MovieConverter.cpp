#include "export/platform/MovieConverter.h"

#include "moviewriter/platform/FFmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <memory>
#include <vector>

namespace VtRenderLib::platform {

namespace {

constexpr std::uint32_t kQuickTime = 0x4D6F6F56; // 'MooV'
constexpr std::uint32_t kMP4 = 0x6D706734;       // 'mpg4'

std::string fourCCText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((code >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

struct OutputFree {
    void operator()(AVFormatContext* c) const {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};

} // namespace

bool movieConverterExists(std::uint32_t subType) {
    return subType == kQuickTime || subType == kMP4;
}

void convertMovie(std::string const& source, std::string const& destination, std::uint32_t subType,
                  std::function<void(double)> const& progress) {
    if (!movieConverterExists(subType))
        throw MovieConverterError("no movie export component for the type '" + fourCCText(subType) + "'");
    char const* formatName = subType == kQuickTime ? "mov" : "mp4";

    AVFormatContext* rawInput = nullptr;
    int status = avformat_open_input(&rawInput, source.c_str(), nullptr, nullptr);
    if (status < 0)
        throw MovieConverterError("cannot open " + source + ": " + FFmpeg::errorText(status));
    std::unique_ptr<AVFormatContext, FFmpeg::InputClose> input(rawInput);
    status = avformat_find_stream_info(input.get(), nullptr);
    if (status < 0)
        throw MovieConverterError("cannot read " + source + ": " + FFmpeg::errorText(status));

    AVFormatContext* rawOutput = nullptr;
    status = avformat_alloc_output_context2(&rawOutput, nullptr, formatName, destination.c_str());
    if (status < 0 || !rawOutput)
        throw MovieConverterError("cannot make " + destination + ": " + FFmpeg::errorText(status));
    std::unique_ptr<AVFormatContext, OutputFree> output(rawOutput);

    std::vector<int> streamMap(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* in = input->streams[i];
        AVMediaType type = in->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        if (avformat_query_codec(output->oformat, in->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            throw MovieConverterError(std::string("a ") + formatName + " file cannot hold the " +
                                      avcodec_get_name(in->codecpar->codec_id) + " stream of " + source);
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, in->codecpar) < 0)
            throw MovieConverterError("out of memory");
        out->codecpar->codec_tag = 0;
        out->time_base = in->time_base;
        streamMap[i] = out->index;
    }

    status = avio_open(&output->pb, destination.c_str(), AVIO_FLAG_WRITE);
    if (status < 0)
        throw MovieConverterError("cannot create " + destination + ": " + FFmpeg::errorText(status));
    status = avformat_write_header(output.get(), nullptr);
    if (status < 0)
        throw MovieConverterError("cannot write " + destination + ": " + FFmpeg::errorText(status));

    double const duration = input->duration > 0 ? static_cast<double>(input->duration) / AV_TIME_BASE : 0;
    std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet(av_packet_alloc());
    if (!packet)
        throw MovieConverterError("out of memory");
    for (;;) {
        status = av_read_frame(input.get(), packet.get());
        if (status == AVERROR_EOF)
            break;
        if (status < 0)
            throw MovieConverterError("cannot read " + source + ": " + FFmpeg::errorText(status));
        int const index = packet->stream_index;
        if (index < 0 || index >= static_cast<int>(streamMap.size()) || streamMap[index] < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        AVStream* in = input->streams[index];
        AVStream* out = output->streams[streamMap[index]];
        if (progress && duration > 0 && packet->pts != AV_NOPTS_VALUE) {
            double seconds = packet->pts * av_q2d(in->time_base);
            progress(std::min(1.0, std::max(0.0, seconds / duration)));
        }
        av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        packet->stream_index = out->index;
        packet->pos = -1;
        status = av_interleaved_write_frame(output.get(), packet.get());
        if (status < 0)
            throw MovieConverterError("cannot write " + destination + ": " + FFmpeg::errorText(status));
    }
    status = av_write_trailer(output.get());
    if (status < 0)
        throw MovieConverterError("cannot finish " + destination + ": " + FFmpeg::errorText(status));
    status = avio_closep(&output->pb);
    if (status < 0)
        throw MovieConverterError("cannot finish " + destination + ": " + FFmpeg::errorText(status));
}

} // namespace VtRenderLib::platform
