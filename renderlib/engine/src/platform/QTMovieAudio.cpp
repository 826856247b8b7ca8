/*
 * Answers QuickTime-style calls about a movie's sound from a snapshot that FFmpeg gives at
 * opening, and leaves the decoding to AudioSiphon. NewMovieFromPath copies what it needs of each
 * stream into records and closes the file at once; the track and movie properties then work on
 * those records alone. Channel layouts travel as raw byte blocks, so that the property getters can
 * share one copy routine. MovieAudioExtractionBegin opens the movie again by its path, so changes
 * made to the track records do not reach an extraction. Exceptions thrown while an extraction is
 * begun, set or filled become status codes.
 */
#include "engine/platform/QTMovieAudio.h"

#include "audiosiphon/QTException.h"
#include "audiosiphon/platform/MovieAudioExtraction.h"
#include "medialib/platform/StreamAnalysis.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <vector>

namespace VtRenderLib {

// For a stream that is not sound, layout stays empty and format stays zeroed.
struct TrackRecord {
    bool audio = false;
    bool enabled = true;
    std::vector<unsigned char> layout;
    AudioStreamBasicDescription format{};
};

// Tracks are held by pointer so that the addresses GetMovieIndTrack gives out stay fixed; they
// last until DisposeMovie.
struct MovieRecord {
    std::string path;
    std::vector<std::unique_ptr<TrackRecord>> tracks;
};

// Owns both the reopened movie and the extraction built on it, from MovieAudioExtractionBegin to
// MovieAudioExtractionEnd.
struct MovieAudioExtractionRecord {
    AudioSiphon::Movie movie = nullptr;
    std::unique_ptr<AudioSiphon::platform::MovieAudioExtraction> extraction;
    bool discrete = false;
    bool layoutSet = false;
    std::uint32_t channels = 0;

