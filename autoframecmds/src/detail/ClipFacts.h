// What the zoom-and-pan code reads of a visual clip beyond its VisualMedia face: the screen
// metadata its kind carries (video and still clips of a file, and a clip joined with its sound), and
// its picture size. Read under the
// project's read lock by the model's own accessors; any thread that may read the model.
#pragma once

#include <memory>

namespace VtMediaLib {
class ScreenMetaData;
class VisualMedia;
} // namespace VtMediaLib

namespace AutoframeNS::detail {

// What the clip's metadata attribute holds: every video clip of a file holds an object (filled from
// side files for a recording), a still of a picture file none; a joined clip that of its picture part;
// null for the kinds without the attribute.
std::shared_ptr<VtMediaLib::ScreenMetaData const> screenMetaDataOf(VtMediaLib::VisualMedia const& clip);

struct PictureSize {
    float width;
    float height;
};
// The clip's size at clip time 0; VtMediaLibException for a clip kind without a picture size.
PictureSize pictureSizeAtStart(VtMediaLib::VisualMedia const& clip);

} // namespace AutoframeNS::detail
