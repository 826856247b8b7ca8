/*
 * Wraps QuickTime calls that read, change and use the channel layouts and stream formats of movies
 * and tracks. Most layouts go through readLayout, which asks for the size, allocates, fetches, and
 * lets expandChannelLayout turn a tag or bitmap into channel descriptions. The blocks handed out
 * come from calloc and belong to the caller, who releases them with free. Several getters can
 * succeed without touching the layout pointer, so it should be null beforehand. The extraction
 * functions near the end work on a session that prepareMovieForExtraction can open and the caller
 * ends.
 */
#include "engine/audio/MovieAudioUtils.h"

#include <cstdlib>
#include <cstring>

using namespace VtRenderLib;

namespace {

constexpr std::uint32_t kLayoutHeaderBytes = 12;
// A label, flags and three coordinates of 4 bytes each; with the header, a layout of n
// descriptions takes 12 + 20 * n bytes.
constexpr std::uint32_t kDescriptionBytes = 20;

void freeBlock(AudioChannelLayout** layout) {
    std::free(*layout);
    *layout = nullptr;
}

// Reads a layout-valued property into a new block and expands it.
template <class Info, class Get>
OSStatus readLayout(Info info, Get get, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!layout)
        return paramErr;
    std::uint32_t bytes = 0;
    std::uint32_t flags = 0;
    if (OSStatus const s = info(&bytes, &flags))
        return s;
    // An empty property is a success with size 0; *layout is left alone, so a caller that started
    // with null can tell.
    if (bytes == 0) {
        if (size)
            *size = 0;
        return noErr;
    }
    auto* block = static_cast<AudioChannelLayout*>(std::calloc(1, bytes));
    if (!block)
        return memFullErr;
    if (OSStatus const s = get(bytes, block)) {
        std::free(block);
        return s;
    }
    // Expansion may swap the block for a larger one and then updates both variables. If it fails,
    // block still points to memory owned here, so it is freed once and nothing leaks.
    std::uint32_t blockSize = bytes;
    if (OSStatus const s = expandChannelLayout(&block, &blockSize)) {
        std::free(block);
        return s;
    }
    *layout = block;
    if (size)
        *size = blockSize;
    return noErr;
}

OSStatus movieLayout(Movie movie, FourCharCode id, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!movie)
        return paramErr;
    return readLayout(
        [&](std::uint32_t* bytes, std::uint32_t* flags) {
            return QTGetMoviePropertyInfo(movie, kQTPropertyClass_Audio, id, bytes, flags);
        },
        [&](std::uint32_t bytes, void* block) {
            return QTGetMovieProperty(movie, kQTPropertyClass_Audio, id, bytes, block, nullptr);
        },
        size, layout);
}

OSStatus movieFormat(Movie movie, FourCharCode id, AudioStreamBasicDescription* format) {
    if (!movie || !format)
        return paramErr;
    return QTGetMovieProperty(movie, kQTPropertyClass_Audio, id, sizeof *format, format, nullptr);
}

} // namespace

