/*
 * Looks up the editor's mixer by its one fixed name, starting from a timeline or from a project.
 */
#include "editor/core/application/Veltrano.h"

#include "medialib/project/Project.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

std::string const Veltrano::s_unifiedMixerName = "UnifiedMixer";

std::string Veltrano::unifiedMixerName() {
    return s_unifiedMixerName;
}

std::shared_ptr<VtMediaLib::Mixer const>
Veltrano::unifiedMixerForTimeline(std::shared_ptr<VtMediaLib::Timeline const> const& timeline) {
    // Passing on a missing timeline as an empty result lets callers test just the mixer.
    if (!timeline)
        return {};
    return timeline->mixer(s_unifiedMixerName);
}

std::shared_ptr<VtMediaLib::Mixer const>
Veltrano::unifiedMixer(std::shared_ptr<VtMediaLib::Project const> const& project) {
    // The project must not be null, as it is dereferenced here; a project without a timeline gives
    // an empty pointer.
    return unifiedMixerForTimeline(project->timeline());
}

} // namespace VtEditor
