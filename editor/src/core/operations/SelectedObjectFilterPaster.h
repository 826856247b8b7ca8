// Paste effects: each selected clip takes every copied effect it accepts. An effect it has not got is
// added; one it has already (by name) keeps its timing and keyframes, and the first keyframe (or the
// value at 0) of each numeric parameter takes the pasted value. One undo step. The tester enables the
// command when a selected clip accepts one of the effects. Both refer to the caller's list, which must
// outlive them. Stack objects of their callers; main thread.
#pragma once

#include "editor/core/selection/SelectedObjectOperator.h"

#include <list>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Command;
class Effect;
} // namespace VtMediaLib

namespace VtEditor {

class SelectedObjectFilterPaster : public SelectedObjectOperator {
public:
    using EffectList = std::vector<std::shared_ptr<VtMediaLib::Effect const>>;

    SelectedObjectFilterPaster(std::shared_ptr<ZuMediaLib::ZuProject> project, EffectList const& effects)
        : SelectedObjectOperator(std::move(project)), m_effects(effects) {}

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override {}
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override {}
    void operator()(std::shared_ptr<SelectedRegion const>) override {}
    // Names the step for what the user chose, once anything was pasted.
    void finalize() override;

private:
    EffectList const& m_effects;
    bool m_pasted = false;
};

class SelectedObjectFilterPasterTester : public SelectedObjectTester {
public:
    SelectedObjectFilterPasterTester(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                     SelectedObjectFilterPaster::EffectList const& effects)
        : SelectedObjectTester(std::move(project)), m_effects(effects) {}

    void operator()(std::shared_ptr<VtMediaLib::Media const> clip) override;
    void operator()(std::shared_ptr<VtMediaLib::Track const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<ZuMediaLib::Action const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const>) override { setIsValid(false); }
    void operator()(std::shared_ptr<SelectedRegion const>) override { setIsValid(false); }

private:
    SelectedObjectFilterPaster::EffectList const& m_effects;
};

} // namespace VtEditor
