// The extents of a visual clip on the canvas at its first tick, which the slide
// edge functions need to move a clip just beyond the canvas's edge. Free
// functions without state; callers may read the model (the clip's accessors
// take the project's read lock themselves).
#pragma once

#include <memory>

namespace VtMediaLib {

class VisualMedia;

namespace MixerXSlideFuncUtil {

// Largest minus smallest x of the right-cropped clip's corners after its
// transform at time 0. VtMediaLibException for an empty clip pointer or a
// clip that does not expose its placement (VisualMediaGeometrySource).
double calcMediaBeginWidth(std::shared_ptr<VisualMedia const> const& media);
// The same along y, with the bottom crop.
double calcMediaBeginHeight(std::shared_ptr<VisualMedia const> const& media);

} // namespace MixerXSlideFuncUtil

} // namespace VtMediaLib
