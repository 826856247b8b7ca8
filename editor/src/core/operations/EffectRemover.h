// Media operations that change every selected clip that allows it, each as one undo step:
// `EffectRemover` takes off every effect of one name, `ClipSpeedAdder` gives clips without a clip
// speed one, `ClipSpeedRemover` takes it from clips that have one. Stack objects of their callers,
// handed to ZuSelectedObjects::applyOperationToSelectedMedia; main thread.
#pragma once

#include "editor/core/selection/SelectedMediaOperation.h"

#include <memory>

namespace VtMediaLib {
class Effect;
}

namespace VtEditor {

class EffectRemover : public SelectedMediaOperation {
public:
    // The effect's name says what is removed.
    EffectRemover(std::shared_ptr<ZuMediaLib::ZuProject> project,
                  std::shared_ptr<VtMediaLib::Effect const> effect)
        : SelectedMediaOperation(std::move(project)), m_effect(std::move(effect)) {}

    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;

private:
    std::shared_ptr<VtMediaLib::Effect const> m_effect;
};

class ClipSpeedAdder : public SelectedMediaOperation {
public:
    using SelectedMediaOperation::SelectedMediaOperation;

    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;
};

class ClipSpeedRemover : public SelectedMediaOperation {
public:
    using SelectedMediaOperation::SelectedMediaOperation;

    void apply(std::shared_ptr<VtMediaLib::Media const> clip) override;
    bool canApply(std::shared_ptr<VtMediaLib::Media const> clip) const override;
};

} // namespace VtEditor
