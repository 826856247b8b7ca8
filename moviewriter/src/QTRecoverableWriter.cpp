/*
 * Turns a batch already stored in the media into one index record, taking its offset, size and
 * times from the media rather than the caller. Both overloads end in the one with extra blocks,
 * which looks the batch up, then writes under the file's lock. The index file is retained for the
 * writer's lifetime.
 */
#include "moviewriter/QTRecoverableWriter.h"

#include "moviewriter/platform/Movie.h"
#include "vtbase/KryException.h"

#include <algorithm>
#include <cstdio>

namespace VtRenderLib {

QTRecoverableWriter::QTRecoverableWriter(QTRecoveryWriterFile* file, QTRecoverable* recoverable)
    : m_file(file), m_recoverable(recoverable) {
    if (m_file)
        m_file->retain();
}

QTRecoverableWriter::~QTRecoverableWriter() {
    if (m_file)
        m_file->release();
}

void QTRecoverableWriter::writeRecoveryData(int64_t decodeTime, long sampleCount, unsigned trackId,
                                            SampleDescriptionHandle const& unused, int64_t displayOffset,
                                            bool flush) {
    writeRecoveryData(decodeTime, sampleCount, trackId, {}, unused, displayOffset, flush);
}

void QTRecoverableWriter::writeRecoveryData(int64_t decodeTime, long sampleCount, unsigned trackId,
                                            ExtraBlocks const& extras, SampleDescriptionHandle const&,
                                            int64_t displayOffset, bool flush) {
    if (!m_file)
        return;
    platform::SampleReference table;
    platform::Media* media = m_recoverable->media();
    // Looked up before the lock is taken, so the throw leaves neither a held lock nor a partial
    // record.
    if (!media || !media->sampleReference(decodeTime, table)) {
        char text[96];
        std::snprintf(text, sizeof text, "Error GetMediaSampleReference in MovieTrack %d", int(paramErr));
        throw VtBase::KryException(text);
    }
    // Capped by what the media reports: 5 asked with 3 in the table gives 3, and -1 gives 0.
    uint32_t count = uint32_t(std::min<int64_t>(table.sampleCount, std::max<long>(sampleCount, 0)));

    m_file->lock();
    FILE* stream = m_file->file();
    // Must precede the track's first sample record: recovery leaves out samples whose track has no
    // header yet.
    if (!m_headerWritten) {
        m_recoverable->writeRecoveryHeader(stream);
        m_headerWritten = true;
    }
    writeRecoveryLabel(stream, m_recoverable->sampleLabel());
    writeRecoveryU32(stream, trackId);
    // Only the first record carries the description, between track id and data offset; it is the
    // media's, not the caller's argument.
    if (!m_descriptionWritten) {
        m_recoverable->writeSampleDescription(table.description, stream);
        m_descriptionWritten = true;
    }
    writeRecoveryU64(stream, uint64_t(table.dataOffset));
    writeRecoveryU32(stream, table.dataSizePerSample);
    writeRecoveryU32(stream, uint32_t(table.decodeTime));
    writeRecoveryU32(stream, table.decodeDuration);
    writeRecoveryU64(stream, uint64_t(displayOffset));
    writeRecoveryU32(stream, count);
    for (auto& [bytes, size] : extras)
        std::fwrite(bytes, 1, size, stream);
    if (flush)
        m_file->flush();
    m_file->unlock();
}

} // namespace VtRenderLib