    // The extraction must go before the movie it was built on. Left to member destruction it would
    // go after disposeMovie, as members are destroyed once this body has run.
    ~MovieAudioExtractionRecord() {
        extraction.reset();
        AudioSiphon::disposeMovie(movie);
    }
};

namespace {

// The tag, the channel bitmap and the description count, four bytes each; descriptions of 20 bytes
// follow.
constexpr std::uint32_t kLayoutHeaderBytes = 12;
constexpr std::uint32_t kFormatMPEG4AAC = fourCharCode("aac ");

// The description count at offset 8 stays zero: the block is the header alone, and its channels
// follow from the tag or the bitmap.
std::vector<unsigned char> tagLayout(std::uint32_t tag, std::uint32_t bitmap = 0) {
    std::vector<unsigned char> bytes(kLayoutHeaderBytes, 0);
    std::memcpy(bytes.data(), &tag, 4);
    std::memcpy(bytes.data() + 4, &bitmap, 4);
    return bytes;
}

// One and two channels are named by their count alone, whatever order FFmpeg reports; the order
// matters from three channels up.
std::vector<unsigned char> layoutFor(AVChannelLayout const& layout) {
    int const channels = layout.nb_channels;
    if (channels == 1)
        return tagLayout(AudioSiphon::kAudioChannelLayoutTag_Mono);
    if (channels == 2)
        return tagLayout(AudioSiphon::kAudioChannelLayoutTag_Stereo);
    // In native order the mask has one bit per speaker, and its low 18 bits become the bitmap. A
    // 5.1 mask of 0x3F passes unchanged; higher bits are dropped.
    if (layout.order == AV_CHANNEL_ORDER_NATIVE)
        return tagLayout(AudioSiphon::kAudioChannelLayoutTag_UseChannelBitmap,
                         static_cast<std::uint32_t>(layout.u.mask & 0x3FFFF));
    // The low bits of the tag carry the channel count, so six channels in some other order give
    // the discrete tag with 6 in it.
    return tagLayout(kAudioChannelLayoutTag_DiscreteInOrder | static_cast<std::uint32_t>(channels));
}

AudioStreamBasicDescription formatOf(AVCodecParameters const& p) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = p.sample_rate;
    f.mChannelsPerFrame = static_cast<std::uint32_t>(p.ch_layout.nb_channels);
    // This holds for PCM and for the default case; AAC and MP3 replace it below.
    f.mFramesPerPacket = 1;
    switch (p.codec_id) {
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S16BE:
    case AV_CODEC_ID_PCM_S24LE:
    case AV_CODEC_ID_PCM_S32LE:
    case AV_CODEC_ID_PCM_F32LE:
    case AV_CODEC_ID_PCM_F32BE: {
        bool const isFloat = p.codec_id == AV_CODEC_ID_PCM_F32LE || p.codec_id == AV_CODEC_ID_PCM_F32BE;
        bool const big = p.codec_id == AV_CODEC_ID_PCM_S16BE || p.codec_id == AV_CODEC_ID_PCM_F32BE;
        f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
        f.mFormatFlags =
            (isFloat ? AudioSiphon::kAudioFormatFlagIsFloat : AudioSiphon::kAudioFormatFlagIsSignedInteger) |
            AudioSiphon::kAudioFormatFlagIsPacked | (big ? AudioSiphon::kAudioFormatFlagIsBigEndian : 0u);
        f.mBitsPerChannel = static_cast<std::uint32_t>(p.bits_per_coded_sample);
        // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame, and a packet is the same size as it
        // holds one frame.
        f.mBytesPerFrame = f.mBitsPerChannel / 8 * f.mChannelsPerFrame;
        f.mBytesPerPacket = f.mBytesPerFrame;
        break;
    }
    // For the compressed formats the byte sizes and the bit depth stay zero, as their packets have
    // no fixed size.
    case AV_CODEC_ID_AAC:
        f.mFormatID = kFormatMPEG4AAC;
        f.mFramesPerPacket = 1024;
        break;
    case AV_CODEC_ID_MP3:
        f.mFormatID = AudioSiphon::kAudioFormatMPEGLayer3;
        f.mFramesPerPacket = 1152;
        break;
    default:
        // Any other codec is known by the container's own tag, which can be zero when the
        // container gives none.
        f.mFormatID = static_cast<std::uint32_t>(p.codec_tag);
        break;
    }
    return f;
}

// The labels of an expanded copy of a layout block; empty when it cannot be expanded.
std::vector<std::uint32_t> labelsOf(std::vector<unsigned char> const& bytes) {
    std::vector<std::uint32_t> labels;
    if (bytes.size() < kLayoutHeaderBytes)
        return labels;
    auto const* layout = reinterpret_cast<AudioChannelLayout const*>(bytes.data());
    std::uint32_t size = 0;
    std::vector<unsigned char> expanded;
    FourCharCode property = 0;
    std::uint32_t specifier = 0;
    // A layout that already lists its channels is used as it is; a bitmap or a tag is expanded
    // into such a list by the AudioFormat calls below.
    if (layout->mChannelLayoutTag == AudioSiphon::kAudioChannelLayoutTag_UseChannelDescriptions) {
        expanded = bytes;
    } else {
        property = layout->mChannelLayoutTag == AudioSiphon::kAudioChannelLayoutTag_UseChannelBitmap
                       ? kAudioFormatProperty_ChannelLayoutForBitmap
                       : kAudioFormatProperty_ChannelLayoutForTag;
        specifier = property == kAudioFormatProperty_ChannelLayoutForBitmap ? layout->mChannelBitmap
                                                                            : layout->mChannelLayoutTag;
        // The first call tells the size of the expanded layout, and the second fills a buffer of
        // that size.
        if (AudioFormatGetPropertyInfo(property, 4, &specifier, &size) != noErr)
            return labels;
        expanded.resize(size);
        if (AudioFormatGetProperty(property, 4, &specifier, &size, expanded.data()) != noErr)
            return labels;
    }
    auto const* full = reinterpret_cast<AudioChannelLayout const*>(expanded.data());
    // Stops at the declared count or at the end of the bytes, whichever comes first: 52 bytes hold
    // at most (52 - 12) / 20 = 2 descriptions. The label is the first field of each.
    for (std::uint32_t i = 0;
         i < full->mNumberChannelDescriptions && kLayoutHeaderBytes + 20 * (i + 1) <= expanded.size(); ++i) {
        std::uint32_t label = 0;
        std::memcpy(&label, expanded.data() + kLayoutHeaderBytes + 20 * i, 4);
        labels.push_back(label);
    }
    return labels;
}

// The reverse of labelsOf. The tag left at zero is kAudioChannelLayoutTag_UseChannelDescriptions,
// and in each description only the label is filled. Six labels make 12 + 20 * 6 = 132 bytes.
std::vector<unsigned char> layoutOfLabels(std::vector<std::uint32_t> const& labels) {
    std::vector<unsigned char> bytes(kLayoutHeaderBytes + 20 * labels.size(), 0);
    std::uint32_t const count = static_cast<std::uint32_t>(labels.size());
    std::memcpy(bytes.data() + 8, &count, 4);
    for (std::size_t i = 0; i < labels.size(); ++i)
        std::memcpy(bytes.data() + kLayoutHeaderBytes + 20 * i, &labels[i], 4);
    return bytes;
}

// What the movie's enabled sound tracks play together: the union of their channels.
std::vector<unsigned char> summaryLayout(MovieRecord const& movie) {
    // The set merges channels that tracks share and sorts them by label: two stereo tracks give
    // two channels, not four.
    std::set<std::uint32_t> labels;
    bool any = false;
    for (auto const& track : movie.tracks) {
        if (!track->audio || !track->enabled)
            continue;
        any = true;
        // Mono counts as center, so a mono track adds no channel beside a surround track that
        // already has a center.
        for (std::uint32_t label : labelsOf(track->layout))
            labels.insert(label == kAudioChannelLabel_Mono ? kAudioChannelLabel_Center : label);
    }
    // Empty means that no sound track is enabled. Enabled tracks whose layouts cannot be expanded
    // still give a 12-byte header that lists no channels.
    if (!any)
        return {};
    // A movie of mono tracks alone plays mono.
    if (labels.size() == 1 && *labels.begin() == kAudioChannelLabel_Center)
        return layoutOfLabels({kAudioChannelLabel_Mono});
    return layoutOfLabels(std::vector<std::uint32_t>(labels.begin(), labels.end()));
}

// Shared by the property getters. The value is copied whole or not at all, and neither data nor
// used is touched on failure; an empty value stands for a property that has none.
OSStatus copyOut(std::vector<unsigned char> const& bytes, std::uint32_t size, void* data,
                 std::uint32_t* used) {
    if (bytes.empty())
        return kQTPropertyNotSupportedErr;
    if (!data || size < bytes.size())
        return paramErr;
    std::memcpy(data, bytes.data(), bytes.size());
    if (used)
        *used = static_cast<std::uint32_t>(bytes.size());
    return noErr;
}

// T must be trivially copyable, as its bytes are taken as they lie in memory.
template <class T> std::vector<unsigned char> bytesOf(T const& value) {
    std::vector<unsigned char> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// An empty result means that the id is unknown or has no value at present; the callers turn it
// into a status.
std::vector<unsigned char> movieProperty(MovieRecord const& movie, FourCharCode id) {
    switch (id) {
    case kQTAudioPropertyID_SummaryChannelLayout:
        return summaryLayout(movie);
    case kQTAudioPropertyID_SummaryASBD: {
        std::vector<unsigned char> const layout = summaryLayout(movie);
        if (layout.empty())
            return {};
        double rate = 0.0;
        for (auto const& track : movie.tracks) {
            // The highest rate among the enabled sound tracks wins: 44100 and 48000 give 48000.
            if (track->audio && track->enabled)
                rate = std::max(rate, track->format.mSampleRate);
        }
        // The channel count is recovered from the size of the layout: 52 bytes give (52 - 12) / 20
        // = 2.
        return bytesOf(
            nonInterleavedFloatFormat(static_cast<std::uint32_t>((layout.size() - 12) / 20), rate));
    }
    // The device is described as a fixed stereo output at 44100 Hz, whatever the movie holds.
    case kQTAudioPropertyID_DeviceChannelLayout:
        return tagLayout(AudioSiphon::kAudioChannelLayoutTag_Stereo);
    case kQTAudioPropertyID_DeviceASBD:
        return bytesOf(nonInterleavedFloatFormat(2, 44100.0));
    default:
        return {};
    }
}

// A QTException that carries code 0 becomes -1, so that a failure is never returned as noErr. Any
// other exception counts as invalidMovie.
OSStatus failureStatus(std::exception const& e) {
    if (auto const* qt = dynamic_cast<AudioSiphon::QTException const*>(&e))
        return qt->errorCode() ? qt->errorCode() : -1;
    return invalidMovie;
}

} // namespace

AudioStreamBasicDescription nonInterleavedFloatFormat(std::uint32_t channels, double rate) {
    AudioStreamBasicDescription f{};
    f.mSampleRate = rate;
    f.mFormatID = AudioSiphon::kAudioFormatLinearPCM;
    f.mFormatFlags = AudioSiphon::kAudioFormatFlagIsFloat | AudioSiphon::kAudioFormatFlagIsPacked |
                     AudioSiphon::kAudioFormatFlagIsNonInterleaved;
    // In a non-interleaved format the sizes describe the buffer of one channel, so they stay at 4
    // bytes for any number of channels.
    f.mBytesPerPacket = f.mBytesPerFrame = 4;
    f.mFramesPerPacket = 1;
    f.mChannelsPerFrame = channels;
    f.mBitsPerChannel = 32;
    return f;
}

// The caller owns the movie and ends it with DisposeMovie. When the file cannot be opened or
// analysed, *movie stays null and the negative code becomes the status.
OSStatus NewMovieFromPath(std::string const& path, Movie* movie) {
    if (!movie)
        return paramErr;
    *movie = nullptr;
    AVFormatContext* format = nullptr;
    int code = avformat_open_input(&format, path.c_str(), nullptr, nullptr);
    // avformat_open_input frees the context itself when it fails; only failures after this point
    // have to close it.
    if (code < 0)
        return code;
    code = VtMediaLib::platform::findStreamInfoOfDecodableTracks(format);
    if (code < 0) {
        avformat_close_input(&format);
        return code;
    }
    auto made = std::make_unique<MovieRecord>();
    made->path = path;
    // FFmpeg names this demuxer with a comma-separated list of formats, hence the search for a
    // part of the name. In other containers each stream counts as enabled.
    bool const quickTime = std::string(format->iformat->name).find("mov") != std::string::npos;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream const* stream = format->streams[i];
        // Streams of every kind get a record, so track numbers follow the stream order of the
        // file: stream 0 is track 1.
        auto track = std::make_unique<TrackRecord>();
        track->audio = stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
        // A QuickTime track header's enabled flag reaches us as the default disposition.
        track->enabled = !quickTime || (stream->disposition & AV_DISPOSITION_DEFAULT);
        if (track->audio) {
            track->layout = layoutFor(stream->codecpar->ch_layout);
            track->format = formatOf(*stream->codecpar);
        }
        made->tracks.push_back(std::move(track));
    }
    // The records hold copies, so nothing in them points into the context closed here.
    avformat_close_input(&format);
    *movie = made.release();
    return noErr;
}

