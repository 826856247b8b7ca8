// Reads the side data files of a screen recording into keyframed parameters. The
// application installs one loader for the whole process (ScreenMetaData::setLazyLoader)
// and keeps it alive; the model calls it, without a lock of its own, on first use of a stream.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/parameters/Parameter.h"

#include <list>
#include <memory>
#include <string>

namespace VtMediaLib {

class ThreadSafe;
class ProjectEditRate;

class ScreenMetaDataLoader {
public:
    virtual ~ScreenMetaDataLoader() = default;

    // Each load returns a parameter (never null) named `name`, guarded by `owner`, with its
    // keyframe times in ticks of `editRate`. A file that cannot be read is reported by throwing
    // an exception derived from std::exception.
    virtual std::shared_ptr<Parameter<Rect<float>>>
    loadRects(std::string const& file, std::string const& name, std::weak_ptr<const ThreadSafe> owner,
              std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<Point>>
    loadPoints(std::string const& file, std::string const& name, std::weak_ptr<const ThreadSafe> owner,
               std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<int>> loadInts(std::string const& file, std::string const& name,
                                                     std::weak_ptr<const ThreadSafe> owner,
                                                     std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<std::list<Rect<float>>>>
    loadRectCollection(std::string const& file, std::string const& name,
                       std::weak_ptr<const ThreadSafe> owner,
                       std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    // Part of the interface for completeness; no stream reads doubles this way.
    virtual std::shared_ptr<Parameter<double>>
    loadDoubles(std::string const& file, std::string const& name, std::weak_ptr<const ThreadSafe> owner,
                std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<std::string>>
    loadStrings(std::string const& file, std::string const& name, std::weak_ptr<const ThreadSafe> owner,
                std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<std::string>>
    loadCursorImagePaths(std::string const& file, std::string const& name,
                         std::weak_ptr<const ThreadSafe> owner,
                         std::weak_ptr<const ProjectEditRate> editRate) const = 0;
    virtual std::shared_ptr<Parameter<double>>
    loadCursorOpacity(std::string const& file, std::string const& name, std::weak_ptr<const ThreadSafe> owner,
                      std::weak_ptr<const ProjectEditRate> editRate) const = 0;

    // Whether anything (a folder too) exists at the path; false for an empty path.
    virtual bool fileExists(std::string const& path) const = 0;
};

} // namespace VtMediaLib
