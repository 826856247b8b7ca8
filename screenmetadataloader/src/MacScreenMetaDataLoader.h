// This platform's loader of screen-recording side files: the recorder's stream data files through
// KryStreamData::BinaryReader and the cursor data file through libKryCursorData, every record a
// keyframe at its tick of the project's edit rate. It keeps no state, so any thread may call it at
// any time; each call builds and returns a parameter of its own.
#pragma once

#include "medialib/timeline/ScreenMetaDataLoader.h"

namespace ScreenMetaDataLoader_NS {

class MacScreenMetaDataLoader : public VtMediaLib::ScreenMetaDataLoader {
public:
    // "caretLocation" reads no file: one all-zero rectangle at tick 0. "recordingRegion" reads the
    // recording region file, whose header version is checked and which must hold a whole record.
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Rect<float>>>
    loadRects(std::string const& file, std::string const& name,
              std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
              std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    std::shared_ptr<VtMediaLib::Parameter<VtMediaLib::Point>>
    loadPoints(std::string const& file, std::string const& name,
               std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
               std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    // "keyboardAction" reads no file and has no keyframes; a record of 256 adds nothing.
    std::shared_ptr<VtMediaLib::Parameter<int>>
    loadInts(std::string const& file, std::string const& name,
             std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
             std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    std::shared_ptr<VtMediaLib::Parameter<std::list<VtMediaLib::Rect<float>>>>
    loadRectCollection(std::string const& file, std::string const& name,
                       std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                       std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    // Only "cursorOpacity", the constant 1.0; any other name throws std::runtime_error.
    std::shared_ptr<VtMediaLib::Parameter<double>>
    loadDoubles(std::string const& file, std::string const& name,
                std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadStrings(std::string const& file, std::string const& name,
                std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    // Values "<cursor data file name>:<image id>", which the cursor renderer finds the image by.
    std::shared_ptr<VtMediaLib::Parameter<std::string>>
    loadCursorImagePaths(std::string const& file, std::string const& name,
                         std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                         std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;
    // The opacity byte / 255.
    std::shared_ptr<VtMediaLib::Parameter<double>>
    loadCursorOpacity(std::string const& file, std::string const& name,
                      std::weak_ptr<const VtMediaLib::ThreadSafe> owner,
                      std::weak_ptr<const VtMediaLib::ProjectEditRate> editRate) const override;

    bool fileExists(std::string const& path) const override;
};

} // namespace ScreenMetaDataLoader_NS
