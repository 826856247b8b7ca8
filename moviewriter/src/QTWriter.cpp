/*
 * Sets up a movie and its optional index, then passes each recording step on to the tracks through
 * visitTracks. Tracks are created or added before start, since one added later gets no startTrack
 * call from here. After the samples, with any pauses and resumes between them, one of the
 * finalizeTracks methods settles how much media each track shows, and finalizeMovie comes last.
 */
#include "moviewriter/QTWriter.h"

#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"
#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/QTTextTrack.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace VtRenderLib {

namespace {

constexpr OSErr dirNFErr = -120;
constexpr OSErr permErr = -54;
constexpr OSErr ioErr = -36;

// An error not listed, such as ENOSPC for a full disk, becomes ioErr.
OSErr statusOf(int error) {
    switch (error) {
    case ENOENT:
        return OSErr(fnfErr);
    case ENOTDIR:
        return dirNFErr;
    case EACCES:
    case EPERM:
    case EROFS:
        return permErr;
    default:
        return ioErr;
    }
}

std::string naming(char const* message, std::string const& path, std::string const& reason) {
    return std::string(message) + " (" + path + ": " + reason + ")";
}

// Takes the reference in the expression that stores the pointer; the destructor's release answers
// it.
template <typename T> T* retained(T* object) {
    object->retain();
    return object;
}

} // namespace

// Anything already at path is accepted as it is, without being opened. Otherwise the parent folder
// is examined before the file is created, so that a missing folder is reported as such. fileRef is
// written only on success.
OSErr KryFSSpecFromNativePathName(char const* path, FSSpec* fileRef) {
    struct stat st;
    if (::stat(path, &st) == 0) {
        fileRef->path = path;
        return 0;
    }
    if (errno != ENOENT)
        return statusOf(errno);
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "clip.mov" has an empty parent, which stat would refuse; it means the
    // current folder.
    if (parent.empty())
        parent = ".";
    if (::stat(parent.c_str(), &st) != 0)
        return statusOf(errno);
    if (!S_ISDIR(st.st_mode))
        return dirNFErr;
    // With O_EXCL the call fails if something has appeared at path since the first stat, instead
    // of opening it; that EEXIST is returned as ioErr.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return statusOf(errno);
    ::close(fd);
    fileRef->path = path;
    return 0;
}

QTWriter::QTWriter(std::string const& moviePath, unsigned width, unsigned height, bool recoverable,
                   char const* recoveryPath) {
    FSSpec fileRef;
    OSErr status = KryFSSpecFromNativePathName(moviePath.c_str(), &fileRef);
    // fnfErr is not refused here: the Movie constructor below meets the same path and its error is
    // the one reported.
    if (status != 0 && status != fnfErr)
        throw VtBase::SetupException(
            naming("Unable to create file specifier.", moviePath, std::strerror(errno)), 0);
    try {
        m_movie = std::make_unique<platform::Movie>(moviePath);
    } catch (platform::MovieError const& e) {
        throw VtBase::SetupException(std::string("Unable to create movie file. (") + e.what() + ")", 0);
    }
    m_movie->setBox(int(width), int(height));
    // The index comes after the movie, so a movie that cannot be created leaves no index behind.
    if (recoverable)
        m_recoveryFile = retained(new QTRecoveryWriterFile(recoveryPath, width, height));
}

QTWriter::~QTWriter() {
    // This body runs before the members are destroyed, so the tracks are released while the movie
    // they point into still exists.
    for (MovieTrack* track : m_tracks)
        track->release();
    m_tracks.clear();
    if (m_recoveryFile)
        m_recoveryFile->release();
}

// Goes in the order the tracks were added. An exception from one track ends the walk, and those
// after it are not reached.
template <typename Visit> void QTWriter::visitTracks(Visit visit) {
    for (MovieTrack* track : m_tracks)
        visit(*track);
}

void QTWriter::start() {
    m_movie->beginWriting();
    visitTracks([](MovieTrack& t) { t.startTrack(); });
}

void QTWriter::pauseTracksWithDuration(TimeRecord duration) {
    visitTracks([&](MovieTrack& t) { t.pauseTrackWithDuration(duration); });
}

// The shortest segment is found before the first track is paused, so all tracks are given the same
// duration.
void QTWriter::pauseTracksWithShortestTrackMediaDuration() {
    pauseTracksWithDuration(getShortestTrackTimeRecord());
}