// Track and Media handles taken from the movie end with it. A null movie is accepted and does
// nothing.
void DisposeMovie(Movie movie) {
    std::unique_ptr<MovieRecord> const owned(movie);
}

long GetMovieTrackCount(Movie movie) {
    return movie ? static_cast<long>(movie->tracks.size()) : 0;
}

// Indices start at 1: with three tracks, 1 to 3 are valid, and 0 or 4 gives null. The track still
// belongs to the movie.
Track GetMovieIndTrack(Movie movie, long index) {
    if (!movie || index < 1 || index > static_cast<long>(movie->tracks.size()))
        return nullptr;
    return movie->tracks[static_cast<std::size_t>(index - 1)].get();
}

bool GetTrackEnabled(Track track) {
    return track && track->enabled;
}

// The summary properties are worked out at each read, so they follow this change at once.
void SetTrackEnabled(Track track, bool enabled) {
    if (track)
        track->enabled = enabled;
}

// A track is its own media: both handles point to the same record.
Media GetTrackMedia(Track track) {
    return track;
}

// Also the gate for the getter and the setter below, which call it with null size and flags for
// its checks alone. Both go on to use the layout, so another property accepted here would need its
// own branch in each.
OSStatus QTGetTrackPropertyInfo(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t* size,
                                std::uint32_t* flags) {
    if (!track)
        return invalidTrack;
    if (propertyClass != kQTPropertyClass_Audio || id != kQTAudioPropertyID_ChannelLayout || !track->audio)
        return kQTPropertyNotSupportedErr;
    if (size)
        *size = static_cast<std::uint32_t>(track->layout.size());
    if (flags)
        *flags = kComponentPropertyFlagCanGetNow | kComponentPropertyFlagCanSetNow;
    return noErr;
}

