// The core's answers to the canvas overlay's actions, each on the selected clips at the playhead
// and each one undo step: scale to fit (the visible part centred), to 100 %, onto the recorded
// front-most window through the zoom-and-pan engine (clips that cannot are reported once, in one
// dialog), crop to that window, the stacking order, delete, add an effect, and the crop-mode and
// canvas-resize switches. The actions the canvas view handles itself do nothing here. Owned by the
// canvas controller; main thread.
#pragma once

#include "editor/core/preview/PreviewOverlayEventHandler.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
template <class T> class Parameter;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {
class SharedPlayheadData;
}

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class ZuSelectedObjects;
template <typename T> class SharedValue;

class PreviewOverlayEventHandlerImpl : public PreviewOverlayEventHandler {
public:
    PreviewOverlayEventHandlerImpl(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                   std::shared_ptr<ZuSelectedObjects> selection,
                                   std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                   std::shared_ptr<SharedValue<bool>> changeAllKeyFrames,
                                   std::shared_ptr<SharedValue<bool>> cropMode,
                                   std::shared_ptr<SharedValue<bool>> canvasResizeMode);

    // --- handled by the canvas view itself ---
    void scaleChanged(double) override {}
    void canvasResizingWidthChanged(int) override {}
    void canvasResizingHeightChanged(int) override {}
    void canvasResizingPresetSelected(Size) override {}
    void canvasResizingApply() override {}
    void canvasResizingCancel() override {}
    void overlayRightClicked(MouseEvent*) override {}
    void scaleSelectedVisualMediasWithAutoframe() override {}
    void contextMenuImportMedia() override {}
    void applyAutoframeToSelectedVisualMedias(std::int64_t) override {}
    void showProperties() override {}
    void hideProperties() override {}
    void textEditingEnded() override {}

    // --- the selected clips ---
    // The largest uniform scale that fits the clip's visible bounding box into the canvas, the
    // visible part centred.
    void scaleSelectedVisualMediasToFit() override;
    void scaleSelectedVisualMediasTo100Percent() override;
    // Scale and translation that fill the canvas with the window in front at the playhead, for each
    // screen recording among the clips; "Scaling Error" once for those that cannot.
    void scaleSelectedVisualMediasToFrontMostWindow() override;
    // Each screen recording cropped to the part of that window inside its recorded area; a window
    // wholly outside leaves the clip as it is.
    void cropToFrontmostWindow() override;
    void deleteSelectedMedias() override;
    void moveSelectedItemsToFront() override;
    void moveSelectedItemsForward() override;
    void moveSelectedItemsToBack() override;
    void moveSelectedItemsBackward() override;
    void addVisualEffectToSelectedVisualMedias(std::string const& effectName) override;

    // --- the window's switches, notified ---
    void contextMenuAdjustCanvas() override;
    void toggleCropMode() override;

private:
    using ChangeFunction = std::function<void(
        std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter, double value)>;
    // Sets a parameter of the clip at the playhead: over all keyframes when the window asks, else
    // as a keyframe at the clip's own time; each one command.
    ChangeFunction
    changeParameterFunctionForMediaAndTimes(std::shared_ptr<VtMediaLib::VisualMedia const> const& clip,
                                            long long time, long long localTime) const;
    // Runs the action with the project's commands merged into one undo step, which the Edit menu
    // names for the item chosen ("Scale to Fit").
    void asOneStep(char const* stepName, std::function<void()> const& action) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    std::shared_ptr<SharedValue<bool>> m_changeAllKeyFrames;
    std::shared_ptr<SharedValue<bool>> m_cropMode;
    std::shared_ptr<SharedValue<bool>> m_canvasResizeMode;
};

} // namespace VtEditor
