/*
 * Stateless helpers that read the canvas context and turn it into what a state needs: clips,
 * values at a clip's own time, or a filter. Nothing is cached between calls, so each answer
 * reflects the context at that moment; only the filter carries a copy of the selection away with
 * it.
 */
#include "editor/core/preview/states/CanvasStateUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/core/preview/PreviewControllerStateInfo.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewUtil.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/VisualMedia.h"

#include <algorithm>
#include <set>

namespace VtEditor {

namespace CanvasStateUtil {

std::shared_ptr<PreviewMedia const> topMostPreviewMediaAt(PreviewControllerStateInfo& info,
                                                          Point const& pos) {
    // Held in a local so that the raw pointer passed below stays valid throughout the call.
    auto const renderer = info.preview();
    // The casts drop the fraction of the offsets towards zero: 12.7 becomes 12 and -12.7 becomes
    // -12.
    return PreviewUtil::topMostPreviewMediaAtWindowPt(
        info.objectFactory(), pos, info.timeline(), PreviewUtil::mixerForProject(info.project()),
        info.currentTime(), info.viewport(), info.scale(), static_cast<int>(info.offsetX()),
        static_cast<int>(info.offsetY()), renderer.get());
}

std::list<VisualPreviewMedia> selectedVisualPreviewMedia(PreviewControllerStateInfo& info) {
    std::list<VisualPreviewMedia> list;
    // Items whose media is not visual are left out, so the list can be shorter than the selection,
    // or empty.
    for (auto const& media : info.selectedObjects()->selectedPreviewMediaList(info.objectFactory(), true))
        if (auto visual = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(media->media()))
            list.emplace_back(media, std::move(visual));
    return list;
}

bool changeAllKeyFrames(PreviewControllerStateInfo& info) {
    auto const value = info.changeAllKeyFrames();
    return value && value->value;
}

long long localTime(VtMediaLib::Media const& clip, long long time) {
    // With a clip starting at 100, time 130 gives 30; a time before the start gives a negative
    // result.
    return time - clip.trackRange().start();
}

VtMediaLib::Point vectorValueAt(VtMediaLib::VisualMedia const& clip,
                                std::shared_ptr<VtMediaLib::VectorParam const> const& vector,
                                long long local) {
    VtMediaLib::SafeRational const t(local);
    double values[3] = {};
    // A two-dimensional vector leaves z at 0, and components past the third are ignored.
    int const count = std::min(3, vector->numDimensions());
    for (int i = 0; i < count; ++i)
        values[i] = clip.parameterValueAtTime(vector->at(i), t);
    return VtMediaLib::Point(values[0], values[1], values[2]);
}

std::function<bool(std::shared_ptr<VtMediaLib::VisualMedia const> const&)>
isNotSelectedFilter(PreviewControllerStateInfo& info) {
    // Holds shared pointers, so the selected clips stay alive as long as the filter does.
    std::set<std::shared_ptr<VtMediaLib::Media const>> selected;
    for (auto const& clip : info.selectedObjects()->selectedMediaList(true))
        selected.insert(clip);
    // The set moves into the function, which needs neither the context nor the selection
    // afterwards.
    return [selected = std::move(selected)](std::shared_ptr<VtMediaLib::VisualMedia const> const& clip) {
        return selected.count(std::static_pointer_cast<VtMediaLib::Media const>(clip)) == 0;
    };
}

} // namespace CanvasStateUtil

} // namespace VtEditor
