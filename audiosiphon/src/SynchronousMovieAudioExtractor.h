// The extractor that does all its work on the calling thread, over the platform's movie audio
// extraction (FFmpeg here). Created by the static functions and owned by the caller; one thread at a
// time. Movies with MP3 audio get a lead-in of decoded and dropped frames before each seek's frame.
// A movie with several audio streams is read from the first of them; the others are not mixed in.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AudioSiphon {

namespace platform {
class MovieAudioExtraction;
}

class SynchronousMovieAudioExtractor : public MovieAudioExtractor {
public:
    // Enters and leaves the movie toolbox around the extractor's life. Neither step has anything to
    // do on this platform, where FFmpeg needs no per-thread set-up.
    class QuicktimeSetupStrategy {
    public:
        virtual ~QuicktimeSetupStrategy() {}
        virtual void enterMovies() = 0;
        virtual void exitMovies() = 0;
    };

    static SynchronousMovieAudioExtractor* create(std::string const& path);
    static SynchronousMovieAudioExtractor* create(Movie movie);
    // For actor threads.
    static SynchronousMovieAudioExtractor* createOffMainThread(std::string const& path);
    static SynchronousMovieAudioExtractor* createOffMainThread(Movie movie);
    // A newly opened movie, owned by the caller (disposeMovie). Throws std::runtime_error
    // "Error creating FSRef <path>: <reason>" when the file cannot be opened as a movie.
    static Movie movieForPath(std::string const& path);
    // The same for a caller that reads the movie's sound alone and knows its tracks already: the
    // opening decodes none of its pictures.
    static Movie movieForSoundOf(std::string const& path);

    ~SynchronousMovieAudioExtractor() override;

    AudioChannelLayoutWrapper getAudioChannelLayout() override;
    void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) override;
    // A layout with the tag, the current layout's bitmap and no descriptions.
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    void setAudioStreamBasicDescription(AudioStreamBasicDescription format) override;
    void registerMovieInsert(QTAudioContextInsertRegistryInfo info) override;
    // Set the output format first: positions are frames at its sample rate. A read goes on from where
    // the last one ended when the frame is already the position.
    void setExtractionLocation(std::int64_t frame) override;
    // Seeks to the frame even when it is the position: what is read from there depends only on the
    // frame, not on what this extractor read before (as for a client that sought).
    void restartAt(std::int64_t frame);
    // Decodes `frames` frames from the position and drops them.
    void discard(std::int64_t frames) { gobble(frames); }
    std::int64_t extractionLocation() const override;
    void clearBuffers() override;
    // Fewer frames than asked near the end of the movie, 0 after it.
    std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list) override;
    // Nothing to fill ahead on the calling thread: prints a warning.
    void prefillBuffer(std::uint32_t frames) override;

    // The frame at `time` of a stream at `sampleRate`.
    static std::int64_t framesForTime(TimeRecord const& time, double sampleRate);
    // The frames that an MP3 seek decodes and drops before its frame.
    static constexpr std::int64_t kMp3LeadInFrames = 2940;

private:
    SynchronousMovieAudioExtractor(Movie movie, bool ownsMovie,
                                   std::unique_ptr<QuicktimeSetupStrategy> setup);
    void gobble(std::int64_t frames);

    Movie m_movie = nullptr;
    std::unique_ptr<platform::MovieAudioExtraction> m_extraction;
    bool m_ownsMovie = false;
    AudioStreamBasicDescription m_outputFormat{};
    std::unique_ptr<QuicktimeSetupStrategy> m_setup;
    bool m_needsPriming = false;
};

} // namespace AudioSiphon
