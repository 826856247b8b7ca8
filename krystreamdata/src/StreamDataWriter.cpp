/*
 * Lays down the stream data header: 4 + 4 + 4 + 8 = 20 bytes.
 */
#include "krystreamdata/StreamDataWriter.h"

#include "krystreamdata/StreamDataFormat.h"

namespace KryStreamData::detail {

void writeStreamDataHeader(std::ostream& out, double startTime) {
    // Only the four letters are written; the fifth byte of the magic is the first byte of the zero
    // that follows.
    out.write(StreamDataMagic, 4);
    writePayload(out, int32_t(0));
    writePayload(out, StreamDataVersion);
    out.write(reinterpret_cast<char const*>(&startTime), sizeof startTime);
}

} // namespace KryStreamData::detail
