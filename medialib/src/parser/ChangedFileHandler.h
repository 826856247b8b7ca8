// Settles a media file that changed since the document was written: true uses the file as it is now,
// false leaves the source without media. Supplied by whoever reads a document and borrowed by its
// Parser; asked on the parse's thread.
#pragma once

#include <string>

namespace VtMediaLib {

class MediaFileStats;

class ChangedFileHandler {
public:
    ChangedFileHandler() {}
    virtual ~ChangedFileHandler() = default;

    // `recorded` are the statistics the document holds for the file, `current` those of the file now.
    virtual bool handleChangedFile(std::string const& path, MediaFileStats const* recorded,
                                   MediaFileStats const* current) = 0;
};

} // namespace VtMediaLib
