// Where the recorded mouse cursor of a screen recording lies in the clip's picture and in the
// texels of an effect pass. Reads model values: the caller holds the project's read lock.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Parametric;
class ScreenMetaDataProvider;
} // namespace VtMediaLib

namespace VtRenderLib {

class TextureEffectParams;

namespace CursorUtil {

// The cursor relative to the recording region; with flip, y counted from the region's bottom.
VtMediaLib::Point calcCursorVideoLocation(VtMediaLib::Parametric const& parametric,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          VtMediaLib::SafeRational time, bool flip);

// The cursor in texels of an effect's input picture: the clip position moved by the clip's crop
// and brought into the pass's scale and offset.
VtMediaLib::Point calcCursorVideoLocation(std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
                                          VtMediaLib::ScreenMetaDataProvider const& provider,
                                          TextureEffectParams const& params, VtMediaLib::SafeRational time);

// Whether the recorded cursor (its z left out) lies elsewhere at t2 than at t1; false for a
// recording without cursor positions.
bool hasCursorLocationChanged(VtMediaLib::Parametric const& parametric,
                              VtMediaLib::ScreenMetaDataProvider const& provider, VtMediaLib::RationalTime t1,
                              VtMediaLib::RationalTime t2);

} // namespace CursorUtil

} // namespace VtRenderLib
