/*
 * Gathers the visited clips and the last visited region, and builds a clipping from them on
 * request. Clips win over a region whenever there are any, and a region without tracks yields no
 * clipping.
 */
#include "editor/core/operations/SelectedObjectCopier.h"

#include "actionlib/ZuProject.h"
#include "editor/core/selection/SelectedRegion.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

void SelectedObjectCopier::operator()(std::shared_ptr<SelectedRegion const> region) {
    m_regionRange = region->range();
    m_regionTracks = region->tracks();
}

std::shared_ptr<VtMediaLib::Clipping> SelectedObjectCopier::clipping() const {
    auto const timeline = project()->timeline();
    if (!m_clips.empty())
        return std::make_shared<VtMediaLib::Clipping>(timeline, m_clips, std::string());
    if (!m_regionTracks.empty()) {
        VtMediaLib::Clipping::TrackSet const tracks(m_regionTracks.begin(), m_regionTracks.end());
        return std::make_shared<VtMediaLib::Clipping>(timeline, m_regionRange, tracks, std::string(), false);
    }
    return {};
}

void SelectedObjectCopiableTester::operator()(std::shared_ptr<VtMediaLib::Media const> clip) {
    // A clip on no track leaves the verdict as it stands instead of clearing it, so another
    // selected object can still enable the command.
    if (clip->parentTrack().lock())
        setIsValid(true);
}

void SelectedObjectCopiableTester::operator()(std::shared_ptr<SelectedRegion const> region) {
    if (!region->isEmpty())
        setIsValid(true);
}

} // namespace VtEditor
