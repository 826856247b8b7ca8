/*
 * Looks up each modifier's parameter by name and stops at the first one the clip lacks; a
 * description without modifiers suits any clip.
 */
#include "editor/core/mediafilters/EdgeTransitionFilter.h"

#include "actionlib/TransitionDescription.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

bool EdgeTransitionFilter::edgeTransitionDescriptionHasValidParametersForMedia(
    ZuMediaLib::TransitionDescription const& description,
    std::shared_ptr<VtMediaLib::Media const> const& media) {
    for (auto const& modifier : description)
        if (!media->paramWithName(modifier.parameterName()))
            return false;
    return true;
}

} // namespace VtEditor
