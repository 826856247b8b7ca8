// What a clip that stands for one track of a media file says about its files: the file holding
// the track's pictures and the imported file as a whole (the same file unless the track lives in
// a file of its own). Implemented by the file-backed clips and their file records; any thread
// allowed to read the model may ask.
#pragma once

#include <string>

namespace VtMediaLib {

class FileRepresentation {
public:
    virtual ~FileRepresentation() = default;

    // UTF-8 paths.
    virtual std::string fileName() const = 0;
    virtual std::string containerFileName() const = 0;
};

} // namespace VtMediaLib
