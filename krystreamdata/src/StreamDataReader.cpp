#include "krystreamdata/StreamDataReader.h"

#include <cstring>

namespace KryCapture::detail {

bool readStreamDataHeader(std::istream& in, double* startTime) {
    char head[5] = {};
    in.read(head, sizeof head);
    bool const hasHeader = in && std::memcmp(head, "bnfh\0", 5) == 0;
    in.clear();
    // A headerless file starts with its first record, whose time stamp is also the start time.
    in.seekg(hasHeader ? 12 : 0, std::ios::beg);
    in.read(reinterpret_cast<char*>(startTime), sizeof *startTime);
    if (!in)
        return false;
    if (!hasHeader)
        in.seekg(0, std::ios::beg);
    return bool(in);
}

} // namespace KryCapture::detail
