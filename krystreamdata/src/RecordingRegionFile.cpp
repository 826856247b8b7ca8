/*
 * Stores one rectangle as a stream data file of a single record and reads it back, leaving the
 * byte layout to the shared stream data code. The writer answers a failure with false, while the
 * reader throws with the path in the message.
 */
#include "krystreamdata/RecordingRegionFile.h"

#include "krystreamdata/StreamDataFormat.h"
#include "krystreamdata/StreamDataWriter.h"
#include "vtbase/KryException.h"

#include <fstream>

namespace KryStreamData {

bool writeRecordingRegionFile(std::string const& path, CGRect const& area) {
    StreamDataWriter<CGRect> writer;
    // The chain stops at the first step that fails. The flush is part of it because a write error
    // may show only then, and close() returns nothing.
    bool const written = writer.open(path, 0.0) && writer.append(0.0, area) && writer.flush();
    writer.close();
    return written;
}

StreamData<CGRect> readRecordingRegionFile(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw VtBase::KryException("cannot open the recording region file " + path);
    detail::StreamDataHeader header;
    StreamData<CGRect> data;
    if (detail::readStreamDataHeader(in, &header)) {
        // A headerless file has version 0, so the number is compared only when a header was found.
        if (header.present && header.version != StreamDataVersion)
            throw VtBase::KryException("the recording region file " + path + " has version " +
                                       std::to_string(header.version) + ", which this program cannot read");
        data.startTime = header.startTime;
        detail::readStreamDataRecords(in, &data);
    }
    // Also reached when the header could not be read, since no record has been added then.
    if (data.records.empty())
        throw VtBase::KryException("the recording region file " + path + " is cut short");
    return data;
}

} // namespace KryStreamData
