// Writes one QuickTime movie file: owns the movie, its tracks (compressed video, sound, text) and,
// when asked for, the crash-recovery index written beside the movie while it grows. It drives all
// tracks together: start, pause and resume without gaps (every track cut to the shortest segment so
// they stay in step), flushing, and finalising. Construction, track creation, start, pausing,
// resuming, flushing and finalising come from one controlling thread while no samples are written;
// samples of different tracks may be written from different threads. Over libavformat's mov muxer.
#pragma once

#include "moviewriter/CompressionSettings.h"
#include "moviewriter/MovieTrack.h"
#include "moviewriter/MovieTypes.h"
#include "vtbase/KryRect.h"
#include "vtbase/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VtRenderLib {

class QTAudioTrack;
class QTICMVideoTrack;
class QTRecoveryWriterFile;
class QTTextTrack;

namespace platform {
class Movie;
}

// A resolved file: its POSIX path.
struct FSSpec {
    std::string path;
};

// Resolves path into a file reference; a missing file in an existing folder is created (0). fnfErr (-43) for
// a missing folder, another negative status when the file cannot be made.
OSErr KryFSSpecFromNativePathName(char const* path, FSSpec* fileRef);

class QTWriter : public VtBase::Object {
public:
    // Creates (replaces) the movie at moviePath; with recoverable, also the index at recoveryPath.
    // Throws SetupException "Unable to create file specifier." or "Unable to create movie file.",
    // naming the path, and KryException when the index cannot be created.
    QTWriter(std::string const& moviePath, unsigned width, unsigned height, bool recoverable,
             char const* recoveryPath);
    ~QTWriter() override;

    virtual void start();
    virtual void pauseTracksWithDuration(TimeRecord duration);
    virtual void unpauseTracks();
    virtual void finalizeTracksWithDuration(TimeRecord duration);
    virtual void finalizeTracksWithTrackMediaDuration();
    // Writes the movie resource and closes the file. KryException "Problem adding movie resource."
    virtual void finalizeMovie();

    void pauseTracksWithShortestTrackMediaDuration();
    void flushTrackDataToDisk();
    void finalizeTracksWithShortestTrackMediaDuration();
    TimeRecord getShortestTrackTimeRecord();

    // Each new track is in the list and retained once by the writer.
    QTICMVideoTrack* createRecoveryVideoTrack(VtBase::tagKryRect rect, MatrixRecord const& matrix);
    QTAudioTrack* createAudioTrack(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample,
                                   unsigned long unused);
    QTAudioTrack* createAudioTrack(QTAtomContainer const& settings);
    QTAudioTrack* createRecoveryAudioTrack(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample,
                                           unsigned long unused);
    QTTextTrack* createTextTrack();
    QTTextTrack* createRecoveryTextTrack();
    // For tracks the caller made on movie(); a video track takes its id from nextVideoTrackId.
    void addTrack(MovieTrack* track);

    platform::Movie* movie() const { return m_movie.get(); }
    QTRecoveryWriterFile* recoveryFile() const { return m_recoveryFile; }
    uint32_t& nextVideoTrackId() { return m_nextVideoTrackId; }
    uint32_t& nextAudioTextTrackId() { return m_nextAudioTextTrackId; }
    std::vector<MovieTrack*> const& tracks() const { return m_tracks; }

private:
    template <typename Visit> void visitTracks(Visit visit);

    std::unique_ptr<platform::Movie> m_movie;
    QTRecoveryWriterFile* m_recoveryFile = nullptr;
    uint32_t m_nextVideoTrackId = 0;
    uint32_t m_nextAudioTextTrackId = 0;
    std::vector<MovieTrack*> m_tracks;
};

} // namespace VtRenderLib
