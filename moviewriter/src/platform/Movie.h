// Our stand-in for the movie toolbox's movies, tracks and media, over libavformat's mov muxer. A
// Movie owns the file and its tracks; each Track holds one Media, the samples added to the file
// (one muxer stream), and the edits that place stretches of that media in the track. Samples go to
// the file as they are added once the movie has been told that every track exists (beginWriting)
// and every media knows its sample description; until then they wait, in memory and beyond 32 MiB
// in an unnamed spool file beside the movie, in the order they came. The edits, track references, matrices
// and layers are written into the movie resource when the movie is finished. Samples of different tracks may
// be added from different threads; track set-up, edits and finishing come from one controlling thread while
// no samples are added.
#pragma once

#include "moviewriter/MovieTypes.h"
#include "moviewriter/SampleDescription.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtRenderLib::platform {

// A failure of the movie file, naming it; status is the library's (negative) error code.
class MovieError : public std::runtime_error {
public:
    MovieError(int status, std::string const& message) : std::runtime_error(message), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

enum class MediaType { video, sound, text };

// Where a batch of samples lies in the movie file and how it is timed (media time scale).
struct SampleReference {
    int64_t decodeTime = 0;
    int64_t dataOffset = 0;
    uint32_t dataSizePerSample = 0;
    uint32_t decodeDuration = 0;
    uint32_t sampleCount = 0;
    int64_t displayOffset = 0;
    uint32_t flags = 0;
    SampleDescriptionHandle description;
};

class Movie;
class Track;

class Media {
public:
    MediaType type() const { return m_type; }
    TimeScale timeScale() const { return m_timeScale; }
    // The sum of the decode durations of the samples added so far.
    int64_t duration() const;

    // The description of every sample when it is known before the first sample (encoders know it).
    void setDescription(SampleDescriptionHandle description);
    SampleDescriptionHandle description() const;

    // Called once the batch's bytes are in the file (at once, or when waiting samples are written),
    // on the thread that writes them.
    using StoredHandler = std::function<void(SampleReference const&)>;
    // Adds sampleCount samples of equal size and duration; returns the decode time of the first.
    // The first sample fixes the media's description. Throws MovieError when the file refuses them.
    int64_t addSample(uint8_t const* data, size_t size, int64_t decodeDurationPerSample,
                      int64_t displayOffset, SampleDescriptionHandle description, uint32_t sampleCount,
                      uint32_t flags, StoredHandler stored = {});
    // Whether sampleCount samples of that duration, each shown displayOffset after it is decoded, still
    // fit after the samples added so far: addSample refuses those that do not.
    bool holds(int64_t decodeDurationPerSample, int64_t displayOffset, uint32_t sampleCount) const;
    // The batch that starts at decodeTime, once it is in the file; false otherwise.
    bool sampleReference(int64_t decodeTime, SampleReference& out) const;
    // Hands everything the muxer holds to the file.
    void flushData();

    Track& track() const { return m_track; }

private:
    friend class Movie;
    friend class Track;
    Media(Movie& movie, Track& track, MediaType type, TimeScale timeScale);

    Movie& m_movie;
    Track& m_track;
    MediaType m_type;
    TimeScale m_timeScale;
    int64_t m_duration = 0;
    bool m_firstSampleSeen = false;
    int64_t m_displayDelay = 0;
    SampleDescriptionHandle m_description;
    int m_stream = -1;
    std::vector<SampleReference> m_samples; // in decode order
};

class Track {
public:
    ~Track();
    Media& newMedia(MediaType type, TimeScale timeScale);
    Media* media() const { return m_media.get(); }

    void setDimensions(double width, double height);
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setMatrix(MatrixRecord const& matrix) { m_matrix = matrix; }
    MatrixRecord const& matrix() const { return m_matrix; }
    void setLayer(int16_t layer) { m_layer = layer; }
    int16_t layer() const { return m_layer; }
    void setVolume(int16_t volume) { m_volume = volume; }
    // How a video track's pictures are drawn over what lies below them (the media's graphics mode).
    void setGraphicsMode(uint16_t mode, std::array<uint16_t, 3> const& opColor) {
        m_graphicsMode = mode, m_opColor = opColor, m_graphicsModeSet = true;
    }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }
    OSStatus addReference(Track& other, OSType type);

    // Inserts the media from mediaTime for mediaDuration (both in the media's scale) at the end of
    // the track, or before everything in it. paramErr for a stretch outside the media.
    OSStatus insertMedia(int64_t mediaTime, int64_t mediaDuration, bool atTrackStart = false);
    // The sum of the inserted stretches, in the movie's time scale.
    int64_t duration() const;

    struct Edit {
        int64_t mediaTime;
        int64_t mediaDuration;
    };
    std::vector<Edit> const& edits() const { return m_edits; }

private:
    friend class Movie;
    explicit Track(Movie& movie) : m_movie(movie) {}

    Movie& m_movie;
    std::unique_ptr<Media> m_media;
    double m_width = 0, m_height = 0;
    MatrixRecord m_matrix;
    int16_t m_layer = 0;
    int16_t m_volume = 0;
    bool m_enabled = true;
    bool m_graphicsModeSet = false;
    uint16_t m_graphicsMode = 0;
    std::array<uint16_t, 3> m_opColor = {0, 0, 0};
    std::vector<Edit> m_edits;
    std::vector<std::pair<OSType, Track*>> m_references;
};

class Movie {
public:
    // Creates the movie file, replacing one that exists. Throws MovieError naming the path.
    explicit Movie(std::string path);
    ~Movie();
    Movie(Movie const&) = delete;
    Movie& operator=(Movie const&) = delete;

    std::string const& path() const { return m_path; }
    static constexpr TimeScale kTimeScale = 600;
    TimeScale timeScale() const { return kTimeScale; }
    void setBox(int width, int height) { m_boxWidth = width, m_boxHeight = height; }

    Track& newTrack(double width, double height, int16_t volume);

    // Every track exists now: samples go to the file as soon as every media knows its description.
    void beginWriting();
    // Writes what waits, the movie resource with the tracks' edits, and closes the file. Throws
    // MovieError; the file then stays open.
    void finish();
    bool finished() const { return m_finished; }

    // The movie resource `moov` (a whole 'moov' box as read back from the file) with every track's
    // edits, references, matrix, layer and duration written in; what cannot be read is kept as it
    // is. finish() writes it over the muxer's; any bytes may be given once samples were written.
    std::vector<uint8_t> rebuiltMovieResource(std::vector<uint8_t> const& moov) const;

private:
    friend class Media;
    friend class Track;
    struct Muxer;
    struct Waiting;

    int64_t add(Media& media, uint8_t const* data, size_t size, int64_t durationPerSample,
                int64_t displayOffset, SampleDescriptionHandle description, uint32_t count, uint32_t flags,
                Media::StoredHandler stored);
    void openMuxerIfReady(bool force);
    void write(Waiting& sample);
    void hold(Waiting& sample);
    void flush();
    void rewriteMovieResource();
    [[noreturn]] void fail(int status, std::string const& what) const;

    std::string m_path;
    int m_boxWidth = 0, m_boxHeight = 0;
    std::vector<std::unique_ptr<Track>> m_tracks;
    bool m_writing = false;
    bool m_finished = false;
    std::unique_ptr<Muxer> m_muxer;
    std::vector<Waiting> m_waiting;
    mutable std::recursive_mutex m_lock;
};

} // namespace VtRenderLib::platform
