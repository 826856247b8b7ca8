/*
 * Reaches the captions through a cast, so a null clip or one of another type is turned down before
 * keyframes are counted.
 */
#include "editor/core/mediafilters/CaptionableFilter.h"

#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"

namespace VtEditor {

bool CaptionableFilter::acceptsMedia(std::shared_ptr<VtMediaLib::Media const> const& media) const {
    auto const captionable = std::dynamic_pointer_cast<VtMediaLib::CaptionableMedia const>(media);
    return captionable && captionable->captions()->numKeyFrames() == 0;
}

} // namespace VtEditor
