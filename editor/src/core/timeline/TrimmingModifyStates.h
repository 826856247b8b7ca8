// Edge trims of the selected clips during one handle drag: each move puts every selected clip's
// dragged edge at the edge's place when the drag began plus the mouse's distance from the press
// point, so dragging back to the press point restores every edge. A growing end stops at the next
// clip of its track, a growing start at the previous clip and at tick 0; the model's own limits hold
// and a trim never leaves a clip shorter than four pixels at the current zoom. The edge of the
// pressed clip snaps to the timeline's guides. All trims of a drag are one undo step; model errors of
// a trim are swallowed (the drag goes on). Main thread only.
#pragma once

#include "editor/core/timeline/ModifyEndState.h"

namespace VtEditor {

class TrimmingModifyEndState : public ModifyEndState {
public:
    // The leading clip may be empty (no snapping then).
    static TrimmingModifyEndState* create(MediaPtr leadingMedia);
    Result modify(Point const& point, long modifiers, bool started, TimelineControllerInterface* timeline,
                  Point const& pressPoint, AnchorMap* anchors) override;

private:
    explicit TrimmingModifyEndState(MediaPtr leadingMedia) : m_leadingMedia(std::move(leadingMedia)) {}
    MediaPtr m_leadingMedia;
};

class TrimmingModifyStartState : public ModifyEndState {
public:
    static TrimmingModifyStartState* create(MediaPtr leadingMedia);
    Result modify(Point const& point, long modifiers, bool started, TimelineControllerInterface* timeline,
                  Point const& pressPoint, AnchorMap* anchors) override;

private:
    explicit TrimmingModifyStartState(MediaPtr leadingMedia) : m_leadingMedia(std::move(leadingMedia)) {}
    MediaPtr m_leadingMedia;
};

namespace TrimmingModifyStateUtil {

// Trims the clip's end (`TrimEndCmd`) or start (`TrimStartCmd`) by `amount` ticks (negative
// lengthens), no further than the clip's `limit` allows and, for a shortening, no shorter than four
// pixels. A clip already shorter than that is left alone rather than lengthened: its edge stays where
// the neighbour and tick-0 checks put it. With `openStep` a null command opens the undo step first.
// Answers whether it issued the trim (a model error while trimming is swallowed and still counts).
template <class TrimCmd>
bool trimMedia(TimelineControllerInterface* timeline, ModifyEndState::MediaPtr const& media, long long amount,
               long long limit, bool openStep);

} // namespace TrimmingModifyStateUtil

} // namespace VtEditor
