/*
 * Finds out whether a stream starts with the header or directly with a record, takes the start
 * time from the matching place and leaves the position at the first record, where the record loop
 * goes on.
 */
#include "krystreamdata/StreamDataReader.h"

#include "krystreamdata/StreamDataFormat.h"

#include <cstring>

namespace KryStreamData::detail {

bool readStreamDataHeader(std::istream& in, StreamDataHeader* header) {
    char head[StreamDataMagicLength] = {};
    in.read(head, sizeof head);
    header->present = in && std::memcmp(head, StreamDataMagic, StreamDataMagicLength) == 0;
    // A file of fewer than five bytes has failed the stream by now, and a failed stream would not
    // carry out the seeks below.
    in.clear();
    header->version = 0;
    if (header->present) {
        in.seekg(std::streamoff(StreamDataVersionOffset), std::ios::beg);
        binaryRead(in, &header->version);
    } else {
        // A headerless file starts with its first record, whose time stamp is also the start time.
        in.seekg(0, std::ios::beg);
    }
    in.read(reinterpret_cast<char*>(&header->startTime), sizeof header->startTime);
    if (!in)
        return false;
    // The time stamp just read belongs to the first record, so the stream goes back for the record
    // loop to read it again.
    if (!header->present)
        in.seekg(0, std::ios::beg);
    return bool(in);
}

bool readStreamDataHeader(std::istream& in, double* startTime) {
    StreamDataHeader header;
    bool const read = readStreamDataHeader(in, &header);
    *startTime = header.startTime;
    return read;
}

} // namespace KryStreamData::detail
