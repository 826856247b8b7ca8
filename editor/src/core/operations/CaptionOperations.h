// The operations through which the editor switches captions on and off for the selected clips:
// blank captions for each captionable clip that has none, or every caption of each clip that has
// some. Applied by the selection model to every selected clip; the commands of one application are
// one undo step. Main thread.
#pragma once

#include "editor/core/selection/SelectedMediaOperation.h"

#include <functional>
#include <memory>

namespace VtEditor {

class CaptionEditorOpener;
class ZuSelectedObjects;

class AddCaptionsOperation : public SelectedMediaOperation {
public:
    explicit AddCaptionsOperation(std::shared_ptr<ZuMediaLib::ZuProject> project);

    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    // A captionable clip without caption keyframes.
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;
};

class RemoveCaptionsOperation : public SelectedMediaOperation {
public:
    RemoveCaptionsOperation(std::shared_ptr<ZuMediaLib::ZuProject> project,
                            std::shared_ptr<ZuSelectedObjects> selection);

    // The clip's selected caption, if any, is deselected first.
    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    // A captionable clip with caption keyframes.
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;

private:
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

// How an operation reaches the selected clips (the window's road shows an error to the user).
using SelectedMediaApplier = std::function<void(SelectedMediaOperation&)>;

// Blank captions go onto the selected clips and the caption editor (when there is one) opens on them
// to be typed.
void addCaptionsToSelectedMedia(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                SelectedMediaApplier const& applier, CaptionEditorOpener* editor);
void removeCaptionsFromSelectedMedia(std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                     std::shared_ptr<ZuSelectedObjects> const& selection,
                                     SelectedMediaApplier const& applier);

} // namespace VtEditor
