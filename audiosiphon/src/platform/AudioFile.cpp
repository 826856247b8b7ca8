/*
 * Reads an audio file in pieces of interleaved float, converts each piece with a resampler to the
 * client's rate, channels and sample format, and queues the result in a FIFO from which read
 * serves its callers. Opening a file sets a default client format; changing the format or the
 * layout rebuilds the resampler and empties the FIFO. Because the file has by then been read ahead
 * of what the caller got, such a change ends in a seek that puts the file back at the caller's
 * position.
 */
#include "audiosiphon/platform/AudioFile.h"

#include "audiosiphon/AudioChannelLayoutWrapper.h"
#include "audiosiphon/QTException.h"
#include "audiosiphon/platform/SampleFormat.h"

#include <sndfile.h>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <vector>

namespace AudioSiphon::platform {

namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FifoFreer {
    void operator()(AVAudioFifo* f) const { av_audio_fifo_free(f); }
};

// Frames taken from the file by one pump, and the FIFO's starting capacity; the FIFO grows when a
// write needs more.
constexpr int kReadPiece = 4096;

std::string avReason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

struct AudioFile::Impl {
    std::string path;
    std::unique_ptr<SNDFILE, SndFileCloser> file;
    SF_INFO info{};

    AudioStreamBasicDescription client{};
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
    // The client format taken apart for the libraries. applyClient sets these fields together, and
    // the scratch buffer, resampler and FIFO are built to match them.
    int rate = 0;
    int channels = 0;
    bool planar = false;
    int bytesPerSample = 0;
    // Holds no layout until setClientLayout; startResampler then picks one from the channel
    // counts.
    AudioChannelLayoutWrapper layout{nullptr};

    std::unique_ptr<SwrContext, SwrFreer> resampler;
    std::unique_ptr<AVAudioFifo, FifoFreer> fifo;
    std::vector<float> samples;
    std::uint8_t** scratch = nullptr;
    int scratchCapacity = 0;
    // Next frame that read hands out, in client frames. The file itself is usually further on, by
    // what waits in the FIFO and the resampler.
    std::int64_t position = 0;
    // The file has no more samples to give. Converted frames may still wait in the FIFO.
    bool ended = false;

    ~Impl() { freeScratch(); }

    void freeScratch() {
        if (scratch) {
            // The first plane pointer owns the one block that holds the samples of all planes, so
            // it is freed before the pointer array. Both frees also null the pointer, which makes
            // a second call harmless.
            av_freep(&scratch[0]);
            av_freep(&scratch);
        }
        scratchCapacity = 0;
    }

    // Converted samples, reused from read to read; remade when the client format changes.
    std::uint8_t** scratchFor(int frames) {
        if (frames > scratchCapacity) {
            freeScratch();
            int const code =
                av_samples_alloc_array_and_samples(&scratch, nullptr, channels, frames, sampleFormat, 0);
            if (code < 0)
                throw failure("ExtAudioFileRead", code, avReason(code));
            scratchCapacity = frames;
        }
        return scratch;
    }

    QTException failure(char const* what, int code, std::string const& why) const {
        return QTException(std::string(what) + " " + path + ": " + why, code);
    }

    // Builds a fresh resampler and an empty FIFO, losing frames already converted. The file is not
    // moved, so a caller that has read from it must seek afterwards.
    void startResampler() {
        AVChannelLayout in{};
        AVChannelLayout out{};
        av_channel_layout_default(&in, info.channels);
        AudioChannelLayout const* l = layout.ptr();
        if (l && l->mChannelLayoutTag == kAudioChannelLayoutTag_UseChannelBitmap)
            av_channel_layout_from_mask(&out, l->mChannelBitmap & 0x3FFFF);
        else if (l && l->mChannelLayoutTag == kAudioChannelLayoutTag_Mono)
            out = AV_CHANNEL_LAYOUT_MONO;
        else if (l && l->mChannelLayoutTag == kAudioChannelLayoutTag_Stereo)
            out = AV_CHANNEL_LAYOUT_STEREO;
        // A wanted layout counts only if it has as many channels as the client format. With a
        // stereo tag and 6 client channels, the file's default layout is used if the file has 6
        // channels too, otherwise the default for 6. No layout or an unhandled tag leaves 0
        // channels and ends here as well.
        if (out.nb_channels != channels) {
            av_channel_layout_uninit(&out);
            if (channels == info.channels)
                av_channel_layout_copy(&out, &in);
            else
                av_channel_layout_default(&out, channels);
        }
        SwrContext* made = nullptr;
        int code = swr_alloc_set_opts2(&made, &out, sampleFormat, rate, &in, AV_SAMPLE_FMT_FLT,
                                       info.samplerate, 0, nullptr);
        // Owned before the result is checked, so that a failure below still frees it.
        resampler.reset(made);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (code >= 0)
            code = swr_init(resampler.get());
        if (code < 0)
            throw failure("MovieAudioExtractionSetProperty", code, avReason(code));
        fifo.reset(av_audio_fifo_alloc(sampleFormat, channels, kReadPiece));
        if (!fifo)
            throw failure("MovieAudioExtractionSetProperty", AVERROR(ENOMEM), avReason(AVERROR(ENOMEM)));
    }

