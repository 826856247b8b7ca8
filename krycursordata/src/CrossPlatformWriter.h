// Creates cursor data files for writing.
#pragma once

#include "krycursordata/Writer.h"

#include <memory>
#include <string>

namespace KryCursorData {

class CrossPlatformWriter {
public:
    // A writer of a new (or emptied) file at the path. std::runtime_error naming the path and the
    // system's reason when the file cannot be created: a recording must not go on without its cursor.
    static std::unique_ptr<Writer> create(std::string const& path);
};

} // namespace KryCursorData
