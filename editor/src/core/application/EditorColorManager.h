// The editor's palette: the one table of colours that the timeline, track, clip, action and status-bar
// drawing takes its colours from, so that every widget draws with the same ones. Each operation makes
// a new colour; no state, any thread.
#pragma once

#include "medialib/datatypes/Color.h"

namespace VtEditor {

class EditorColorManager {
public:
    using Color = VtMediaLib::Color;

    // --- window chrome --------------------------------------------------------------------------------
    static Color toolBarTopColor();
    static Color toolBarBottomColor();
    static Color additionsViewLabelColor();
    static Color statusBarTopColor();
    static Color statusBarBottomColor();
    static Color disabledShieldColor();
    static Color blackColor();

    // --- actions ---------------------------------------------------------------------------------------
    static Color videoActionTopColor();
    static Color videoActionBottomColor();
    static Color audioActionTopColor();
    static Color audioActionBottomColor();
    static Color actionLineColor();
    static Color actionLineOutlineColor();
    static Color actionLineHighlightedOutlineColor();
    static Color highlightedActionTopColor();
    static Color highlightedActionBottomColor();

    // --- the timeline, its ruler and tracks
    // -----------------------------------------------------------------
    static Color timelineBackgroundColor();
    static Color timelineOutlineColor();
    static Color timeLabelColor();
    static Color dragDestinationHighlightTopColor();
    static Color dragDestinationHighlightBottomColor();
    static Color trackHeaderTopColor();
    static Color trackHeaderBottomColor();
    static Color timelineRulerBoundaryColor();
    static Color timelineRulerTopColor();
    static Color timelineRulerBottomColor();
    static Color tickMarkColor();
    static Color trackBorderColor();
    static Color playheadBarColor();
    static Color projectTOCLineColor();
    static Color mediaTOCLineColor();
    static Color effectDrawerBorderColor();

    // --- clips
    // -----------------------------------------------------------------------------------------------
    static Color clipTopColor();
    static Color clipBottomColor();
    static Color clipMiddleTopColor();
    static Color clipMiddleBottomColor();
    static Color clipWithFilterTopColor();
    static Color clipWithFilterMiddleColor();
    static Color clipWithFilterBottomColor();
    static Color clipBorderColor();
    static Color selectedClipTopColor();
    static Color selectedClipMiddleColor();
    static Color selectedClipLowerMiddleColor();
    static Color selectedClipBottomColor();
};

} // namespace VtEditor
