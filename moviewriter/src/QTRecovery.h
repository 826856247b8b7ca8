// Rebuilds a playable movie from an unfinished one: replays the recovery index written beside it
// against the movie's raw sample data and writes a new, finalised movie with the same tracks and
// samples. Made and used by one thread (the recording recoverer's worker) from construction to
// finalize.
#pragma once

#include "moviewriter/QTRecoveryIndex.h"
#include "moviewriter/SampleDescription.h"
#include "vtbase/Object.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtRenderLib {

class QTWriter;
class QTICMVideoTrack;
class QTAudioTrack;
class QTTextTrack;

class QTRecovery : public VtBase::Object {
public:
    class ProgressObserver {
    public:
        // The fraction of the index replayed so far, from 0 to 1.
        virtual void updateProgress(double fraction) = 0;
        virtual ~ProgressObserver();
    };

    // Opens the index and the unfinished movie for reading and takes their sizes. Throws KryException
    // when either cannot be opened. The observer is not owned and may be null.
    QTRecovery(std::string indexPath, std::string dataPath, std::string outputPath,
               ProgressObserver* observer);
    ~QTRecovery() override;

    // The whole recovery; true when the new movie was finalised. An index whose records name an
    // unknown label throws KryException.
    bool recoverQTMovie();

protected:
    bool readHeader();
    bool readNextData();
    void readVideoHeader(QTRecoveryRecord::VideoTrackHeader const& header);
    void readAudioHeader(QTRecoveryRecord::AudioTrackHeader const& header);
    void readTextHeader(QTRecoveryRecord::TextTrackHeader const& header);
    bool readVideoSample(QTRecoveryRecord::VideoSample& sample);
    bool readAudioSample(QTRecoveryRecord::AudioSample& sample);
    bool readTextSample(QTRecoveryRecord::TextSample const& sample);
    bool finalize();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

    // True with the sample's bytes in the sample buffer; false when they are not all in the data file.
    bool readSampleData(std::int64_t offset, std::uint32_t size);
    void releaseAll();

    std::string m_indexPath;
    std::string m_dataPath;
    std::string m_outputPath;
    FilePtr m_indexFile;
    FilePtr m_dataFile;
    std::int64_t m_indexSize = 0;
    std::int64_t m_dataSize = 0;
    std::optional<QTRecoveryIndex> m_index;
    QTWriter* m_writer = nullptr;
    std::map<std::uint32_t, QTICMVideoTrack*> m_videoTracks;
    std::map<std::uint32_t, QTAudioTrack*> m_audioTracks;
    std::map<std::uint32_t, QTTextTrack*> m_textTracks;
    // Text tracks by the id of the video track whose chapters they are, until that track's header.
    std::multimap<std::uint32_t, QTTextTrack*> m_pendingChapters;
    std::map<std::uint32_t, SampleDescriptionHandle> m_videoDescriptions;
    std::map<std::uint32_t, SampleDescriptionHandle> m_audioDescriptions;
    std::vector<std::uint8_t> m_sampleBuffer;
    ProgressObserver* m_observer;
};

} // namespace VtRenderLib
