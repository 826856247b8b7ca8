// Removers that take one kind of thing off the selected clips, each as one undo step:
// `ActionRemover` every action of a bin, `TransitionRemover` the edge transitions, and
// `SelectedEffectRemover` (the properties panel's remove button) the effects of one name, also
// selected effects and clip speeds of that name. A clip reached twice (itself and through its
// selected action or effect) is cleared once: the later visit finds nothing left. Stack objects of
// their callers; main thread.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"

#include <memory>
#include <string>

namespace VtMediaLib {
class Command;
}

namespace ZuMediaLib {
class ActionBin;
class EdgeTransitionBin;
} // namespace ZuMediaLib

namespace VtEditor {

class ZuSelectedObjects;

// Operators whose only work is on clips.
class ClipOnlyOperator : public SelectedObjectOperator {
public:
    using SelectedObjectOperator::SelectedObjectOperator;
    using SelectedObjectOperator::operator();

    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
    void operator()(std::shared_ptr<SelectedRegion const>) override {}

protected:
    void executeAndJoin(std::shared_ptr<VtMediaLib::Command> command);
};

class ActionRemover : public ClipOnlyOperator {
public:
    ActionRemover(std::shared_ptr<ZuMediaLib::ActionBin const> bin,
                  std::shared_ptr<ZuMediaLib::ZuProject> project)
        : ClipOnlyOperator(std::move(project)), m_bin(std::move(bin)) {}

    using ClipOnlyOperator::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    std::shared_ptr<ZuMediaLib::ActionBin const> m_bin;
};

class TransitionRemover : public ClipOnlyOperator {
public:
    TransitionRemover(std::shared_ptr<ZuMediaLib::EdgeTransitionBin> visualBin,
                      std::shared_ptr<ZuMediaLib::EdgeTransitionBin> audioBin,
                      std::shared_ptr<ZuMediaLib::ZuProject> project)
        : ClipOnlyOperator(std::move(project)), m_visualBin(std::move(visualBin)),
          m_audioBin(std::move(audioBin)) {}

    using ClipOnlyOperator::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;

private:
    void removeFrom(ZuMediaLib::EdgeTransitionBin const& bin,
                    std::shared_ptr<VtMediaLib::Media const> const& clip);

    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> m_visualBin;
    std::shared_ptr<ZuMediaLib::EdgeTransitionBin> m_audioBin;
};

class SelectedEffectRemover : public ClipOnlyOperator {
public:
    SelectedEffectRemover(std::string effectName, std::shared_ptr<ZuMediaLib::ZuProject> project,
                          std::shared_ptr<ZuSelectedObjects> selection)
        : ClipOnlyOperator(std::move(project)), m_effectName(std::move(effectName)),
          m_selection(std::move(selection)) {}

    using ClipOnlyOperator::operator();
    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<ZuMediaLib::Action const> action) override;
    void operator()(std::shared_ptr<VtMediaLib::Effect const> effect) override;
    void operator()(std::shared_ptr<ClipSpeedEffect const> clipSpeed) override;
    void init() override;
    void finalize() override;

private:
    std::string m_effectName;
    std::shared_ptr<ZuSelectedObjects> m_selection;
};

} // namespace VtEditor