OSStatus QTGetTrackProperty(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void* data, std::uint32_t* sizeUsed) {
    if (OSStatus const s = QTGetTrackPropertyInfo(track, propertyClass, id, nullptr, nullptr))
        return s;
    return copyOut(track->layout, size, data, sizeUsed);
}

OSStatus QTSetTrackProperty(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void const* data) {
    if (OSStatus const s = QTGetTrackPropertyInfo(track, propertyClass, id, nullptr, nullptr))
        return s;
    // The header must be there before its description count can be read.
    if (!data || size < kLayoutHeaderBytes)
        return paramErr;
    auto const* layout = static_cast<AudioChannelLayout const*>(data);
    // 20ull makes the product 64 bits wide, so a huge count cannot wrap and pass: 0x10000000
    // descriptions need 5368709120 bytes, which 32 bits would cut to 1073741824.
    if (size < kLayoutHeaderBytes + 20ull * layout->mNumberChannelDescriptions)
        return paramErr;
    auto const* bytes = static_cast<unsigned char const*>(data);
    // Stored whole, with any bytes after the descriptions, so QTGetTrackProperty gives back
    // exactly what was set.
    track->layout.assign(bytes, bytes + size);
    return noErr;
}

OSStatus QTGetMoviePropertyInfo(Movie movie, FourCharCode propertyClass, FourCharCode id, std::uint32_t* size,
                                std::uint32_t* flags) {
    if (!movie)
        return invalidMovie;
    if (propertyClass != kQTPropertyClass_Audio)
        return kQTPropertyNotSupportedErr;
    std::vector<unsigned char> const value = movieProperty(*movie, id);
    // The summary layout is the exception: without enabled sound it still succeeds, with size 0
    // and no flags, while other empty values are not supported.
    if (id != kQTAudioPropertyID_SummaryChannelLayout && value.empty())
        return kQTPropertyNotSupportedErr;
    if (size)
        *size = static_cast<std::uint32_t>(value.size());
    if (flags)
        *flags = value.empty() ? 0u : kComponentPropertyFlagCanGetNow;
    return noErr;
}

