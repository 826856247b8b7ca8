#include "editor/core/application/EditorColorManager.h"

namespace VtEditor {

EditorColorManager::Color EditorColorManager::toolBarTopColor() {
    return Color(42, 42, 42, 255);
}

EditorColorManager::Color EditorColorManager::toolBarBottomColor() {
    return Color(7, 7, 7, 255);
}

EditorColorManager::Color EditorColorManager::additionsViewLabelColor() {
    return Color(0, 0, 0, 255);
}

EditorColorManager::Color EditorColorManager::statusBarTopColor() {
    return Color(194, 194, 194, 255);
}

EditorColorManager::Color EditorColorManager::statusBarBottomColor() {
    return Color(152, 152, 152, 255);
}

EditorColorManager::Color EditorColorManager::videoActionTopColor() {
    return Color(155, 204, 255, 128);
}

EditorColorManager::Color EditorColorManager::videoActionBottomColor() {
    return Color(86, 162, 215, 128);
}

EditorColorManager::Color EditorColorManager::audioActionTopColor() {
    return Color(212, 219, 255, 128);
}

EditorColorManager::Color EditorColorManager::audioActionBottomColor() {
    return Color(73, 119, 212, 128);
}

EditorColorManager::Color EditorColorManager::timelineBackgroundColor() {
    return Color(20, 20, 20, 255);
}

EditorColorManager::Color EditorColorManager::timelineOutlineColor() {
    return Color(70, 70, 70, 128);
}

EditorColorManager::Color EditorColorManager::timeLabelColor() {
    return Color(255, 255, 255, 255);
}

EditorColorManager::Color EditorColorManager::dragDestinationHighlightTopColor() {
    return Color(255, 255, 0, 255);
}

EditorColorManager::Color EditorColorManager::dragDestinationHighlightBottomColor() {
    return Color(204, 204, 0, 255);
}

EditorColorManager::Color EditorColorManager::trackHeaderTopColor() {
    return Color(49, 49, 49, 255);
}

EditorColorManager::Color EditorColorManager::trackHeaderBottomColor() {
    return Color(28, 28, 28, 255);
}

EditorColorManager::Color EditorColorManager::disabledShieldColor() {
    return Color(0, 0, 0, 192);
}

EditorColorManager::Color EditorColorManager::timelineRulerBoundaryColor() {
    return Color(42, 42, 42, 255);
}

EditorColorManager::Color EditorColorManager::timelineRulerTopColor() {
    return Color(42, 42, 42, 255);
}

EditorColorManager::Color EditorColorManager::timelineRulerBottomColor() {
    return Color(24, 24, 24, 255);
}

EditorColorManager::Color EditorColorManager::tickMarkColor() {
    return Color(98, 98, 98, 255);
}

EditorColorManager::Color EditorColorManager::trackBorderColor() {
    return Color(55, 55, 55, 255);
}

EditorColorManager::Color EditorColorManager::playheadBarColor() {
    return Color(189, 189, 189, 255);
}

EditorColorManager::Color EditorColorManager::actionLineColor() {
    return Color(118, 228, 129, 128);
}

EditorColorManager::Color EditorColorManager::actionLineOutlineColor() {
    return Color(37, 37, 37, 128);
}

EditorColorManager::Color EditorColorManager::actionLineHighlightedOutlineColor() {
    return Color(194, 37, 37, 255);
}

EditorColorManager::Color EditorColorManager::highlightedActionTopColor() {
    return Color(253, 253, 202, 204);
}

EditorColorManager::Color EditorColorManager::highlightedActionBottomColor() {
    return Color(210, 219, 69, 204);
}

EditorColorManager::Color EditorColorManager::clipTopColor() {
    return Color(60, 60, 60, 255);
}

EditorColorManager::Color EditorColorManager::clipBottomColor() {
    return Color(0, 9, 17, 255);
}

EditorColorManager::Color EditorColorManager::clipMiddleTopColor() {
    return Color(9, 19, 24, 255);
}

EditorColorManager::Color EditorColorManager::clipMiddleBottomColor() {
    return Color(8, 18, 23, 255);
}

EditorColorManager::Color EditorColorManager::clipWithFilterTopColor() {
    return Color(0, 165, 24, 255);
}

EditorColorManager::Color EditorColorManager::clipWithFilterMiddleColor() {
    return Color(0, 82, 0, 255);
}

EditorColorManager::Color EditorColorManager::clipWithFilterBottomColor() {
    return Color(0, 61, 5, 255);
}

EditorColorManager::Color EditorColorManager::clipBorderColor() {
    return Color(54, 54, 54, 255);
}

EditorColorManager::Color EditorColorManager::blackColor() {
    return Color(0, 0, 0, 255);
}

EditorColorManager::Color EditorColorManager::projectTOCLineColor() {
    return Color(146, 255, 121, 128);
}

EditorColorManager::Color EditorColorManager::mediaTOCLineColor() {
    return Color(121, 253, 255, 128);
}

EditorColorManager::Color EditorColorManager::effectDrawerBorderColor() {
    return Color(200, 200, 200, 255);
}

EditorColorManager::Color EditorColorManager::selectedClipTopColor() {
    return Color(0, 55, 95, 255);
}

EditorColorManager::Color EditorColorManager::selectedClipMiddleColor() {
    return Color(0, 34, 71, 255);
}

EditorColorManager::Color EditorColorManager::selectedClipLowerMiddleColor() {
    return Color(0, 15, 54, 255);
}

EditorColorManager::Color EditorColorManager::selectedClipBottomColor() {
    return Color(0, 20, 41, 255);
}

} // namespace VtEditor
