/*
 * Tests a clip in two stages: a dispatcher reports its picture and sound parts for matching
 * against the project's bins, then each animated parameter is looked up on the clip. The second
 * stage is static and can be used without a filter.
 */
#include "editor/core/mediafilters/ActionFilter.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

ActionFilter::ActionFilter(ZuMediaLib::ActionDescription const& description,
                           std::shared_ptr<ZuMediaLib::ActionBin const> actionBin,
                           std::shared_ptr<ZuMediaLib::ZuProject> project)
    : m_description(description), m_actionBin(std::move(actionBin)), m_project(std::move(project)) {}

bool ActionFilter::acceptsMedia(std::shared_ptr<Media const> const& media) const {
    AudioOrVideoMediaDispatcher parts;
    media->receiveDispatcher(&parts);
    // Bins are compared by pointer, so an equal copy does not fit. A clip with both parts fits
    // either bin.
    bool const binFits = (parts.visualMedia && m_actionBin == m_project->actionBin()) ||
                         (parts.audioMedia && m_actionBin == m_project->audioActionBin());
    return binFits &&
           actionDescriptionHasValidParametersForUnifiedMedia(m_description, media, m_project->timeline());
}

bool ActionFilter::actionDescriptionHasValidParametersForUnifiedMedia(
    ZuMediaLib::ActionDescription const& description, std::shared_ptr<Media const> const& media,
    std::shared_ptr<Timeline const> const&) {
    // A null parameter and one of another value type both cast to null, so either refuses the clip
    // at the first mismatch.
    for (auto const& range : description)
        if (!std::dynamic_pointer_cast<Parameter<double> const>(media->paramWithName(range.parameterName())))
            return false;
    return true;
}

} // namespace VtEditor
