// The first steps every cursor effect takes: whether there is a recorded cursor to follow, and
// where it is in the texels of the pass. Rendering thread, under the project's read lock.
#pragma once

#include "medialib/datatypes/Point.h"

#include <memory>
#include <optional>

namespace VtMediaLib {
class Parametric;
class ScreenMetaDataProvider;
} // namespace VtMediaLib

namespace VtRenderLib {

class TextureEffectParams;

class CursorEffectLocation {
public:
    // Empty when the clip has no metadata (reported on standard error as
    // "In <effectClass>::applyEffect screenMetaDataProvider is NULL!") or no recorded cursor
    // positions (quietly): the effect then leaves the picture as it is. time in clip ticks.
    static std::optional<VtMediaLib::Point>
    find(char const* effectClass, std::shared_ptr<VtMediaLib::Parametric const> const& parametric,
         std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> const& provider,
         TextureEffectParams const& params, long long time);
};

} // namespace VtRenderLib
