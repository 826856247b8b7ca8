// The kind of an inspector panel and of an inspector tab.
#pragma once

namespace VtEditor {

enum PropertyPanelType {
    e_PanelTypeVisual = 0,
    e_PanelTypeAudio = 1,
    e_PanelTypeText = 2,
    e_PanelTypeCallout = 3,
    e_PanelTypeCursor = 4,
    // No tab wanted.
    e_PanelTypeNone = 5,
    // Shown under both the visual and the audio tab.
    e_PanelTypeVisualAndAudio = 6,
};

} // namespace VtEditor
