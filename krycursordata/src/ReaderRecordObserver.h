// Receives the records of a cursor data file in file order while a reader reads it: when the
// cursor image with that id was current and how opaque the cursor was drawn (0 to 255).
#pragma once

#include "krycursordata/TimeStamp.h"

#include <cstdint>

namespace KryCursorData {

class ReaderRecordObserver {
public:
    virtual ~ReaderRecordObserver() = default;
    virtual void handleRecord(TimeStamp const& timeStamp, std::uint64_t cursorImageId,
                              std::uint8_t opacity) = 0;
};

} // namespace KryCursorData
