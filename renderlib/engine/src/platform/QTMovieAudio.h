// The movie layer under the movie audio utilities: a movie file opened with libavformat, described track
// by track (enabled flag, channel layout, stream format), with the audio properties of its tracks and of
// the whole movie, and movie audio extractions decoded through the extraction library's FFmpeg layer.
// Track layouts and enabled flags live in the opened movie and are not written back to the file. The
// device the movie plays to is the editor's output: 44100 Hz stereo float. One thread at a time per movie.
#pragma once

#include "audiosiphon/MovieTypes.h"
#include "engine/audio/CoreAudio.h"

#include <string>

namespace VtRenderLib {

struct MovieRecord;
struct TrackRecord;
struct MovieAudioExtractionRecord;
using Movie = MovieRecord*;
using Track = TrackRecord*;
// A track's media: the track record itself.
using Media = TrackRecord*;
using MovieAudioExtractionRef = MovieAudioExtractionRecord*;
using TimeRecord = AudioSiphon::TimeRecord;
using QTAudioContextInsertRegistryInfo = AudioSiphon::QTAudioContextInsertRegistryInfo;

constexpr FourCharCode kQTPropertyClass_Audio = fourCharCode("audi");
constexpr FourCharCode kQTAudioPropertyID_ChannelLayout = fourCharCode("tlay");
constexpr FourCharCode kQTAudioPropertyID_SummaryChannelLayout = fourCharCode("clay");
constexpr FourCharCode kQTAudioPropertyID_SummaryASBD = fourCharCode("sasd");
constexpr FourCharCode kQTAudioPropertyID_DeviceChannelLayout = fourCharCode("dcly");
constexpr FourCharCode kQTAudioPropertyID_DeviceASBD = fourCharCode("dasd");
constexpr FourCharCode kQTPropertyClass_MovieAudioExtraction_Movie = fourCharCode("xmov");
constexpr FourCharCode kQTPropertyClass_MovieAudioExtraction_Audio = fourCharCode("xaud");
constexpr FourCharCode kQTMovieAudioExtractionMoviePropertyID_AllChannelsDiscrete = fourCharCode("disc");
constexpr FourCharCode kQTMovieAudioExtractionMoviePropertyID_CurrentTime = fourCharCode("time");
constexpr FourCharCode kQTMovieAudioExtractionAudioPropertyID_AudioStreamBasicDescription =
    fourCharCode("asbd");
constexpr FourCharCode kQTMovieAudioExtractionAudioPropertyID_AudioChannelLayout = fourCharCode("clay");
constexpr FourCharCode kQTMovieAudioExtractionAudioPropertyID_RemainingAudioDuration = fourCharCode("regm");
constexpr std::uint32_t kComponentPropertyFlagCanSetNow = 2;
constexpr std::uint32_t kComponentPropertyFlagCanGetNow = 8;
constexpr std::uint32_t kQTMovieAudioExtractionComplete = 1;
constexpr OSStatus kQTPropertyNotSupportedErr = -2195;
constexpr OSStatus invalidMovie = -2010;
constexpr OSStatus invalidTrack = -2009;

// 32-bit float, non-interleaved, of that many channels at that rate.
AudioStreamBasicDescription nonInterleavedFloatFormat(std::uint32_t channels, double rate);

// Opens the movie; the status of the failure (the library's code) when it cannot be read.
OSStatus NewMovieFromPath(std::string const& path, Movie* movie);
void DisposeMovie(Movie movie);

long GetMovieTrackCount(Movie movie);
// Tracks count from 1; null past the last.
Track GetMovieIndTrack(Movie movie, long index);
bool GetTrackEnabled(Track track);
void SetTrackEnabled(Track track, bool enabled);
Media GetTrackMedia(Track track);

OSStatus QTGetTrackPropertyInfo(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t* size,
                                std::uint32_t* flags);
OSStatus QTGetTrackProperty(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void* data, std::uint32_t* sizeUsed);
OSStatus QTSetTrackProperty(Track track, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void const* data);
OSStatus QTGetMoviePropertyInfo(Movie movie, FourCharCode propertyClass, FourCharCode id, std::uint32_t* size,
                                std::uint32_t* flags);
OSStatus QTGetMovieProperty(Movie movie, FourCharCode propertyClass, FourCharCode id, std::uint32_t size,
                            void* data, std::uint32_t* sizeUsed);
// The format of the media's first sample description: rate, channels and the codec's format.
OSStatus GetMediaAudioFormat(Media media, AudioStreamBasicDescription* format);

OSStatus MovieAudioExtractionBegin(Movie movie, std::uint32_t flags, MovieAudioExtractionRef* extraction);
OSStatus MovieAudioExtractionEnd(MovieAudioExtractionRef extraction);
OSStatus MovieAudioExtractionGetPropertyInfo(MovieAudioExtractionRef extraction, FourCharCode propertyClass,
                                             FourCharCode id, std::uint32_t* size, std::uint32_t* flags);
OSStatus MovieAudioExtractionGetProperty(MovieAudioExtractionRef extraction, FourCharCode propertyClass,
                                         FourCharCode id, std::uint32_t size, void* data,
                                         std::uint32_t* sizeUsed);
OSStatus MovieAudioExtractionSetProperty(MovieAudioExtractionRef extraction, FourCharCode propertyClass,
                                         FourCharCode id, std::uint32_t size, void const* data);
OSStatus MovieAudioExtractionFillBuffer(MovieAudioExtractionRef extraction, std::uint32_t* frames,
                                        AudioBufferList* list, std::uint32_t* flags);

} // namespace VtRenderLib