void QTWriter::unpauseTracks() {
    visitTracks([](MovieTrack& t) { t.unpauseTrack(); });
}

void QTWriter::flushTrackDataToDisk() {
    visitTracks([](MovieTrack& t) { t.flushTrackDataToDisk(); });
}

void QTWriter::finalizeTracksWithDuration(TimeRecord duration) {
    visitTracks([&](MovieTrack& t) { t.insertMediaIntoTrackWithDuration(duration); });
}

void QTWriter::finalizeTracksWithShortestTrackMediaDuration() {
    finalizeTracksWithDuration(getShortestTrackTimeRecord());
}

// Each track keeps its own full length, so tracks may end at different times.
void QTWriter::finalizeTracksWithTrackMediaDuration() {
    visitTracks([](MovieTrack& t) { t.insertMediaIntoTrackWithMediaDuration(); });
}

// Segments are converted to the movie's time scale first, as raw counts in different scales cannot
// be compared: at a movie scale of 600, both 1200 units at 600 and 96000 at 48000 come to 1200.
// With no tracks the starting value, 0x7FFFFFFF, is returned.
TimeRecord QTWriter::getShortestTrackTimeRecord() {
    TimeRecord shortest{0x7FFFFFFF, m_movie->timeScale(), nullptr};
    visitTracks([&](MovieTrack& t) {
        auto value =
            uint32_t(ConvertTimeScale(t.getCurrentMediaSegmentTimeRecord(), m_movie->timeScale()).value);
        if (value < uint32_t(shortest.value))
            shortest.value = value;
    });
    return shortest;
}

void QTWriter::finalizeMovie() {
    try {
        m_movie->finish();
    } catch (platform::MovieError const& e) {
        throw VtBase::KryException(std::string("Problem adding movie resource. (") + e.what() + ")");
    }
}

// Video ids have their own counter, so a video track and an audio track may both be number 0.
QTICMVideoTrack* QTWriter::createRecoveryVideoTrack(VtBase::tagKryRect rect, MatrixRecord const& matrix) {
    auto* track = new QTICMVideoTrack(m_nextVideoTrackId++, rect, 0, 0, 0, m_movie.get(),
                                      fourCharCode("rle "), 1024, 80, nullptr);
    track->setTrackMatrix(matrix);
    addTrack(track);
    return track;
}

QTAudioTrack* QTWriter::createAudioTrack(uint32_t channels, uint32_t sampleRate, uint32_t bitsPerSample,
                                         unsigned long unused) {
    auto* track = new QTAudioTrack(m_nextAudioTextTrackId++, m_movie.get(), channels, sampleRate,
                                   bitsPerSample, unused, m_recoveryFile);
    addTrack(track);
    return track;
}

QTAudioTrack* QTWriter::createAudioTrack(QTAtomContainer const& settings) {
    auto* track = new QTAudioTrack(m_nextAudioTextTrackId++, m_movie.get(), settings);
    addTrack(track);
    return track;
}

// Differs from createAudioTrack in passing null where that passes m_recoveryFile, so a rebuilt
// track is not given the writer's index.
QTAudioTrack* QTWriter::createRecoveryAudioTrack(uint32_t channels, uint32_t sampleRate,
                                                 uint32_t bitsPerSample, unsigned long unused) {
    auto* track = new QTAudioTrack(m_nextAudioTextTrackId++, m_movie.get(), channels, sampleRate,
                                   bitsPerSample, unused, nullptr);
    addTrack(track);
    return track;
}

// On a writer that is not recoverable m_recoveryFile is null, and the track then skips its index
// records.
QTTextTrack* QTWriter::createTextTrack() {
    auto* track = new QTTextTrack(m_nextAudioTextTrackId++, m_movie.get(), m_recoveryFile);
    addTrack(track);
    return track;
}

// The null makes startTrack and writeTextSample leave out their index records.
QTTextTrack* QTWriter::createRecoveryTextTrack() {
    auto* track = new QTTextTrack(m_nextAudioTextTrackId++, m_movie.get(), nullptr);
    addTrack(track);
    return track;
}

// The reference taken here is dropped by the destructor. Duplicates are not filtered: a track
// added twice is retained, visited and released twice.
void QTWriter::addTrack(MovieTrack* track) {
    track->retain();
    m_tracks.push_back(track);
}

} // namespace VtRenderLib
