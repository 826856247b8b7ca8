// Settles a media file of a document that is not where the document says: the answer is the path to
// use instead, or the empty text to leave the source without media. Supplied by whoever reads a
// document and borrowed by its Parser; asked on the parse's thread.
#pragma once

#include <string>

namespace VtMediaLib {

class MissingFileHandler {
public:
    MissingFileHandler() {}
    virtual ~MissingFileHandler() = default;

    virtual std::string handleMissingFile(std::string const& path) = 0;
};

} // namespace VtMediaLib
