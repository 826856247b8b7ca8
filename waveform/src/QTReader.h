// The reader of movie and audio files: decoded through the extraction library's MovieAudioExtractor as
// interleaved 32-bit floats, mono or stereo (more channels are mixed down to two). Here the movie is an
// FFmpeg demuxer and the track facts come from libavformat. Threads as for every FileReader.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"
#include "waveform/FileReader.h"
#include "waveform/platform/MovieTracks.h"

namespace VtWaveformLib {

class QTReader : public FileReader {
public:
    // `track` counts the file's sound and picture tracks from 0; a number beyond them throws
    // std::out_of_range. Throws AudioSiphon::QTException "movie has no tracks" and Exception for a track
    // without channels or without a sample rate.
    // The file's track facts are read once per process and file (its size and modification time telling
    // a changed file); a reader of a file already known opens it only when it first reads samples, so
    // the many clips of one recording on a timeline cost one open, not one each.
    QTReader(std::string const& path, std::int32_t track);
    ~QTReader() override;

    std::uint32_t sampleRate() const override { return m_sampleRate; }
    std::int64_t numSamplesInFile() const override;
    // The track's channels, at most 2.
    std::int32_t numChannels() const override;
    void setReadLocation(std::int64_t sample) override;
    std::int64_t readLocation() const override;
    std::unique_ptr<FloatAudioBuffer> readSamples(std::uint32_t count) override;
    // The extractor and the movie are closed; the next read opens the movie for its sound again.
    void rest() override;

private:
    platform::TrackFacts const& trackFacts() const;
    // The extractor, made with the movie on first use.
    AudioSiphon::MovieAudioExtractor& extractor();

    struct MovieCloser {
        void operator()(AudioSiphon::Movie movie) const { AudioSiphon::disposeMovie(movie); }
    };

    std::unique_ptr<AudioSiphon::MovieRecord, MovieCloser> m_movie;
    std::unique_ptr<AudioSiphon::MovieAudioExtractor> m_extractor;
    std::uint32_t m_sampleRate = 0;
    platform::MovieFacts m_facts;
    std::int32_t m_trackIndex = -1;
    // Where reading starts while no extractor is made.
    std::int64_t m_pendingLocation = 0;
};

} // namespace VtWaveformLib