// May replace the block, so it must come from malloc or calloc, and other pointers to it can go
// stale. The old block is freed only once its replacement is ready: on failure the caller still
// owns it and *size is unchanged.
OSStatus expandChannelLayout(AudioChannelLayout** layout, std::uint32_t* size) {
    if (!layout || !*layout || !size)
        return paramErr;
    std::uint32_t const tag = (*layout)->mChannelLayoutTag;
    if (tag == AudioSiphon::kAudioChannelLayoutTag_UseChannelDescriptions)
        return noErr;
    if (tag == AudioSiphon::kAudioChannelLayoutTag_Mono) {
        // Built by hand with one description: 12 + 20 = 32 bytes. The tag stays zero from calloc,
        // and zero is the tag for layouts that use channel descriptions.
        auto* mono = static_cast<AudioChannelLayout*>(std::calloc(1, 32));
        if (!mono)
            return memFullErr;
        mono->mNumberChannelDescriptions = 1;
        mono->mChannelDescriptions[0].mChannelLabel = kAudioChannelLabel_Mono;
        std::free(*layout);
        *layout = mono;
        *size = 32;
        return noErr;
    }
    bool const bitmap = tag == AudioSiphon::kAudioChannelLayoutTag_UseChannelBitmap;
    FourCharCode const property =
        bitmap ? kAudioFormatProperty_ChannelLayoutForBitmap : kAudioFormatProperty_ChannelLayoutForTag;
    // A copy, not a pointer into the layout, because the query below may write over that very
    // block.
    std::uint32_t const specifier = bitmap ? (*layout)->mChannelBitmap : tag;
    std::uint32_t needed = 0;
    OSStatus status = AudioFormatGetPropertyInfo(property, 4, &specifier, &needed);
    // Without a size a bitmap ends here, whereas a tag goes on to try the block it already has.
    if (status != noErr && bitmap)
        return status;
    AudioChannelLayout* target = *layout;
    bool allocated = false;
    // Two descriptions need 12 + 2 * 20 = 52 bytes: a block of 32 is replaced, one of 52 or more
    // is filled where it is and keeps its size.
    if (status == noErr && *size < needed) {
        target = static_cast<AudioChannelLayout*>(std::calloc(1, needed));
        if (!target)
            return memFullErr;
        allocated = true;
    }
    std::uint32_t ioSize = allocated ? needed : *size;
    status = AudioFormatGetProperty(property, 4, &specifier, &ioSize, target);
    if (status != noErr) {
        if (allocated)
            std::free(target);
        return status;
    }
    // Marks the descriptions as what counts, so a second expansion returns at the first tag check.
    // A bitmap result keeps the tag the system wrote.
    if (!bitmap)
        target->mChannelLayoutTag = AudioSiphon::kAudioChannelLayoutTag_UseChannelDescriptions;
    if (allocated) {
        std::free(*layout);
        *layout = target;
        *size = needed;
    }
    return noErr;
}

OSStatus getLayoutForTag(std::uint32_t tag, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!layout)
        return paramErr;
    // The low 16 bits of a layout tag hold its channel count, so a two-channel tag gets 52 bytes
    // and expansion can fill the block in place if the system needs no more.
    std::uint32_t blockSize = (tag & 65535u) * kDescriptionBytes + kLayoutHeaderBytes;
    auto* block = static_cast<AudioChannelLayout*>(std::calloc(1, blockSize));
    if (!block)
        return memFullErr;
    block->mChannelLayoutTag = tag;
    OSStatus const status = expandChannelLayout(&block, &blockSize);
    if (status != noErr) {
        std::free(block);
        if (size)
            *size = 0;
        return status;
    }
    *layout = block;
    if (size)
        *size = blockSize;
    return noErr;
}

OSStatus getTagForLayout(AudioChannelLayout const* layout, std::uint32_t size, std::uint32_t* tag) {
    if (!layout || !tag)
        return paramErr;
    // A lone channel with a label other than mono is answered with tag 0 and noErr, without asking
    // the system. A failed query also gives 0, so the status has to tell the two apart.
    if (layout->mNumberChannelDescriptions == 1 &&
        layout->mChannelDescriptions[0].mChannelLabel != kAudioChannelLabel_Mono) {
        *tag = 0;
        return noErr;
    }
    std::uint32_t tagSize = 4;
    OSStatus const status =
        AudioFormatGetProperty(kAudioFormatProperty_TagForChannelLayout, size, layout, &tagSize, tag);
    if (status != noErr)
        *tag = 0;
    return status;
}

OSStatus getTrackLayoutAndSize(Track track, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!track)
        return paramErr;
    return readLayout(
        [&](std::uint32_t* bytes, std::uint32_t* flags) {
            return QTGetTrackPropertyInfo(track, kQTPropertyClass_Audio, kQTAudioPropertyID_ChannelLayout,
                                          bytes, flags);
        },
        [&](std::uint32_t bytes, void* block) {
            return QTGetTrackProperty(track, kQTPropertyClass_Audio, kQTAudioPropertyID_ChannelLayout, bytes,
                                      block, nullptr);
        },
        size, layout);
}

OSStatus setTrackLayout(Track track, std::uint32_t size, AudioChannelLayout const* layout) {
    if (!track || !size || !layout)
        return paramErr;
    return QTSetTrackProperty(track, kQTPropertyClass_Audio, kQTAudioPropertyID_ChannelLayout, size, layout);
}

