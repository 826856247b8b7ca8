// Snapping of a range dragged along the timeline, with the guide lines over the tracks at each edge
// that snapped. Every timeline dragging code asks the timeline controller through this, never the
// snapper directly. Main thread only.
#pragma once

#include "editor/core/selection/SelectedObject.h"
#include "medialib/datatypes/Range.h"

#include <memory>
#include <vector>

namespace VtEditor {

class SnapLocationProvider;
class ZuSelectedObjects;

class SnapControllerInterface {
public:
    using Providers = std::vector<SnapLocationProvider*>;

    virtual ~SnapControllerInterface() = default;

    // The snapped start of the range. The first form snaps within 8 pixels at the current zoom; the
    // first two leave the selection's objects out (they are the ones dragged); the last does the
    // work. Command (4) in the modifiers, or snapping switched off, leaves the range where it is.
    virtual long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long modifiers, std::shared_ptr<ZuSelectedObjects> const& selection,
                                        bool ignorePlayhead, Providers const& providers) = 0;
    virtual long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long long thresholdTicks, long modifiers,
                                        std::shared_ptr<ZuSelectedObjects> const& selection,
                                        bool ignorePlayhead, Providers const& providers) = 0;
    virtual long long snapRangeToGuides(VtMediaLib::Range<long long> const& range, long long time,
                                        long long thresholdTicks, long modifiers,
                                        SelectedObjectSet const& excluded, bool ignorePlayhead,
                                        Providers const& providers) = 0;
    // When a drag ends or leaves the timeline.
    virtual void hideGuides() = 0;
};

} // namespace VtEditor
