// How each kind of side-stream sample is laid out in a stream data file: machine byte order,
// count-prefixed lists and texts. Writers and readers of those files share these.
#pragma once

#include "krystreamdata/CaptureGeometry.h"
#include "krystreamdata/DirtyRectArray.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace KryStreamData {

void writePayload(std::ostream& out, int32_t value);
void writePayload(std::ostream& out, CGPoint const& value);
void writePayload(std::ostream& out, CGRect const& value);
void writePayload(std::ostream& out, DirtyRectArray const& value);
void writePayload(std::ostream& out, std::string const& value);

// The most rectangles one changed-rectangle record may hold; more means the file is damaged.
constexpr int32_t MaxRectsPerRecord = 1000;

// Each reads one payload at the stream's position; a stream that ends inside it is left failed.
void binaryRead(std::istream& in, int32_t* value);
void binaryRead(std::istream& in, CGPoint* value);
void binaryRead(std::istream& in, CGRect* value);
// A count outside 0..MaxRectsPerRecord is reported on standard output, nothing more of the record is
// read, the array is left as it was and the answer is false.
bool binaryRead(std::istream& in, DirtyRectArray* value);
// Appends the text to what the string holds.
void binaryRead(std::istream& in, std::string* value);

} // namespace KryStreamData