OSStatus QTGetMovieProperty(Movie movie, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void* data, std::uint32_t* sizeUsed) {
    if (!movie)
        return invalidMovie;
    if (propertyClass != kQTPropertyClass_Audio)
        return kQTPropertyNotSupportedErr;
    // The value is worked out anew here, so its size can differ from an earlier
    // QTGetMoviePropertyInfo if a track was switched or given another layout in between.
    return copyOut(movieProperty(*movie, id), size, data, sizeUsed);
}

OSStatus GetMediaAudioFormat(Media media, AudioStreamBasicDescription* format) {
    if (!media || !format)
        return paramErr;
    if (!media->audio)
        return kQTPropertyNotSupportedErr;
    *format = media->format;
    return noErr;
}

OSStatus MovieAudioExtractionBegin(Movie movie, std::uint32_t, MovieAudioExtractionRef* extraction) {
    if (!movie || !extraction)
        return paramErr;
    *extraction = nullptr;
    // The record exists before anything is opened, so if the second step throws, its destructor
    // disposes of the movie the first one opened.
    auto made = std::make_unique<MovieAudioExtractionRecord>();
    try {
        made->movie = AudioSiphon::platform::openMovie(movie->path, "MovieAudioExtractionBegin");
        made->extraction = std::make_unique<AudioSiphon::platform::MovieAudioExtraction>(made->movie);
    } catch (std::exception const& e) {
        return failureStatus(e);
    }
    made->channels = made->extraction->format().mChannelsPerFrame;
    *extraction = made.release();
    return noErr;
}