    // The checks come before any field is written, so a format they refuse leaves the old one in
    // force. Bytes per frame must count one channel for planar data and all of them for
    // interleaved: 16-bit stereo needs 2 when planar and 4 when interleaved. The limit of 64
    // channels matches the plane array in read.
    void applyClient(AudioStreamBasicDescription const& f) {
        AVSampleFormat const format = sampleFormatFor(f);
        bool const isPlanar = format != AV_SAMPLE_FMT_NONE && av_sample_fmt_is_planar(format);
        int const r = static_cast<int>(f.mSampleRate + 0.5);
        if (format == AV_SAMPLE_FMT_NONE || r <= 0 || f.mChannelsPerFrame == 0 || f.mChannelsPerFrame > 64 ||
            f.mBytesPerFrame != f.mBitsPerChannel / 8 * (isPlanar ? 1u : f.mChannelsPerFrame))
            throw failure("MovieAudioExtractionSetProperty", AVERROR(EINVAL), avReason(AVERROR(EINVAL)));
        client = f;
        sampleFormat = format;
        rate = r;
        channels = static_cast<int>(f.mChannelsPerFrame);
        planar = isPlanar;
        bytesPerSample = av_get_bytes_per_sample(format);
        // The old buffer was sized for the former channel count and sample format, which its
        // capacity in frames does not show.
        freeScratch();
        startResampler();
    }

