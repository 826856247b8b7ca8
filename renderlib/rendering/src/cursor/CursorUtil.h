// Where the recorded cursor is in a screen recording's picture: in the clip's pixels (for the
// cursor renderer) or in the texels of an effect pass (for the cursor effects), and whether it
// moved between two times (for the temporal observers). Stateless; called on the rendering thread
// under the project's read lock.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Parametric;
class ScreenMetaDataProvider;
} // namespace VtMediaLib

namespace VtRenderLib {

class TextureEffectParams;

class CursorUtil {
public:
    // In the texels of the effect's output: the position in clip pixels (y upwards unless the
    // picture is stored top row first), moved by the clip's crop and scaled and shifted as the
    // effect passes before this one changed the picture. time is a clip time in ticks.
    static VtMediaLib::Point calcCursorVideoLocation(VtMediaLib::Parametric const& media,
                                                     VtMediaLib::ScreenMetaDataProvider const& provider,
                                                     TextureEffectParams const& params,
                                                     VtMediaLib::SafeRational time);
    // In clip pixels from the recording region's corner; flip turns y upwards (region height - y).
    static VtMediaLib::Point calcCursorVideoLocation(VtMediaLib::Parametric const& media,
                                                     VtMediaLib::ScreenMetaDataProvider const& provider,
                                                     VtMediaLib::SafeRational time, bool flip);
    // False for a recording without cursor positions.
    static bool hasCursorLocationChanged(VtMediaLib::ScreenMetaDataProvider const& provider,
                                         VtMediaLib::SafeRational time1, VtMediaLib::SafeRational time2);
};

} // namespace VtRenderLib