OSStatus MovieAudioExtractionEnd(MovieAudioExtractionRef extraction) {
    if (!extraction)
        return paramErr;
    std::unique_ptr<MovieAudioExtractionRecord> const owned(extraction);
    return noErr;
}

namespace {

std::vector<unsigned char> extractionLayout(MovieAudioExtractionRecord const& x) {
    // Discrete labels are reported only until a layout is set. After that the set layout is
    // reported, in whichever order the two properties were given.
    if (x.discrete && !x.layoutSet) {
        std::vector<std::uint32_t> labels;
        // The channel number goes into the low bits of the label: three channels give
        // kAudioChannelLabel_Discrete_0 combined with 0, 1 and 2.
        for (std::uint32_t i = 0; i < x.extraction->format().mChannelsPerFrame; ++i)
            labels.push_back(kAudioChannelLabel_Discrete_0 | i);
        return layoutOfLabels(labels);
    }
    // Kept in a local so that the memory behind ptr() lives until the bytes are copied.
    AudioSiphon::AudioChannelLayoutWrapper const layout = x.extraction->layout();
    auto const* bytes = reinterpret_cast<unsigned char const*>(layout.ptr());
    return std::vector<unsigned char>(bytes, bytes + layout.byteSize());
}

} // namespace

OSStatus MovieAudioExtractionGetPropertyInfo(MovieAudioExtractionRef x, FourCharCode propertyClass,
                                             FourCharCode id, std::uint32_t* size, std::uint32_t* flags) {
    if (!x)
        return paramErr;
    // These sizes must match what MovieAudioExtractionGetProperty copies out; a property added to
    // one needs a branch in the other.
    std::uint32_t s = 0;
    if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
        id == kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout)
        s = static_cast<std::uint32_t>(extractionLayout(*x).size());
    else if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
             id == kQTMovieAudioExtractionAudioPropertyID_AudioStreamBasicDescription)
        s = sizeof(AudioStreamBasicDescription);
    else if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
             id == kQTMovieAudioExtractionMoviePropertyID_CurrentTime)
        s = sizeof(TimeRecord);
    else if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
             id == kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete)
        s = 1;
    else
        return kQTPropertyNotSupportedErr;
    if (size)
        *size = s;
    if (flags)
        *flags = kComponentPropertyFlagCanGetNow | kComponentPropertyFlagCanSetNow;
    return noErr;
}

