// Settles a media file of a document that is not where the document says: the answer is the path to
// use instead, or the empty text to leave the source without media. Also hears of a file that is
// there but does not read as a medium; its source stays without media. Supplied by whoever reads a
// document and borrowed by its Parser; asked on the parse's thread.
#pragma once

#include "vtlog/Log.h"

#include <string>

namespace VtMediaLib {

class MissingFileHandler {
public:
    MissingFileHandler() {}
    virtual ~MissingFileHandler() = default;

    virtual std::string handleMissingFile(std::string const& path) = 0;
    // `reason` says in words why the file cannot be read ("the file is empty"). The source is loaded
    // offline from the document's facts whatever the handler does; by default the log says so.
    virtual void handleUnreadableFile(std::string const& path, std::string const& reason) {
        VtLog::warn("The media file ", path, " cannot be read (", reason, "); its source stays offline");
    }
};

} // namespace VtMediaLib