// Reads the whole layout, relabels it and writes it back. channelIndex counts from 0: with three
// channels, index 1 and label L, the labels become 0, L, 0. An index past the end sets them all to
// 0.
OSStatus setTrackLayoutWithOneChannel(Track track, std::uint32_t channelIndex, std::uint32_t label) {
    AudioChannelLayout* layout = nullptr;
    std::uint32_t size = 0;
    if (OSStatus const s = getTrackLayoutAndSize(track, &size, &layout))
        return s;
    if (!layout)
        return paramErr;
    for (std::uint32_t i = 0; i < layout->mNumberChannelDescriptions; ++i)
        layout->mChannelDescriptions[i].mChannelLabel = i == channelIndex ? label : 0u;
    OSStatus const status = setTrackLayout(track, size, layout);
    freeBlock(&layout);
    return status;
}

// The property must exist and be readable now; the query runs first and fills the flags that the
// second test looks at.
bool trackMixesToAudioContext(Track track) {
    std::uint32_t size = 0, flags = 0;
    return QTGetTrackPropertyInfo(track, kQTPropertyClass_Audio, kQTAudioPropertyID_ChannelLayout, &size,
                                  &flags) == noErr &&
           (flags & kComponentPropertyFlagCanGetNow);
}

OSStatus getNumMovieAudioChannels(Movie movie, std::uint32_t* count) {
    if (!movie || !count)
        return paramErr;
    *count = 0;
    long const tracks = GetMovieTrackCount(movie);
    // Track indices start at 1. Enabled tracks that mix add up: one stereo and one mono track give
    // 3. An error stops the loop with the sum so far in *count, so the count holds only with
    // noErr.
    for (long i = 1; i <= tracks; ++i) {
        Track const track = GetMovieIndTrack(movie, i);
        if (!GetTrackEnabled(track) || !trackMixesToAudioContext(track))
            continue;
        AudioChannelLayout* layout = nullptr;
        std::uint32_t size = 0;
        if (OSStatus const s = getTrackLayoutAndSize(track, &size, &layout))
            return s;
        if (layout)
            *count += layout->mNumberChannelDescriptions;
        freeBlock(&layout);
    }
    return noErr;
}

OSStatus getMovieSummaryLayout(Movie movie, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!movie || !layout)
        return paramErr;
    std::uint32_t bytes = 0, flags = 0;
    OSStatus const s = QTGetMoviePropertyInfo(movie, kQTPropertyClass_Audio,
                                              kQTAudioPropertyID_SummaryChannelLayout, &bytes, &flags);
    // Returns the query's own status, so an empty or currently unreadable property gives noErr
    // with size 0 and an untouched *layout. Callers have to test the pointer, not just the status.
    if (s != noErr || bytes == 0 || !(flags & kComponentPropertyFlagCanGetNow)) {
        if (size)
            *size = 0;
        return s;
    }
    return movieLayout(movie, kQTAudioPropertyID_SummaryChannelLayout, size, layout);
}

OSStatus getMovieSummaryASBD(Movie movie, AudioStreamBasicDescription* format) {
    return movieFormat(movie, kQTAudioPropertyID_SummaryASBD, format);
}

OSStatus getMovieSummaryLayoutAndASBD(Movie movie, std::uint32_t* size, AudioChannelLayout** layout,
                                      AudioStreamBasicDescription* format) {
    if (!format)
        return paramErr;
    if (OSStatus const s = getMovieSummaryLayout(movie, size, layout))
        return s;
    OSStatus const s = getMovieSummaryASBD(movie, format);
    // If the format fails, the layout fetched a moment ago is freed and nulled. A stale pointer
    // passed in would be freed too, because an empty summary does not overwrite it.
    if (s != noErr && layout && *layout)
        freeBlock(layout);
    return s;
}

OSStatus getDefaultExtractionLayout(Movie movie, std::uint32_t* size, AudioChannelLayout** layout,
                                    AudioStreamBasicDescription* format) {
    return format ? getMovieSummaryLayoutAndASBD(movie, size, layout, format)
                  : getMovieSummaryLayout(movie, size, layout);
}

