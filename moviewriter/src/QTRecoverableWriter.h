// Appends one track's sample records to the recovery index; owned by a video or audio track, which
// calls it right after a batch of its samples reached the movie file. With no index it does nothing.
// Its flags are only touched under the index's lock.
#pragma once

#include "moviewriter/QTRecoverable.h"
#include "moviewriter/QTRecoveryWriterFile.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace VtRenderLib {

class QTRecoverableWriter {
public:
    using ExtraBlocks = std::vector<std::pair<void const*, size_t>>;

    QTRecoverableWriter(QTRecoveryWriterFile* file, QTRecoverable* recoverable);
    ~QTRecoverableWriter();
    QTRecoverableWriter(QTRecoverableWriter const&) = delete;
    QTRecoverableWriter& operator=(QTRecoverableWriter const&) = delete;

    // One record for the batch that starts at decodeTime. Throws KryException
    // "Error GetMediaSampleReference in MovieTrack %d" when the media has no such batch in the file.
    void writeRecoveryData(int64_t decodeTime, long sampleCount, unsigned trackId, ExtraBlocks const& extras,
                           SampleDescriptionHandle const& unused, int64_t displayOffset, bool flush);
    void writeRecoveryData(int64_t decodeTime, long sampleCount, unsigned trackId,
                           SampleDescriptionHandle const& unused, int64_t displayOffset, bool flush);

    QTRecoveryWriterFile* file() const { return m_file; }

private:
    QTRecoveryWriterFile* m_file;
    QTRecoverable* m_recoverable;
    bool m_descriptionWritten = false;
    bool m_headerWritten = false;
};

} // namespace VtRenderLib
