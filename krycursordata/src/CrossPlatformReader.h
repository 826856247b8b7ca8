// Opens cursor data files for reading.
#pragma once

#include "krycursordata/Reader.h"

#include <memory>
#include <string>

namespace KryCursorData {

class CrossPlatformReader {
public:
    // A reader of the file; null when the file cannot be opened. A file that opens but is not a
    // cursor data file gives a reader whose format() is 0.
    static std::unique_ptr<Reader> create(std::string const& path);
};

} // namespace KryCursorData