OSStatus getDeviceLayout(Movie movie, std::uint32_t* size, AudioChannelLayout** layout) {
    return movieLayout(movie, kQTAudioPropertyID_DeviceChannelLayout, size, layout);
}

OSStatus getDeviceLayoutAndASBD(Movie movie, std::uint32_t* size, AudioChannelLayout** layout,
                                AudioStreamBasicDescription* format) {
    if (!format)
        return paramErr;
    if (OSStatus const s = getDeviceLayout(movie, size, layout))
        return s;
    OSStatus const s = movieFormat(movie, kQTAudioPropertyID_DeviceASBD, format);
    // Same rollback as for the summary: after a format error the caller has no layout to free.
    if (s != noErr && layout && *layout)
        freeBlock(layout);
    return s;
}

OSStatus getDeviceNumberOfChannels(Movie movie, std::uint32_t* count) {
    if (!count)
        return paramErr;
    AudioStreamBasicDescription format{};
    OSStatus const s = movieFormat(movie, kQTAudioPropertyID_DeviceASBD, &format);
    *count = s == noErr ? format.mChannelsPerFrame : 0u;
    return s;
}

OSStatus getDiscreteExtractionLayout(Movie movie, std::uint32_t* size, AudioChannelLayout** layout) {
    if (!movie || !size || !layout)
        return paramErr;
    // Opens a session just to ask which layout extraction would use with all channels discrete.
    // The layout is returned as the system gives it, without expansion, so it may still rest on a
    // tag or a bitmap.
    MovieAudioExtractionRef extraction = nullptr;
    if (OSStatus const s = MovieAudioExtractionBegin(movie, 0, &extraction))
        return s;
    unsigned char const discrete = 1;
    OSStatus s = MovieAudioExtractionSetProperty(extraction, kQTPropertyClass_MovieAudioExtraction_Movie,
                                                 kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete,
                                                 1, &discrete);
    std::uint32_t bytes = 0;
    // Each step runs only while s is noErr, so the first error survives to the end and the session
    // is closed in one place.
    if (s == noErr)
        s = MovieAudioExtractionGetPropertyInfo(extraction, kQTPropertyClass_MovieAudioExtraction_Audio,
                                                kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout,
                                                &bytes, nullptr);
    AudioChannelLayout* block = nullptr;
    if (s == noErr) {
        block = static_cast<AudioChannelLayout*>(std::calloc(1, bytes));
        s = block ? MovieAudioExtractionGetProperty(extraction, kQTPropertyClass_MovieAudioExtraction_Audio,
                                                    kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout,
                                                    bytes, block, nullptr)
                  : memFullErr;
    }
    MovieAudioExtractionEnd(extraction);
    if (s != noErr) {
        std::free(block);
        return s;
    }
    *layout = block;
    *size = bytes;
    return noErr;
}

// On success the caller must end the session with MovieAudioExtractionEnd. The layout is optional,
// is only read, and stays the caller's.
OSStatus prepareMovieForExtraction(Movie movie, QTAudioContextInsertRegistryInfo const* insert,
                                   MovieAudioExtractionRef* extraction, bool discrete,
                                   AudioStreamBasicDescription format, AudioChannelLayout** layout,
                                   std::uint32_t* layoutSize, TimeRecord start) {
    if (!extraction)
        return paramErr;
    if (OSStatus const s = MovieAudioExtractionBegin(movie, 0, extraction))
        return s;
    OSStatus s = noErr;
    if (discrete) {
        unsigned char const yes = 1;
        s = MovieAudioExtractionSetProperty(*extraction, kQTPropertyClass_MovieAudioExtraction_Movie,
                                            kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete, 1,
                                            &yes);
    }
    if (s == noErr)
        s = MovieAudioExtractionSetProperty(
            *extraction, kQTPropertyClass_MovieAudioExtraction_Audio,
            kQTMovieAudioExtractionAudioPropertyID_AudioStreamBasicDescription, sizeof format, &format);
    if (s == noErr && layout && *layout)
        s = MovieAudioExtractionSetProperty(*extraction, kQTPropertyClass_MovieAudioExtraction_Audio,
                                            kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout,
                                            layoutSize ? *layoutSize : 0u, *layout);
    if (s == noErr)
        s = MovieAudioExtractionSetProperty(*extraction, kQTPropertyClass_MovieAudioExtraction_Movie,
                                            kQTMovieAudioExtractionMoviePropertyID_CurrentTime, sizeof start,
                                            &start);
    if (s == noErr && insert)
        s = MovieAudioExtractionSetProperty(*extraction, kQTPropertyClass_MovieAudioExtraction_Audio,
                                            kQTMovieAudioExtractionAudioPropertyID_RemainingAudioDuration,
                                            sizeof *insert, insert);
    // A half-configured session is not handed out: it is ended and the reference nulled, leaving
    // the caller nothing to end.
    if (s != noErr) {
        MovieAudioExtractionEnd(*extraction);
        *extraction = nullptr;
    }
    return s;
}

