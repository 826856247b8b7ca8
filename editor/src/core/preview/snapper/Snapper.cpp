/*
 * Supplies the snap targets that the canvas itself offers, derived from the timeline's size.
 */
#include "editor/core/preview/snapper/Snapper.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Timeline.h"

namespace VtEditor {

std::vector<VtMediaLib::Point> Snapper::canvasTargets(VtMediaLib::Timeline const& timeline) {
    float const width = timeline.attributeWidth()->value();
    float const height = timeline.attributeHeight()->value();
    // A 1920 by 1080 canvas gives (0, 0), (960, 540) and (-960, -540).
    return {VtMediaLib::Point(0, 0, 0), VtMediaLib::Point(width * 0.5f, height * 0.5f, 0),
            VtMediaLib::Point(width * -0.5f, height * -0.5f, 0)};
}

} // namespace VtEditor
