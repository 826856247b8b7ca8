/*
 * Reads the clip's speed flag through ClipSpeedUtil and accepts the clip while the flag is false.
 */
#include "editor/core/mediafilters/ClipSpeedFilter.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"

namespace VtEditor {

bool ClipSpeedFilter::acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const {
    return !ClipSpeedUtil::clipSpeedAttributeForMedia(media)->value();
}

} // namespace VtEditor
