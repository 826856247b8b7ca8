// A reader of one cursor data file, made by CrossPlatformReader::create and owned by its caller;
// the file stays open while the reader lives. One thread at a time.
#pragma once

#include "krycursordata/CursorData.h"
#include "krycursordata/ReaderRecordObserver.h"

#include <cstdint>
#include <memory>

namespace KryCursorData {

class Reader {
public:
    virtual ~Reader() = default;

    // The file's format word; 0 when the file is not a cursor data file. The file is usable, and
    // carries opacity, when both its lowest and its highest byte are non-zero.
    virtual std::uint32_t format() const = 0;
    // Calls the observer once per whole record, in file order. A file cut short (a recorder that
    // was killed) ends quietly after its last whole record; a file that is not a cursor data file,
    // or holds something no writer writes, throws std::runtime_error with the path.
    virtual void read(ReaderRecordObserver& observer) = 0;
    // The image stored for the id; empty when the file holds none. Throws as read does.
    virtual std::shared_ptr<CursorData> cursorData(std::uint64_t cursorImageId) = 0;
};

} // namespace KryCursorData
