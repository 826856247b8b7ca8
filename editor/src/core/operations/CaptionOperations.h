// The operations through which the editor switches captions on and off for the selected clips:
// blank captions for each captionable clip that has none, or every caption of each clip that has
// some. Applied by the selection model to every selected clip; the commands of one application are
// one undo step. Main thread.
#pragma once

#include "editor/core/selection/SelectedMediaOperation.h"

#include <memory>

namespace VtEditor {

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

} // namespace VtEditor