OSStatus extractSliceAndScheduleToPlay(MovieAudioExtractionRef extraction, AudioStreamBasicDescription format,
                                       AudioUnit player, ScheduledAudioSlice* slice, std::uint64_t* frames,
                                       bool* complete) {
    if (!slice || !slice->mBufferList || !frames)
        return paramErr;
    auto count = static_cast<std::uint32_t>(*frames);
    AudioBufferList* list = slice->mBufferList;
    // *frames is the request on entry and the result on return. Here it sets the room announced
    // for each buffer: 1024 frames of 4-byte packets give 4096 bytes, which the buffers must
    // really hold. A packet counts as one frame, as in linear PCM.
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i)
        list->mBuffers[i].mDataByteSize = format.mBytesPerPacket * count;
    std::uint32_t flags = 0;
    OSStatus status = MovieAudioExtractionFillBuffer(extraction, &count, list, &flags);
    if (complete)
        *complete = flags & kQTMovieAudioExtractionComplete;
    if (status != noErr)
        count = 0;
    // An empty slice is not scheduled. The player works asynchronously, so the slice and its
    // buffers must stay alive and unchanged until it has been played.
    if (count > 0) {
        slice->mNumberFrames = count;
        status = AudioUnitSetProperty(player, kAudioUnitProperty_ScheduleAudioSlice, kAudioUnitScope_Global,
                                      0, slice, sizeof *slice);
        if (status != noErr)
            count = 0;
    }
    *frames = count;
    return status;
}

OSStatus extractAudioToFile(MovieAudioExtractionRef extraction, AudioFileID file,
                            AudioStreamBasicDescription format, std::uint64_t* frames,
                            std::int64_t* packetPosition, bool* complete) {
    if (!frames || !packetPosition)
        return paramErr;
    auto count = static_cast<std::uint32_t>(*frames);
    std::size_t const bytes = std::size_t(format.mBytesPerFrame) * count;
    // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
    // asked for.
    void* block = std::malloc(bytes ? bytes : 1);
    if (!block)
        return memFullErr;
    // One buffer carries all channels, so the format has to be interleaved: 1024 frames of 16-bit
    // stereo, 4 bytes each, make a 4096-byte block.
    AudioBufferList list{1, {{format.mChannelsPerFrame, static_cast<std::uint32_t>(bytes), block}}};
    std::uint32_t flags = 0;
    OSStatus status = MovieAudioExtractionFillBuffer(extraction, &count, &list, &flags);
    if (complete)
        *complete = flags & kQTMovieAudioExtractionComplete;
    if (status != noErr)
        count = 0;
    if (count > 0) {
        // The write call changes packets to the number written, and the position moves on by that,
        // ready for the next call. After a failed write it stays put, while *frames still tells
        // how many frames were extracted.
        std::uint32_t packets = count;
        status = AudioFileWritePackets(file, false, format.mBytesPerPacket * count, nullptr, *packetPosition,
                                       &packets, block);
        if (status == noErr)
            *packetPosition += packets;
    }
    std::free(block);
    *frames = count;
    return status;
}

OSStatus getMediaASBD(Media media, AudioStreamBasicDescription* format) {
    if (!format)
        return paramErr;
    // A null media gives the same paramErr as a null format.
    return media ? GetMediaAudioFormat(media, format) : paramErr;
}
