/*
 * Converts a movie file into another container along one of two paths. convertMovie checks the
 * subtype, then asks soundTargetFor whether the result is sound only. If it is, convertSound
 * decodes, resamples and encodes one audio stream, with a sample FIFO between resampler and
 * encoder. Otherwise convertMovie copies the video and audio packets unchanged and only rescales
 * their times. Both paths build every output stream before the header, write packets, then the
 * trailer, and close the file last. Failures leave as MovieConverterError, and the owning pointers
 * release the FFmpeg objects on the way out.
 */
#include "export/platform/MovieConverter.h"

#include "moviewriter/CompressionSettings.h"
#include "moviewriter/platform/FFmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib::platform {

namespace {

constexpr std::uint32_t kQuickTime = 0x4D6F6F56; // 'MooV'
constexpr std::uint32_t kMP4 = 0x6D706734;       // 'mpg4'
constexpr std::uint32_t kWave = 0x57415645;      // 'WAVE'
constexpr std::uint32_t kAiff = 0x41494646;      // 'AIFF'
constexpr std::uint32_t kApple = 0x6170706C;     // 'appl'
constexpr std::uint32_t kSound = 0x736F756E;     // 'soun'

std::string fourCCText(std::uint32_t code) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((code >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

// avformat_free_context does not close the file behind pb, so it is closed here first. After a
// conversion that ran to its end pb is already null and only the context is freed; this close
// serves the paths that leave by an exception.
struct OutputFree {
    void operator()(AVFormatContext* c) const {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};

struct FifoFree {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};

// What the sound of a sound-only result is encoded as.
struct SoundTarget {
    AVCodecID codec = AV_CODEC_ID_NONE;
    // 0: the source's.
    int sampleRate = 0;
    // 0: the source's, as for the rate.
    int channels = 0;
    // 0: the encoder's own default is left in place.
    std::int64_t bitRate = 0;
};

// Decides between the two paths: a target means sound only, nullopt means that the streams are
// copied. WAVE and AIFF get a target whatever the settings hold. The movie types get one only when
// the settings describe sound and no video.
std::optional<SoundTarget> soundTargetFor(std::uint32_t subType, std::vector<std::uint8_t> const& settings) {
    QTAtomContainer const container{settings};
    std::optional<AudioCompressionSettings> const sound =
        settings.empty() ? std::nullopt : readAudioCompressionSettings(container);
    // Only the rate and channel count are read from the settings here; the sample format follows
    // from the file type, little-endian for WAVE and big-endian for AIFF. The bit rate stays 0,
    // since PCM's follows from rate, channels and sample size.
    if (subType == kWave || subType == kAiff) {
        // Sound files keep the sound's rate and channels unless the settings name others.
        SoundTarget target{subType == kWave ? AV_CODEC_ID_PCM_S16LE : AV_CODEC_ID_PCM_S16BE};
        if (sound) {
            target.sampleRate = static_cast<int>(sound->sampleRate);
            target.channels = static_cast<int>(sound->channels);
        }
        return target;
    }
    // Empty settings end here too, as sound is then nullopt, so a plain movie export goes on to
    // the stream copy.
    if (!sound || readVideoCompressionSettings(container))
        return std::nullopt;
    SoundTarget target;
    if (sound->format == fourCharCode("aac "))
        target.codec = AV_CODEC_ID_AAC;
    else if (sound->format == fourCharCode("sowt") || sound->format == fourCharCode("lpcm"))
        target.codec = AV_CODEC_ID_PCM_S16LE;
    else if (sound->format == fourCharCode("twos"))
        target.codec = AV_CODEC_ID_PCM_S16BE;
    else
        throw MovieConverterError("no sound encoder for the format '" + fourCCText(sound->format) + "'");
    target.sampleRate = static_cast<int>(sound->sampleRate);
    target.channels = static_cast<int>(sound->channels);
    target.bitRate = sound->bitRate;
    return target;
}

// FFmpeg reports failure as a negative number; zero and positive results pass. `what` becomes the
// start of the message, with FFmpeg's own text after the colon.
void check(int status, std::string const& what) {
    if (status < 0)
        throw MovieConverterError(what + ": " + FFmpeg::errorText(status));
}

// The source's sound decoded, resampled and encoded as the target says, alone in the destination.
void convertSound(std::string const& source, std::string const& destination, char const* formatName,
                  SoundTarget const& target, std::function<void(double)> const& progress) {
    AVFormatContext* rawInput = nullptr;
    check(avformat_open_input(&rawInput, source.c_str(), nullptr, nullptr), "cannot open " + source);
    // Owned only after the open succeeded: avformat_open_input frees the context itself when it
    // fails.
    std::unique_ptr<AVFormatContext, FFmpeg::InputClose> input(rawInput);
    check(avformat_find_stream_info(input.get(), nullptr), "cannot read " + source);
    // Picks one audio stream; the loop below drops the packets of the others. The result is
    // negative when the source has no audio.
    int const index = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0)
        throw MovieConverterError(source + " has no sound for a sound-only file");
    AVStream* in = input->streams[index];
    AVCodec const* decoderCodec = avcodec_find_decoder(in->codecpar->codec_id);
    if (!decoderCodec)
        throw MovieConverterError("no decoder for the sound of " + source);
    std::unique_ptr<AVCodecContext, FFmpeg::CodecContextFree> decoder(avcodec_alloc_context3(decoderCodec));
    check(avcodec_parameters_to_context(decoder.get(), in->codecpar), "sound of " + source);
    check(avcodec_open2(decoder.get(), decoderCodec, nullptr), "cannot decode the sound of " + source);

    AVFormatContext* rawOutput = nullptr;
    int status = avformat_alloc_output_context2(&rawOutput, nullptr, formatName, destination.c_str());
    if (status < 0 || !rawOutput)
        throw MovieConverterError("cannot make " + destination + ": " + FFmpeg::errorText(status));
    std::unique_ptr<AVFormatContext, OutputFree> output(rawOutput);

    AVCodec const* encoderCodec = avcodec_find_encoder(target.codec);
    if (!encoderCodec)
        throw MovieConverterError(std::string("no encoder ") + avcodec_get_name(target.codec));
    std::unique_ptr<AVCodecContext, FFmpeg::CodecContextFree> encoder(avcodec_alloc_context3(encoderCodec));
    encoder->sample_rate = target.sampleRate > 0 ? target.sampleRate : decoder->sample_rate;
    int const channels = target.channels > 0 ? target.channels : decoder->ch_layout.nb_channels;
    // Only the channel count carries over, and the layout becomes FFmpeg's default for it: 2 gives
    // stereo. The resampler below mixes from the decoder's layout to this one.
    av_channel_layout_default(&encoder->ch_layout, channels);
    // The first format the encoder lists is used, and the resampler is told to deliver it, so the
    // decoder's format need not match.
    encoder->sample_fmt = encoderCodec->sample_fmts ? encoderCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    if (target.bitRate > 0)
        encoder->bit_rate = target.bitRate;
    // One tick is one sample, which lets encodeFromFifo use a plain sample count as the timestamp.
    encoder->time_base = AVRational{1, encoder->sample_rate};
    // Such containers keep the codec configuration in their header instead of in the packets. The
    // flag has to be set before avcodec_open2, which is where the encoder acts on it.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(encoder.get(), encoderCodec, nullptr), "cannot open the sound encoder");
    AVStream* out = avformat_new_stream(output.get(), nullptr);
    if (!out)
        throw MovieConverterError("out of memory");
    // Copied only after the encoder is open, since opening it fills in the extradata and frame
    // size that the header needs.
    check(avcodec_parameters_from_context(out->codecpar, encoder.get()), "sound stream");
    // A wish only: avformat_write_header may put another time base in its place, so drainEncoder
    // rescales to whatever the stream has by then.
    out->time_base = encoder->time_base;

    SwrContext* rawResampler = nullptr;
    check(swr_alloc_set_opts2(&rawResampler, &encoder->ch_layout, encoder->sample_fmt, encoder->sample_rate,
                              &decoder->ch_layout, decoder->sample_fmt, decoder->sample_rate, 0, nullptr),
          "cannot resample the sound");
    std::unique_ptr<SwrContext, FFmpeg::SwrFree> resampler(rawResampler);
    check(swr_init(resampler.get()), "cannot resample the sound");
    // The 4096 samples are a starting size; av_audio_fifo_write enlarges the FIFO when more
    // arrive.
    std::unique_ptr<AVAudioFifo, FifoFree> fifo(av_audio_fifo_alloc(encoder->sample_fmt, channels, 4096));
    if (!fifo)
        throw MovieConverterError("out of memory");

    // The destination is created only now, so a source without sound or an encoder that will not
    // open leaves an existing file untouched.
    check(avio_open(&output->pb, destination.c_str(), AVIO_FLAG_WRITE), "cannot create " + destination);
    check(avformat_write_header(output.get(), nullptr), "cannot write " + destination);

    std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FFmpeg::FrameFree> decoded(av_frame_alloc());
    std::unique_ptr<AVFrame, FFmpeg::FrameFree> chunk(av_frame_alloc());
    if (!packet || !decoded || !chunk)
        throw MovieConverterError("out of memory");
    // The encoder wants frames of its own size, and decoded frames rarely match it, hence the
    // FIFO. An encoder that takes any size, such as PCM, reports 0, and then 1024 samples go in at
    // a time.
    int const frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    // Samples handed to the encoder so far, and so the timestamp of the next chunk.
    std::int64_t written = 0;

    // Writes each packet the encoder has ready. EAGAIN means it wants more input and EOF that it
    // is flushed; both are normal ends. The one packet can be reused at once because
    // av_interleaved_write_frame takes its reference over and leaves it blank.
    auto drainEncoder = [&] {
        for (;;) {
            int const received = avcodec_receive_packet(encoder.get(), packet.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            check(received, "cannot encode the sound");
            av_packet_rescale_ts(packet.get(), encoder->time_base, out->time_base);
            packet->stream_index = out->index;
            check(av_interleaved_write_frame(output.get(), packet.get()), "cannot write " + destination);
        }
    };
    // Encodes whole frames and leaves the rest in the FIFO for the next call; with last set the
    // remainder goes too. With a frame size of 1024 and 2500 samples waiting, two chunks go out at
    // times 0 and 1024 and 452 samples stay. The last call sends those at 2048. A fixed-size
    // encoder takes a short frame only as its final one, so last must not be set earlier.
    auto encodeFromFifo = [&](bool last) {
        while (av_audio_fifo_size(fifo.get()) >= frameSize || (last && av_audio_fifo_size(fifo.get()) > 0)) {
            int const n = std::min(frameSize, av_audio_fifo_size(fifo.get()));
            // The encoder may still hold a reference to the previous chunk's samples, so each
            // round lets go of them and gets a new buffer instead of overwriting the old one.
            av_frame_unref(chunk.get());
            chunk->nb_samples = n;
            chunk->format = encoder->sample_fmt;
            chunk->sample_rate = encoder->sample_rate;
            check(av_channel_layout_copy(&chunk->ch_layout, &encoder->ch_layout), "sound layout");
            check(av_frame_get_buffer(chunk.get(), 0), "out of memory");
            if (av_audio_fifo_read(fifo.get(), reinterpret_cast<void**>(chunk->data), n) < n)
                throw MovieConverterError("lost sound samples");
            chunk->pts = written;
            written += n;
            check(avcodec_send_frame(encoder.get(), chunk.get()), "cannot encode the sound");
            drainEncoder();
        }
    };
    // Converts one decoded frame into the encoder's format and appends it to the FIFO. A null
    // frame asks the resampler for the samples it still holds back from a rate change.
    auto resampleInto = [&](AVFrame const* frame) {
        // An upper bound that counts samples held from earlier calls, so swr_convert has room for
        // all it can give.
        int const most = swr_get_out_samples(resampler.get(), frame ? frame->nb_samples : 0);
        if (most <= 0)
            return;
        // One pointer per channel covers planar formats; a packed format uses only the first.
        std::vector<std::uint8_t*> planes(static_cast<std::size_t>(channels), nullptr);
        int lineSize = 0;
        check(av_samples_alloc(planes.data(), &lineSize, channels, most, encoder->sample_fmt, 0),
              "out of memory");
        int const converted =
            swr_convert(resampler.get(), planes.data(), most,
                        frame ? const_cast<std::uint8_t const**>(frame->extended_data) : nullptr,
                        frame ? frame->nb_samples : 0);
        if (converted > 0)
            av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(planes.data()), converted);
        // av_samples_alloc makes a single block for all the planes, so freeing the first frees
        // them all. This comes before the check because the vector does not own the block, and a
        // throw would lose it.
        av_freep(&planes[0]);
        check(converted, "cannot resample the sound");
    };
    // One packet may give no frame or several, so frames are taken until the decoder asks for more
    // or is flushed. Encoding after each frame keeps the FIFO short.
    auto drainDecoder = [&] {
        for (;;) {
            int const received = avcodec_receive_frame(decoder.get(), decoded.get());
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            check(received, "cannot decode the sound of " + source);
            resampleInto(decoded.get());
            av_frame_unref(decoded.get());
            encodeFromFifo(false);
        }
    };

    // The container's duration counts in units of 1/AV_TIME_BASE second. An unknown length gives
    // 0, which turns progress reports off and avoids a division by zero.
    double const duration = input->duration > 0 ? static_cast<double>(input->duration) / AV_TIME_BASE : 0;
    for (;;) {
        status = av_read_frame(input.get(), packet.get());
        if (status == AVERROR_EOF)
            break;
        check(status, "cannot read " + source);
        if (packet->stream_index != index) {
            av_packet_unref(packet.get());
            continue;
        }
        // With a time base of 1/48000 a pts of 240000 is 5 seconds, which in a 10 second source
        // reports 0.5. The clamp covers times before 0 and sound that runs past the stated
        // duration.
        if (progress && duration > 0 && packet->pts != AV_NOPTS_VALUE)
            progress(std::clamp(packet->pts * av_q2d(in->time_base) / duration, 0.0, 1.0));
        status = avcodec_send_packet(decoder.get(), packet.get());
        // Released before the status is checked; the decoder keeps its own reference to the data
        // if it needs one.
        av_packet_unref(packet.get());
        check(status, "cannot decode the sound of " + source);
        drainDecoder();
    }
    // The stages are flushed in the order the sound passes through them: decoder, resampler, FIFO,
    // encoder. Each may still hold samples for the next, so another order would cut off the end of
    // the sound.
    check(avcodec_send_packet(decoder.get(), nullptr), "cannot decode the sound of " + source);
    drainDecoder();
    resampleInto(nullptr);
    encodeFromFifo(true);
    check(avcodec_send_frame(encoder.get(), nullptr), "cannot encode the sound");
    drainEncoder();
    check(av_write_trailer(output.get()), "cannot finish " + destination);
    // Closed by hand and not left to OutputFree, because the last buffered bytes are written here
    // and a full disk may show only now.
    check(avio_closep(&output->pb), "cannot finish " + destination);
}

} // namespace

bool movieConverterExists(std::uint32_t subType) {
    return subType == kQuickTime || subType == kMP4 || subType == kWave || subType == kAiff;
}

// The list a caller can choose from. A new entry also needs its subtype in movieConverterExists
// and in the choice of formatName in convertMovie.
std::vector<MovieConverterInfo> const& movieConverters() {
    static std::vector<MovieConverterInfo> const converters = {{kQuickTime, kApple, "QuickTime Movie", false},
                                                               {kMP4, kApple, "MPEG-4", false},
                                                               {kWave, kSound, "Wave", true},
                                                               {kAiff, kSound, "AIFF", true}};
    return converters;
}

void convertMovie(std::string const& source, std::string const& destination, std::uint32_t subType,
                  std::function<void(double)> const& progress, std::vector<std::uint8_t> const& settings) {
    if (!movieConverterExists(subType))
        throw MovieConverterError("no movie export component for the type '" + fourCCText(subType) + "'");
    // The last branch needs no test of its own: the check above has let through only the four
    // known subtypes.
    char const* formatName = subType == kQuickTime ? "mov"
                             : subType == kMP4     ? "mp4"
                             : subType == kWave    ? "wav"
                                                   : "aiff";
    // WAVE and AIFF always take this branch, so the copy below runs for QuickTime and MP4 only.
    if (std::optional<SoundTarget> const sound = soundTargetFor(subType, settings)) {
        convertSound(source, destination, formatName, *sound, progress);
        return;
    }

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

    // Output index for each input stream, -1 for one left out. A source with video, a data track
    // and sound gives 0, -1, 1.
    std::vector<int> streamMap(input->nb_streams, -1);
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        AVStream* in = input->streams[i];
        AVMediaType type = in->codecpar->codec_type;
        if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO)
            continue;
        // The query answers 1 for yes, 0 for no and a negative value when the muxer cannot tell.
        // Anything but a clear yes is refused before the destination is created.
        if (avformat_query_codec(output->oformat, in->codecpar->codec_id, FF_COMPLIANCE_NORMAL) != 1)
            throw MovieConverterError(std::string("a ") + formatName + " file cannot hold the " +
                                      avcodec_get_name(in->codecpar->codec_id) + " stream of " + source);
        AVStream* out = avformat_new_stream(output.get(), nullptr);
        if (!out || avcodec_parameters_copy(out->codecpar, in->codecpar) < 0)
            throw MovieConverterError("out of memory");
        // The tag belongs to the source's container and may mean nothing in the target. With 0 the
        // muxer picks its own for the codec.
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
        // Skips streams left out of the map, and also any that the demuxer found only after the
        // map was built, whose index lies past its end.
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
        // The header may have changed the output's time base, so times are converted for each
        // packet: 300 in units of 1/600 becomes 45000 in units of 1/90000, half a second in both.
        av_packet_rescale_ts(packet.get(), in->time_base, out->time_base);
        packet->stream_index = out->index;
        // The byte position was the source file's; -1 marks it as unknown in the new one.
        packet->pos = -1;
        status = av_interleaved_write_frame(output.get(), packet.get());
        if (status < 0)
            throw MovieConverterError("cannot write " + destination + ": " + FFmpeg::errorText(status));
    }
    status = av_write_trailer(output.get());
    if (status < 0)
        throw MovieConverterError("cannot finish " + destination + ": " + FFmpeg::errorText(status));
    // The final flush happens in this close, so its result is checked here; OutputFree would
    // discard it.
    status = avio_closep(&output->pb);
    if (status < 0)
        throw MovieConverterError("cannot finish " + destination + ": " + FFmpeg::errorText(status));
}

} // namespace VtRenderLib::platform
