// What the canvas's overlay and context menu ask the core to do: scale the selected clips to fit the
// canvas, to 100 % or onto the recorded front-most window, crop them to that window, change their
// stacking order, delete them, add an effect, switch crop mode and canvas resizing. The canvas view
// calls it on the main thread; the canvas controller makes the implementation and hands it to the
// canvas widget.
#pragma once

#include "editor/core/datatypes/Size.h"

#include <cstdint>
#include <string>

namespace VtEditor {

class MouseEvent;

class PreviewOverlayEventHandler {
public:
    virtual ~PreviewOverlayEventHandler() = default;

    virtual void scaleChanged(double scale) = 0;
    virtual void canvasResizingWidthChanged(int width) = 0;
    virtual void canvasResizingHeightChanged(int height) = 0;
    virtual void canvasResizingPresetSelected(Size size) = 0;
    virtual void canvasResizingApply() = 0;
    virtual void canvasResizingCancel() = 0;
    virtual void overlayRightClicked(MouseEvent* event) = 0;
    virtual void scaleSelectedVisualMediasToFit() = 0;
    virtual void scaleSelectedVisualMediasTo100Percent() = 0;
    virtual void scaleSelectedVisualMediasToFrontMostWindow() = 0;
    virtual void scaleSelectedVisualMediasWithAutoframe() = 0;
    virtual void contextMenuImportMedia() = 0;
    virtual void contextMenuAdjustCanvas() = 0;
    virtual void deleteSelectedMedias() = 0;
    virtual void moveSelectedItemsToFront() = 0;
    virtual void moveSelectedItemsForward() = 0;
    virtual void moveSelectedItemsToBack() = 0;
    virtual void moveSelectedItemsBackward() = 0;
    virtual void addVisualEffectToSelectedVisualMedias(std::string const& effectName) = 0;
    virtual void applyAutoframeToSelectedVisualMedias(std::int64_t value) = 0;
    virtual void toggleCropMode() = 0;
    virtual void cropToFrontmostWindow() = 0;
    virtual void showProperties() = 0;
    virtual void hideProperties() = 0;
    virtual void textEditingEnded() = 0;
};

} // namespace VtEditor
