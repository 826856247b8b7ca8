// "recordingregion.dat": the area of the screen a recording took, as a stream data file of one
// record (time stamp 0.0 and the rectangle). Written with the stream data header, whose version
// the reader checks; a file of the older form, the bare record without a header, still reads. Any
// thread.
#pragma once

#include "krystreamdata/CaptureGeometry.h"
#include "krystreamdata/StreamDataReader.h"

#include <string>

namespace KryStreamData {

// False when the file cannot be created or written whole.
bool writeRecordingRegionFile(std::string const& path, CGRect const& area);

// The start time and every whole record. KryException naming the path when the file cannot be
// opened, has a header of a version this reader does not know, or ends before its first record
// is whole.
StreamData<CGRect> readRecordingRegionFile(std::string const& path);

} // namespace KryStreamData
