// The library's exported functions for movie audio: channel layouts expanded into explicit channel
// descriptions and turned into tags, the layouts and formats of movies, tracks and media, movie audio
// extractions prepared with a format, a layout and a start time, one slice extracted and scheduled on a
// scheduled-slice player unit, and audio extracted into an audio file. Every function returns its
// status (0 for success, -50 for a missing argument, -108 when memory runs out, else the failing call's
// status) and never throws. Layout blocks handed out are malloc'ed, zero-filled and the caller's, to
// free with free(), only on success. Plain functions outside any namespace; one thread at a time per
// movie.
#pragma once

#include "engine/audio/CoreAudio.h"
#include "engine/platform/AudioFileWriter.h"
#include "engine/platform/QTMovieAudio.h"

#include <cstdint>

VtRenderLib::OSStatus expandChannelLayout(VtRenderLib::AudioChannelLayout** layout, std::uint32_t* size);
VtRenderLib::OSStatus getLayoutForTag(std::uint32_t tag, std::uint32_t* size,
                                      VtRenderLib::AudioChannelLayout** layout);
VtRenderLib::OSStatus getTagForLayout(VtRenderLib::AudioChannelLayout const* layout, std::uint32_t size,
                                      std::uint32_t* tag);

VtRenderLib::OSStatus getTrackLayoutAndSize(VtRenderLib::Track track, std::uint32_t* size,
                                            VtRenderLib::AudioChannelLayout** layout);
VtRenderLib::OSStatus setTrackLayout(VtRenderLib::Track track, std::uint32_t size,
                                     VtRenderLib::AudioChannelLayout const* layout);
VtRenderLib::OSStatus setTrackLayoutWithOneChannel(VtRenderLib::Track track, std::uint32_t channelIndex,
                                                   std::uint32_t label);
bool trackMixesToAudioContext(VtRenderLib::Track track);

VtRenderLib::OSStatus getNumMovieAudioChannels(VtRenderLib::Movie movie, std::uint32_t* count);
VtRenderLib::OSStatus getMovieSummaryLayout(VtRenderLib::Movie movie, std::uint32_t* size,
                                            VtRenderLib::AudioChannelLayout** layout);
VtRenderLib::OSStatus getMovieSummaryASBD(VtRenderLib::Movie movie,
                                          VtRenderLib::AudioStreamBasicDescription* format);
VtRenderLib::OSStatus getMovieSummaryLayoutAndASBD(VtRenderLib::Movie movie, std::uint32_t* size,
                                                   VtRenderLib::AudioChannelLayout** layout,
                                                   VtRenderLib::AudioStreamBasicDescription* format);
// The format is optional.
VtRenderLib::OSStatus getDefaultExtractionLayout(VtRenderLib::Movie movie, std::uint32_t* size,
                                                 VtRenderLib::AudioChannelLayout** layout,
                                                 VtRenderLib::AudioStreamBasicDescription* format);
VtRenderLib::OSStatus getDeviceLayout(VtRenderLib::Movie movie, std::uint32_t* size,
                                      VtRenderLib::AudioChannelLayout** layout);
VtRenderLib::OSStatus getDeviceLayoutAndASBD(VtRenderLib::Movie movie, std::uint32_t* size,
                                             VtRenderLib::AudioChannelLayout** layout,
                                             VtRenderLib::AudioStreamBasicDescription* format);
VtRenderLib::OSStatus getDeviceNumberOfChannels(VtRenderLib::Movie movie, std::uint32_t* count);
VtRenderLib::OSStatus getDiscreteExtractionLayout(VtRenderLib::Movie movie, std::uint32_t* size,
                                                  VtRenderLib::AudioChannelLayout** layout);

// Opens an extraction set up as asked; on a failure after it was opened it is ended again.
VtRenderLib::OSStatus prepareMovieForExtraction(VtRenderLib::Movie movie,
                                                VtRenderLib::QTAudioContextInsertRegistryInfo const* insert,
                                                VtRenderLib::MovieAudioExtractionRef* extraction,
                                                bool discrete,
                                                VtRenderLib::AudioStreamBasicDescription format,
                                                VtRenderLib::AudioChannelLayout** layout,
                                                std::uint32_t* layoutSize, VtRenderLib::TimeRecord start);
// `frames`: in, the frames wanted; out, the frames scheduled.
VtRenderLib::OSStatus extractSliceAndScheduleToPlay(VtRenderLib::MovieAudioExtractionRef extraction,
                                                    VtRenderLib::AudioStreamBasicDescription format,
                                                    VtRenderLib::AudioUnit player,
                                                    VtRenderLib::ScheduledAudioSlice* slice,
                                                    std::uint64_t* frames, bool* complete);
// `frames`: in, the frames wanted; out, the frames written. The format is interleaved.
VtRenderLib::OSStatus extractAudioToFile(VtRenderLib::MovieAudioExtractionRef extraction,
                                         VtRenderLib::AudioFileID file,
                                         VtRenderLib::AudioStreamBasicDescription format,
                                         std::uint64_t* frames, std::int64_t* packetPosition, bool* complete);
VtRenderLib::OSStatus getMediaASBD(VtRenderLib::Media media,
                                   VtRenderLib::AudioStreamBasicDescription* format);
