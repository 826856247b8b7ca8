/*
 * Each setter stores its value and raises the matching flag, so a value equal to the default, such
 * as a zoom of 1.0, still counts as set. Values are stored unchecked, and no setter lowers a flag
 * again.
 */
#include "editor/core/viewdata/EditorViewData.h"

namespace VtEditor {

void EditorViewData::setZoomValue(double value) {
    m_zoomValue = value;
    m_hasZoomValue = true;
}

void EditorViewData::setPreviewScaleValue(double value) {
    m_previewScaleValue = value;
    m_hasPreviewScaleValue = true;
}

void EditorViewData::setSplitterValue(double value) {
    m_splitterValue = value;
    m_hasSplitterValue = true;
}

void EditorViewData::setPlayheadTime(std::int64_t ticks) {
    m_playheadTime = ticks;
    m_hasPlayheadTime = true;
}

void EditorViewData::setHorizontalScrollBarValue(int value) {
    m_horizontalScrollBarValue = value;
    m_hasHorizontalScrollBarValue = true;
}

} // namespace VtEditor
