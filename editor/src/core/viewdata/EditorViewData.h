// How the editor looked when a document was last saved: timeline zoom, preview scale, the splitter
// between the upper area and the timeline, the playhead, the timeline's scroll position, the side
// panels shown and every track's height. Only values: the main editor window fills it from its
// controllers and applies it, the editor document stores and reads it with its settings. A value that
// was never set says so, so that opening a document leaves the view's own value in place. Shared by
// shared pointer; main thread.
#pragma once

#include <cstdint>
#include <vector>

namespace VtEditor {

class EditorViewData {
public:
    double zoomValue() const { return m_zoomValue; }
    void setZoomValue(double value);
    bool hasZoomValue() const { return m_hasZoomValue; }

    double previewScaleValue() const { return m_previewScaleValue; }
    void setPreviewScaleValue(double value);
    bool hasPreviewScaleValue() const { return m_hasPreviewScaleValue; }

    double splitterValue() const { return m_splitterValue; }
    void setSplitterValue(double value);
    bool hasSplitterValue() const { return m_hasSplitterValue; }

    // In ticks.
    std::int64_t playheadTime() const { return m_playheadTime; }
    void setPlayheadTime(std::int64_t ticks);
    bool hasPlayheadTime() const { return m_hasPlayheadTime; }

    int horizontalScrollBarValue() const { return m_horizontalScrollBarValue; }
    void setHorizontalScrollBarValue(int value);
    bool hasHorizontalScrollBarValue() const { return m_hasHorizontalScrollBarValue; }

    // The marker (table of contents) rail, the caption editor and the properties panel.
    bool isTOCOpen() const { return m_isTOCOpen; }
    void setIsTOCOpen(bool open) { m_isTOCOpen = open; }
    bool isCaptionEditorOpen() const { return m_isCaptionEditorOpen; }
    void setIsCaptionEditorOpen(bool open) { m_isCaptionEditorOpen = open; }
    bool isPropertiesOpen() const { return m_isPropertiesOpen; }
    void setIsPropertiesOpen(bool open) { m_isPropertiesOpen = open; }

    // One height per track of the mixer, in track order. trackHeight takes 0 to count - 1.
    void addTrackHeight(std::uint32_t height) { m_trackHeights.push_back(height); }
    int numTrackHeights() const { return static_cast<int>(m_trackHeights.size()); }
    std::uint32_t trackHeight(int index) const { return m_trackHeights[static_cast<std::size_t>(index)]; }
    void clearTrackHeights() { m_trackHeights.clear(); }

private:
    double m_zoomValue = 1.0;
    bool m_hasZoomValue = false;
    double m_previewScaleValue = 1.0;
    bool m_hasPreviewScaleValue = false;
    double m_splitterValue = 1.0;
    bool m_hasSplitterValue = false;
    std::int64_t m_playheadTime = 0;
    bool m_hasPlayheadTime = false;
    int m_horizontalScrollBarValue = 0;
    bool m_hasHorizontalScrollBarValue = false;
    bool m_isTOCOpen = false;
    bool m_isCaptionEditorOpen = false;
    bool m_isPropertiesOpen = false;
    std::vector<std::uint32_t> m_trackHeights;
};

} // namespace VtEditor
