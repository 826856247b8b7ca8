// The small value types the movie writer passes around: four-character codes, time records and
// track matrices. Plain values; any thread.
#pragma once

#include <array>
#include <cstdint>

namespace VtRenderLib {

using OSType = uint32_t;
using TimeValue = int32_t;
using TimeScale = int32_t;
using OSErr = int16_t;
using OSStatus = int32_t;

constexpr OSType fourCharCode(char const (&s)[5]) {
    return OSType(uint8_t(s[0])) << 24 | OSType(uint8_t(s[1])) << 16 | OSType(uint8_t(s[2])) << 8 |
           OSType(uint8_t(s[3]));
}

constexpr OSStatus noErr = 0;
constexpr OSStatus paramErr = -50;
constexpr OSStatus fnfErr = -43;
constexpr OSStatus memFullErr = -108;

// Media sample flags: a sample that is not a key frame carries kMediaSampleNotSync.
constexpr uint32_t kMediaSampleNotSync = 0x1;

// A time with its scale; the writer always passes a null time base.
struct TimeRecord {
    int64_t value = 0;
    TimeScale scale = 0;
    void* base = nullptr;
};

// A track's 3 x 3 matrix in row order: the first two of each row are 16.16 fixed point, the third 2.30.
struct MatrixRecord {
    std::array<int32_t, 9> matrix = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};
};

// The reference type that makes a text track the chapter list of a video track.
constexpr OSType kTrackReferenceChapterList = fourCharCode("chap");

} // namespace VtRenderLib

namespace VtRenderLib {

// The record's value in another scale, truncated toward zero: a converted duration never reaches
// past the media it measures.
inline TimeRecord ConvertTimeScale(TimeRecord const& record, TimeScale newScale) {
    if (record.scale == newScale || record.scale == 0)
        return {record.value, newScale, nullptr};
    return {int64_t(__int128(record.value) * newScale / record.scale), newScale, nullptr};
}

} // namespace VtRenderLib
