/*
 * Turns sample values into bytes and back, field by field, with no padding between the fields. The
 * two number templates move the raw bytes, and the overloads built on them fix the order of the
 * fields, which must stay the same for writing and reading. Failures are left in the stream's
 * state, for the caller to test.
 */
#include "krystreamdata/StreamDataPayload.h"

#include "vtlog/Log.h"

#include <algorithm>
#include <array>
#include <iostream>

namespace KryStreamData {

namespace {

template <typename Number> void put(std::ostream& out, Number value) {
    out.write(reinterpret_cast<char const*>(&value), sizeof value);
}

template <typename Number> void get(std::istream& in, Number* value) {
    in.read(reinterpret_cast<char*>(value), sizeof *value);
}

} // namespace

void writePayload(std::ostream& out, int32_t value) {
    put(out, value);
}

void writePayload(std::ostream& out, CGPoint const& value) {
    put(out, value.x);
    put(out, value.y);
}

void writePayload(std::ostream& out, CGRect const& value) {
    put(out, value.x);
    put(out, value.y);
    put(out, value.width);
    put(out, value.height);
}

// A count of 2 is followed by two rectangles of four numbers each. The reader accepts no count
// above MaxRectsPerRecord.
void writePayload(std::ostream& out, DirtyRectArray const& value) {
    put(out, value.count);
    for (int32_t i = 0; i < value.count; ++i)
        writePayload(out, value.rects[size_t(i)]);
}

void writePayload(std::ostream& out, std::string const& value) {
    put(out, static_cast<int32_t>(value.size()));
    out.write(value.data(), std::streamsize(value.size()));
}

void binaryRead(std::istream& in, int32_t* value) {
    get(in, value);
}

void binaryRead(std::istream& in, CGPoint* value) {
    get(in, &value->x);
    get(in, &value->y);
}

void binaryRead(std::istream& in, CGRect* value) {
    get(in, &value->x);
    get(in, &value->y);
    get(in, &value->width);
    get(in, &value->height);
}

bool binaryRead(std::istream& in, DirtyRectArray* value) {
    int32_t count = 0;
    get(in, &count);
    // Tested before the range, so that a stream which simply ended causes no warning about a
    // corrupt count.
    if (!in)
        return false;
    if (count < 0 || count > MaxRectsPerRecord) {
        VtLog::warn("BinaryReader - file says there are ", count,
                    " rects, so it's probably corrupt. Skipping this set of data ...");
        return false;
    }
    // Sized only once the count has passed the check, so a damaged count can neither change the
    // array nor ask for a huge one.
    value->resize(count);
    for (int32_t i = 0; i < count; ++i)
        binaryRead(in, &value->rects[size_t(i)]);
    // Also true when the stream ended among the rectangles; readRecordPayload tests the stream's
    // state as well.
    return true;
}

void binaryRead(std::istream& in, std::string* value) {
    int32_t length = 0;
    get(in, &length);
    // A length of zero is an empty text and leaves the stream good, so the record still counts as
    // whole.
    if (!in || length <= 0)
        return;
    // In pieces, so that a damaged length costs no more memory than the file really holds.
    std::array<char, 65536> piece{};
    auto remaining = static_cast<std::streamsize>(length);
    // A length of 70000 is read as 65536 bytes and then 4464.
    while (remaining > 0 && in) {
        std::streamsize const wanted = std::min<std::streamsize>(remaining, std::streamsize(piece.size()));
        in.read(piece.data(), wanted);
        // In a text that is cut short gcount() is less than wanted: the bytes that were there are
        // kept, and the failed stream ends the loop.
        value->append(piece.data(), size_t(in.gcount()));
        remaining -= wanted;
    }
}

} // namespace KryStreamData
