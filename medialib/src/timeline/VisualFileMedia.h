// The record of which file, and which track of it, a file-backed picture clip shows: either an
// imported Source and a track number, or a bare file name. Owned by exactly one clip (copies of
// the clip get copies of the record); never changes after construction. Its accessors take the
// project's read lock and may be called from any thread allowed to read the model.
#pragma once

#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/VtObject.h"
#include "medialib/timeline/FileRepresentation.h"
#include "medialib/timeline/detail/SourceLink.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class ReadWriteMutex;
class Source;
class ThreadSafe;

class VisualFileMedia : public VtObject, public FileRepresentation {
public:
    // A track of an imported file, which the record does not keep alive (its copies do).
    VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::shared_ptr<Source const> source,
                    unsigned trackNumber);
    // A file known by its path only; the picture rectangle is not kept.
    VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::string fileName, Rect<float> const& rect,
                    unsigned trackNumber);
    // Shares the source and keeps it alive.
    VisualFileMedia(VisualFileMedia const& other);
    VisualFileMedia& operator=(VisualFileMedia const&) = delete;
    ~VisualFileMedia() override;

    std::string description() const override;
    // A copy the caller owns.
    virtual VisualFileMedia* clone() const;

    // The track's own file from the source's statistics, or the container when the track has none
    // (IndexException for a track the statistics do not have); the stored name without a source.
    std::string fileName() const override;
    // The source's main file; the stored name without a source.
    std::string containerFileName() const override;

    // Empty for a record made from a file name (or once an unowned source is gone).
    std::shared_ptr<Source const> source() const;
    unsigned trackNumber() const;

private:
    // The project's lock; DanglingWeakPtrException once the project is gone.
    ReadWriteMutex& mutex() const;

    std::weak_ptr<ThreadSafe const> m_lock;
    std::string m_fileName;
    unsigned m_trackNumber;
    SourceLink m_source;
};

} // namespace VtMediaLib
