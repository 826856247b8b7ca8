// The record of which file, and which track of it, a file-backed picture clip shows: either an
// imported Source and a track number, or a bare file name. Owned by exactly one clip (copies of
// the clip get copies of the record); never changes after construction. Its accessors take the
// project's read lock and may be called from any thread allowed to read the model.
#pragma once

#include <memory>
#include <string>

#include "datatypes/Rect.h"
#include "datatypes/VtObject.h"
#include "timeline/FileRepresentation.h"

namespace VtMediaLib {

class ReadWriteMutex;
class Source;
class ThreadSafe;

class VisualFileMedia : public VtObject, public FileRepresentation {
public:
    // A track of an imported file.
    VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::shared_ptr<Source const> source, unsigned trackNumber);
    // A file known by its path only; the picture rectangle is not kept.
    VisualFileMedia(std::weak_ptr<ThreadSafe const> lock, std::string fileName, Rect<float> const& rect,
                    unsigned trackNumber);
    // Shares the source.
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

    // Empty for a record made from a file name.
    std::shared_ptr<Source const> source() const;
    unsigned trackNumber() const;

private:
    // The project's lock; DanglingWeakPtrException once the project is gone.
    ReadWriteMutex& mutex() const;

    std::weak_ptr<ThreadSafe const> m_lock;
    std::string m_fileName;
    unsigned m_trackNumber;
    std::shared_ptr<Source const> m_source;
};

} // namespace VtMediaLib
