/*
 * Turns strings into text samples in a platform media and, when given an index, repeats each one
 * there. The constructor makes the track and its media; startTrack writes the index header and so
 * belongs before the first writeTextSample. Samples only collect in the media until one of the
 * insertMedia methods, or a pause, places them in the track.
 */
#include "moviewriter/QTTextTrack.h"

#include "moviewriter/QTRecoveryWriterFile.h"
#include "moviewriter/SampleDescription.h"
#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstdio>

namespace VtRenderLib {

namespace {

SampleDescriptionHandle textDescription() {
    // Built on first use and shared by all text tracks; it is const, so no track can change it for
    // the others.
    static SampleDescriptionHandle description =
        std::make_shared<SampleDescription const>(SampleDescription::text(200, 100));
    return description;
}

} // namespace

QTTextTrack::QTTextTrack(unsigned, platform::Movie* movie, QTRecoveryWriterFile* recoveryFile)
    : m_recoveryFile(recoveryFile) {
    if (!movie)
        throw VtBase::SetupException("Unable to create text track.", 0);
    m_track = &movie->newTrack(0, 0, 0);
    m_media = &m_track->newMedia(platform::MediaType::text, kMediaTimeScale);
    m_media->setDescription(textDescription());
    m_track->setEnabled(true);
    // This reference, dropped in the destructor, keeps the index alive while the track may still
    // record, even if its creator lets go first.
    if (m_recoveryFile)
        m_recoveryFile->retain();
}

QTTextTrack::~QTTextTrack() {
    if (m_recoveryFile)
        m_recoveryFile->release();
}

void QTTextTrack::startTrack() {
    if (m_recoveryFile)
        writeRecoveryHeader();
}

void QTTextTrack::pauseTrackWithDuration(TimeRecord duration) {
    insertMediaIntoTrackWithDuration(duration);
}

void QTTextTrack::unpauseTrack() {
    m_segmentStart = TimeValue(m_media->duration());
}

// The length since the last resume: with 1800 units in the media and a segment begun at 600, the
// result is 1200, two seconds at 600 units a second.
TimeRecord QTTextTrack::getCurrentMediaSegmentTimeRecord() {
    return {m_media->duration() - m_segmentStart, m_media->timeScale(), nullptr};
}

void QTTextTrack::insertMediaIntoTrackWithDuration(TimeRecord duration) {
    int64_t mediaDuration = m_media->duration();
    // Caps the request at what the media holds: asking for 3000 with 1800 present inserts 1800.
    int64_t d = std::min<int64_t>(int32_t(duration.value), mediaDuration);
    if (m_track->insertMedia(0, d, true) != noErr) {
        VtLog::error("TextTrack m_Media duration = ", int(mediaDuration));
        throw VtBase::KryException("Error in QTTextTrack::finalizeTrack");
    }
}

void QTTextTrack::insertMediaIntoTrackWithMediaDuration() {
    insertMediaIntoTrackWithDuration({m_media->duration(), m_media->timeScale(), nullptr});
}

void QTTextTrack::writeTextSample(std::string const& text, int64_t duration) {
    // A text sample: its 16-bit length, the bytes, and the atom that says they are UTF-8.
    std::string sample;
    // Two bytes can count no further than 65535, so the sample takes at most that many bytes of
    // text.
    size_t length = std::min<size_t>(text.size(), 0xFFFF);
    // High byte first, unlike the index's integers: a length of 300 is stored as 01 2C.
    sample.push_back(char(length >> 8));
    sample.push_back(char(length & 0xFF));
    sample.append(text, 0, length);
    static char const encoding[12] = {0, 0, 0, 12, 'e', 'n', 'c', 'd', 0, 0, 1, 0};
    // The size is passed explicitly because the atom begins with zero bytes, at which a plain C
    // string append would stop.
    sample.append(encoding, sizeof encoding);
    try {
        m_media->addSample(reinterpret_cast<uint8_t const*>(sample.data()), sample.size(), int32_t(duration),
                           0, nullptr, 1, 0);
    } catch (platform::MovieError const& e) {
        throw VtBase::KryException(std::string("Error adding text media sample (") + e.what() + ")");
    }
    // Recorded last: when addSample fails, the exception leaves before this point and the index
    // gets no record of the text.
    if (m_recoveryFile)
        writeRecoveryData(text, duration);
}

// Needs an index; writeTextSample checks for one first. The fields must keep the order in which
// readNext takes them: track id, length, encoding, bytes, duration.
void QTTextTrack::writeRecoveryData(std::string const& bytes, int64_t duration) {
    m_recoveryFile->lock();
    try {
        FILE* stream = m_recoveryFile->openFile();
        writeRecoveryLabel(stream, "QTTS");
        writeRecoveryU32(stream, m_textTrackId);
        writeRecoveryU32(stream, uint32_t(bytes.size()));
        writeRecoveryU32(stream, kTextEncodingUTF8);
        std::fwrite(bytes.data(), 1, bytes.size(), stream);
        writeRecoveryU64(stream, uint64_t(duration));
        m_recoveryFile->closeFile();
    } catch (...) {
        // openFile can throw while the lock is held. Without this unlock, the next track to record
        // would wait forever.
        m_recoveryFile->unlock();
        throw;
    }
    m_recoveryFile->unlock();
}

// Needs an index, which startTrack checks. The lock is held and given back as in
// writeRecoveryData.
void QTTextTrack::writeRecoveryHeader() {
    m_recoveryFile->lock();
    try {
        FILE* stream = m_recoveryFile->openFile();
        writeRecoveryLabel(stream, "QTTH");
        writeRecoveryU32(stream, m_textTrackId);
        writeRecoveryU32(stream, m_chapterVideoTrackId);
        m_recoveryFile->closeFile();
    } catch (...) {
        m_recoveryFile->unlock();
        throw;
    }
    m_recoveryFile->unlock();
}

} // namespace VtRenderLib