    // Reads and converts one more piece of the file; false at its end.
    bool pump() {
        if (ended)
            return false;
        samples.resize(static_cast<std::size_t>(kReadPiece) * static_cast<std::size_t>(info.channels));
        sf_count_t const got = sf_readf_float(file.get(), samples.data(), kReadPiece);
        std::uint8_t const* in[1] = {reinterpret_cast<std::uint8_t const*>(samples.data())};
        // A read error gives no samples either and is handled like the end of the file.
        int const inCount = static_cast<int>(std::max<sf_count_t>(got, 0));
        if (inCount == 0)
            ended = true;
        // An upper bound on the frames this call can return; the extra one keeps the buffer from
        // having size zero.
        int const room = swr_get_out_samples(resampler.get(), inCount) + 1;
        std::uint8_t** out = scratchFor(room);
        // At the end a null input makes the resampler give up the samples it still holds back.
        int const made = swr_convert(resampler.get(), out, room, ended ? nullptr : in, ended ? 0 : inCount);
        if (made < 0)
            throw failure("ExtAudioFileRead", made, avReason(made));
        if (made > 0 && av_audio_fifo_write(fifo.get(), reinterpret_cast<void**>(out), made) < made)
            throw failure("ExtAudioFileRead", AVERROR(ENOMEM), avReason(AVERROR(ENOMEM)));
        // The flushing call still reports true when it yielded frames; the next call then returns
        // false at the top.
        return !ended || made > 0;
    }
};

AudioFile::AudioFile() : m_impl(std::make_unique<Impl>()) {}
AudioFile::~AudioFile() = default;

std::unique_ptr<AudioFile> AudioFile::open(std::string const& path) {
    std::unique_ptr<AudioFile> opened(new AudioFile());
    Impl& d = *opened->m_impl;
    d.path = path;
    d.file.reset(sf_open(path.c_str(), SFM_READ, &d.info));
    // A file without a positive channel count and rate also gives null, but one that applyClient
    // refuses, such as one with more than 64 channels, throws.
    if (!d.file || d.info.channels <= 0 || d.info.samplerate <= 0)
        return nullptr;
    AudioStreamBasicDescription f{};
    f.mSampleRate = d.info.samplerate;
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
    f.mBytesPerPacket = 4;
    f.mFramesPerPacket = 1;
    f.mBytesPerFrame = 4;
    f.mChannelsPerFrame = static_cast<std::uint32_t>(d.info.channels);
    f.mBitsPerChannel = 32;
    d.applyClient(f);
    return opened;
}

AudioStreamBasicDescription AudioFile::fileFormat() const {
    SF_INFO const& info = m_impl->info;
    AudioStreamBasicDescription f{};
    f.mSampleRate = info.samplerate;
    f.mChannelsPerFrame = static_cast<std::uint32_t>(info.channels);
    int const subtype = info.format & SF_FORMAT_SUBMASK;
    // For MPEG audio the bit and byte sizes stay 0, as compressed frames have no fixed size.
    if ((info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG || subtype == SF_FORMAT_MPEG_LAYER_III) {
        f.mFormatID = kAudioFormatMPEGLayer3;
        f.mFramesPerPacket = 1152;
        return f;
    }
    f.mFormatID = kAudioFormatLinearPCM;
    f.mFramesPerPacket = 1;
    switch (subtype) {
    case SF_FORMAT_PCM_U8:
        f.mBitsPerChannel = 8;
        break;
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
        f.mFormatFlags = kAudioFormatFlagIsSignedInteger | kAudioFormatFlagIsPacked;
        f.mBitsPerChannel = subtype == SF_FORMAT_PCM_S8   ? 8
                            : subtype == SF_FORMAT_PCM_16 ? 16
                            : subtype == SF_FORMAT_PCM_24 ? 24
                                                          : 32;
        break;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        f.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked;
        f.mBitsPerChannel = subtype == SF_FORMAT_FLOAT ? 32 : 64;
        break;
    default:
        break;
    }
    if ((info.format & SF_FORMAT_ENDMASK) == SF_ENDIAN_BIG)
        f.mFormatFlags |= kAudioFormatFlagIsBigEndian;
    // Packed samples: 24-bit stereo gives 3 * 2 = 6 bytes. A subtype not listed above has 0 bits
    // and so 0 bytes.
    f.mBytesPerFrame = f.mBitsPerChannel / 8 * f.mChannelsPerFrame;
    f.mBytesPerPacket = f.mBytesPerFrame;
    return f;
}

AudioStreamBasicDescription AudioFile::clientFormat() const {
    return m_impl->client;
}

void AudioFile::setClientFormat(AudioStreamBasicDescription const& format) {
    Impl& d = *m_impl;
    // Position and rate are saved before applyClient replaces the rate, so the same moment can be
    // found in new frames: 96000 at 48000 Hz becomes 88200 at 44100 Hz.
    std::int64_t const position = d.position;
    std::int64_t const oldRate = d.rate;
    d.applyClient(format);
    seek(av_rescale(position, d.rate, oldRate));
}

void AudioFile::setClientLayout(AudioChannelLayout const* layout, std::size_t byteSize) {
    Impl& d = *m_impl;
    // The size is checked against the fixed part first, because mNumberChannelDescriptions may be
    // read only if the caller's block reaches that far.
    if (!layout || byteSize < AudioChannelLayoutWrapper::byteSizeFor(0) ||
        byteSize < AudioChannelLayoutWrapper::byteSizeFor(layout->mNumberChannelDescriptions))
        throw d.failure("MovieAudioExtractionSetProperty", AVERROR(EINVAL), avReason(AVERROR(EINVAL)));
    d.layout = AudioChannelLayoutWrapper(layout);
    d.startResampler();
    seek(d.position);
}

// Turns the client frame into a file frame and starts with a new resampler and FIFO, so nothing
// from the old place is heard at the new one. At or past the file's end, ended is set at once and
// reads return 0, while tell still gives the frame asked for.
void AudioFile::seek(std::int64_t frame) {
    Impl& d = *m_impl;
    std::int64_t const fileFrame = av_rescale(std::max<std::int64_t>(frame, 0), d.info.samplerate, d.rate);
    sf_seek(d.file.get(), std::min<std::int64_t>(fileFrame, d.info.frames), SEEK_SET);
    d.startResampler();
    d.position = frame;
    d.ended = fileFrame >= d.info.frames;
}

std::int64_t AudioFile::tell() const {
    return m_impl->position;
}

// On entry mDataByteSize is the room in each buffer, on return the bytes written, so a caller that
// reuses a list must restore the sizes first. The smallest buffer limits the read: 4096 bytes of
// interleaved 16-bit stereo hold 1024 frames.
std::uint32_t AudioFile::read(std::uint32_t frames, AudioBufferList* list) {
    Impl& d = *m_impl;
    std::uint32_t const planes = d.planar ? static_cast<std::uint32_t>(d.channels) : 1;
    std::uint32_t const bytesPerFrame =
        static_cast<std::uint32_t>(d.bytesPerSample * (d.planar ? 1 : d.channels));
    if (!list || list->mNumberBuffers < planes)
        throw d.failure("ExtAudioFileRead", AVERROR(EINVAL), avReason(AVERROR(EINVAL)));
    for (std::uint32_t p = 0; p < planes; ++p)
        frames = std::min(frames, list->mBuffers[p].mDataByteSize / bytesPerFrame);
    // One pump may convert more than is needed; the surplus stays in the FIFO for the next read.
    while (static_cast<std::uint32_t>(av_audio_fifo_size(d.fifo.get())) < frames && d.pump()) {
    }
    int const n = std::min(static_cast<int>(frames), av_audio_fifo_size(d.fifo.get()));
    void* out[64];
    for (std::uint32_t p = 0; p < planes; ++p)
        out[p] = list->mBuffers[p].mData;
    int const got = n > 0 ? av_audio_fifo_read(d.fifo.get(), out, n) : 0;
    for (std::uint32_t p = 0; p < planes; ++p)
        list->mBuffers[p].mDataByteSize = static_cast<std::uint32_t>(std::max(got, 0)) * bytesPerFrame;
    d.position += std::max(got, 0);
    return static_cast<std::uint32_t>(std::max(got, 0));
}

} // namespace AudioSiphon::platform