OSStatus MovieAudioExtractionGetProperty(MovieAudioExtractionRef x, FourCharCode propertyClass,
                                         FourCharCode id, std::uint32_t size, void* data,
                                         std::uint32_t* sizeUsed) {
    if (!x)
        return paramErr;
    if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
        id == kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout)
        return copyOut(extractionLayout(*x), size, data, sizeUsed);
    if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
        id == kQTMovieAudioExtractionAudioPropertyID_AudioStreamBasicDescription)
        return copyOut(bytesOf(x->extraction->format()), size, data, sizeUsed);
    if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
        id == kQTMovieAudioExtractionMoviePropertyID_CurrentTime)
        return copyOut(bytesOf(x->extraction->currentTime()), size, data, sizeUsed);
    if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
        id == kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete)
        return copyOut(bytesOf(static_cast<unsigned char>(x->discrete)), size, data, sizeUsed);
    return kQTPropertyNotSupportedErr;
}

OSStatus MovieAudioExtractionSetProperty(MovieAudioExtractionRef x, FourCharCode propertyClass,
                                         FourCharCode id, std::uint32_t size, void const* data) {
    if (!x || !data)
        return paramErr;
    // One try covers every branch, so an exception from any of the extraction's setters comes back
    // as a status.
    try {
        if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
            id == kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete) {
            if (size < 1)
                return paramErr;
            x->discrete = *static_cast<unsigned char const*>(data) != 0;
            return noErr;
        }
        if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
            id == kQTMovieAudioExtractionAudioPropertyID_AudioStreamBasicDescription) {
            if (size < sizeof(AudioStreamBasicDescription))
                return paramErr;
            AudioStreamBasicDescription format{};
            // Copied into a local because the caller's pointer need not be aligned for the struct;
            // the time and the insert below are read the same way.
            std::memcpy(&format, data, sizeof format);
            x->extraction->setFormat(format);
            return noErr;
        }
        if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
            id == kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout) {
            x->extraction->setLayout(static_cast<AudioChannelLayout const*>(data), size);
            // Reached only when setLayout did not throw, so a refused layout leaves the discrete
            // labels in force.
            x->layoutSet = true;
            return noErr;
        }
        if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Movie &&
            id == kQTMovieAudioExtractionMoviePropertyID_CurrentTime) {
            if (size < sizeof(TimeRecord))
                return paramErr;
            TimeRecord time{};
            std::memcpy(&time, data, sizeof time);
            x->extraction->setCurrentTime(time);
            return noErr;
        }
        // This id takes a QTAudioContextInsertRegistryInfo and registers an insert with the
        // extraction; the two getters above do not answer it.
        if (propertyClass == kQTPropertyClass_MovieAudioExtraction_Audio &&
            id == kQTMovieAudioExtractionAudioPropertyID_RemainingAudioDuration) {
            if (size < sizeof(QTAudioContextInsertRegistryInfo))
                return paramErr;
            QTAudioContextInsertRegistryInfo info{};
            std::memcpy(&info, data, sizeof info);
            x->extraction->registerInsert(info);
            return noErr;
        }
    } catch (std::exception const& e) {
        return failureStatus(e);
    }
    return kQTPropertyNotSupportedErr;
}

OSStatus MovieAudioExtractionFillBuffer(MovieAudioExtractionRef x, std::uint32_t* frames,
                                        AudioBufferList* list, std::uint32_t* flags) {
    if (!x || !frames || !list)
        return paramErr;
    // *frames comes in as the number wanted and goes out as the number delivered, so the request
    // is kept for the comparison at the end.
    std::uint32_t const wanted = *frames;
    try {
        *frames = x->extraction->fill(wanted, list);
    } catch (std::exception const& e) {
        *frames = 0;
        // No frames are reported after a failure, and *flags keeps the value it had.
        return failureStatus(e);
    }
    // Fewer frames than asked for mark the end: 1000 of 4096 sets the complete flag. A request
    // filled exactly does not set it, nor does a request for 0 frames.
    if (flags)
        *flags = *frames < wanted ? kQTMovieAudioExtractionComplete : 0u;
    return noErr;
}

} // namespace VtRenderLib
